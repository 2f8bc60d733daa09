// Misuse of the public operations: handles that are not live. A control handle that is not a
// live control makes an operation do nothing in every build. Rows, columns and widgets are
// pointers; in builds with assertions on (NDEBUG not defined) a registry of the live records
// tells a deleted one from a live one, and every misuse is reported on stderr with the
// operation and the reason. Release builds check pointers for null only and keep no registry,
// so they stay as fast and as small as without these checks.
#pragma once

#include <cstdint>

#include "control/kiv.h"

// The control of a live control handle; null (reported) for any other handle.
KivControl* KivLiveControl(intptr_t handle, const char* operation);

#ifdef NDEBUG
inline void KivReportMisuse(const char*, const char*) {}
inline bool KivLiveRow(const KivItem* row, const char*) {
    return row != nullptr;
}
inline bool KivLiveColumn(const KivColumn* column, const char*) {
    return column != nullptr;
}
inline bool KivLiveWidget(const KivCellWidget* widget, const char*) {
    return widget != nullptr;
}
inline void KivRecordLive(const KivItem*) {}
inline void KivRecordLive(const KivColumn*) {}
inline void KivRecordLive(const KivCellWidget*) {}
inline void KivRecordGone(const KivColumn*) {}
inline void KivRecordGone(const KivCellWidget*) {}
inline void KivRecordRowGone(const KivItem*) {}
inline void KivRecordControlGone(const KivControl*) {}
#else
// Writes "kiv: <operation>: <why>" on stderr.
void KivReportMisuse(const char* operation, const char* why);
// The record may be used: not null and not deleted. Reported when not.
bool KivLiveRow(const KivItem* row, const char* operation);
bool KivLiveColumn(const KivColumn* column, const char* operation);
bool KivLiveWidget(const KivCellWidget* widget, const char* operation);
// The registry: records made and released, one set per kind, so that a stale pointer whose
// memory a record of another kind has taken is still refused. A row's release takes its widgets
// with it; a control's, every record it owns.
void KivRecordLive(const KivItem* row);
void KivRecordLive(const KivColumn* column);
void KivRecordLive(const KivCellWidget* widget);
void KivRecordGone(const KivColumn* column);
void KivRecordGone(const KivCellWidget* widget);
void KivRecordRowGone(const KivItem* row);
void KivRecordControlGone(const KivControl* control);
#endif
