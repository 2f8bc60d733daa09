/*
 * Hands what providers report to the one installed Platform through a single shared pointer. An
 * event reported while that pointer is null is dropped, not queued, so a platform installed later
 * never hears of it. Arguments pass through unchecked and the call is made at once, on the
 * caller's stack. There is no locking, since all of this stays on the user-interface thread.
 */
#include "toolkit/a11y/tree/platform.h"
#include "toolkit/accessible.h"

namespace tk::a11y {
namespace detail {
namespace {
Platform* running = nullptr;
}  // namespace

Platform* CurrentPlatform() {
    return running;
}
// Borrowed, not owned: whoever installed the platform must set null here before deleting it, or
// the next event calls into freed memory.
void SetPlatform(Platform* platform) {
    running = platform;
}

}  // namespace detail

using detail::CurrentPlatform;

// The derived part is already destroyed here, so the platform may use the reference only as an
// identity; calling name() or role() on it would reach a pure virtual.
Provider::~Provider() {
    if (auto* platform = CurrentPlatform()) platform->providerGone(*this);
}

bool Active() {
    return CurrentPlatform() != nullptr;
}

void StateChanged(Provider& source, State state, bool on) {
    if (auto* platform = CurrentPlatform()) platform->stateChanged(source, state, on);
}
void SelectionChanged(Provider& table) {
    if (auto* platform = CurrentPlatform()) platform->selectionChanged(table);
}
void ActiveDescendantChanged(Provider& container, Provider& descendant) {
    if (auto* platform = CurrentPlatform())
        platform->activeDescendantChanged(container, descendant);
}
void RowsInserted(Provider& table, int row, int count) {
    if (auto* platform = CurrentPlatform()) platform->rowsInserted(table, row, count);
}
void RowsDeleted(Provider& table, int row, int count) {
    if (auto* platform = CurrentPlatform()) platform->rowsDeleted(table, row, count);
}
void NameChanged(Provider& source) {
    if (auto* platform = CurrentPlatform()) platform->nameChanged(source);
}
void ValueChanged(Provider& source) {
    if (auto* platform = CurrentPlatform()) platform->valueChanged(source);
}
void ChildrenChanged(Provider& parent) {
    if (auto* platform = CurrentPlatform()) platform->childrenChanged(parent);
}
void TextInserted(Provider& source, int position, int count, const std::string& text) {
    if (auto* platform = CurrentPlatform()) platform->textInserted(source, position, count, text);
}
void TextDeleted(Provider& source, int position, int count, const std::string& text) {
    if (auto* platform = CurrentPlatform()) platform->textDeleted(source, position, count, text);
}
void CaretMoved(Provider& source, int offset) {
    if (auto* platform = CurrentPlatform()) platform->caretMoved(source, offset);
}

}  // namespace tk::a11y
