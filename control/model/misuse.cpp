// The checks and reports of control/model/misuse.h, and the registry of live records kept in
// builds with assertions on.
#include "control/model/misuse.h"

#include <cstdint>
#include <cstdio>
#include <string>

#ifndef NDEBUG
#include <unordered_set>
#endif

#include "control/kiv.h"

// Callers must stop when this gives null. Builds with assertions on also print the reason; with
// NDEBUG the result is the same but silent.
KivControl* KivLiveControl(intptr_t handle, const char* operation) {
    if (KivControl* control = KivFromHandle(handle)) return control;
#ifndef NDEBUG
    // Zero gets its own text because it points to a failed creation, while other values are
    // printed so that a stale handle can be recognised.
    const std::string why = handle == 0 ? "control handle 0 is no control (did KivCreate return 0?)"
                                        : "control handle " + std::to_string(handle) +
                                              " is not a live control (never made, or freed)";
    KivReportMisuse(operation, why.c_str());
#else
    (void)operation;
#endif
    return nullptr;
}

#ifndef NDEBUG

namespace {

// Live records by address, one set per kind. Only the user-interface thread makes, releases and
// checks records.
struct Registry {
    std::unordered_set<const void*> rows;
    std::unordered_set<const void*> columns;
    std::unordered_set<const void*> widgets;
};

// The sets are built on the first call, so they are ready however early a record is made.
Registry& Live() {
    static Registry live;
    return live;
}

bool Check(const std::unordered_set<const void*>& live, const void* record, const char* operation,
           const char* null, const char* gone) {
    // Null is tested first so that it is reported with its own reason and not as a deleted record.
    if (!record) {
        KivReportMisuse(operation, null);
        return false;
    }
    // The address is looked up without reading the record, so a pointer to memory already released
    // can be tested here.
    if (live.count(record) != 0) return true;
    KivReportMisuse(operation, gone);
    return false;
}

}  // namespace

void KivReportMisuse(const char* operation, const char* why) {
    std::fprintf(stderr, "kiv: %s: %s\n", operation, why);
}

// The registry holds the address alone, so a record must stay where it is from this call until it
// is reported gone. Adding the same address twice leaves one entry.
void KivRecordLive(const KivItem* row) {
    Live().rows.insert(row);
}
void KivRecordLive(const KivColumn* column) {
    Live().columns.insert(column);
}
void KivRecordLive(const KivCellWidget* widget) {
    Live().widgets.insert(widget);
}
void KivRecordGone(const KivColumn* column) {
    Live().columns.erase(column);
}
void KivRecordGone(const KivCellWidget* widget) {
    Live().widgets.erase(widget);
}

// Call this while the row still exists: its cells are read to find the widgets it owns. Erasing an
// address that was not recorded does nothing.
void KivRecordRowGone(const KivItem* row) {
    for (const KivCell& cell : row->cells) {
        for (const KivCellWidget& widget : cell.widgets)
            Live().widgets.erase(&widget);
    }
    Live().rows.erase(row);
}

void KivRecordControlGone(const KivControl* control) {
    // Must run before the control's lists are destroyed, as it walks them to find the addresses to
    // erase.
    for (const KivItem& row : control->items)
        KivRecordRowGone(&row);
    // The root gets a call of its own because it is a member of the control, apart from the rows
    // in items.
    KivRecordRowGone(&control->root);
    for (const KivColumn& column : control->columns)
        Live().columns.erase(&column);
}

// Call before the first read through the pointer, and give up the operation on false; the report
// has already been written by then.
bool KivLiveRow(const KivItem* row, const char* operation) {
    return Check(Live().rows, row, operation, "the row is null",
                 "the row is not live (deleted, or its control freed)");
}

bool KivLiveColumn(const KivColumn* column, const char* operation) {
    return Check(Live().columns, column, operation, "the column is null",
                 "the column is not live (deleted, or its control freed)");
}

bool KivLiveWidget(const KivCellWidget* widget, const char* operation) {
    return Check(Live().widgets, widget, operation, "the widget is null",
                 "the widget is not live (removed, its row deleted, or its control freed)");
}

#endif
