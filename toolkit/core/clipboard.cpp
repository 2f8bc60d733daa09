/*
 * Both directions try the backend's clipboard first; the string in the toolkit state serves only
 * when the backend declines.
 */
#include "toolkit/core/clipboard.h"

#include "toolkit/core/state.h"

namespace tk {

void SetClipboardText(std::string_view utf8) {
    detail::ToolkitState* state = detail::Ui();
    if (!state) return;
    const std::string text(utf8);
    if (!state->backend->writeClipboard(text)) state->clipboard = text;
}

std::string GetClipboardText() {
    detail::ToolkitState* state = detail::Ui();
    if (!state) return {};
    // An empty text from the backend still counts as an answer.
    if (std::optional<std::string> system = state->backend->readClipboard()) return *system;
    return state->clipboard;
}

}  // namespace tk
