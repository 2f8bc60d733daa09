#include "toolkit/dialog.h"

#include "toolkit/core/focus.h"
#include "toolkit/core/state.h"

namespace tk {
namespace {

// Only the answers the box can give: OK for an OK box, Yes or No for a Yes/No box.
int AnswerFor(uint32_t flags, int answer) {
    if (flags & MessageBoxYesNo)
        return answer == AnswerYes || answer == AnswerNo ? answer : AnswerNone;
    return answer == AnswerOk ? AnswerOk : AnswerNone;
}

}  // namespace

int MessageRequester(std::string_view title, std::string_view text, uint32_t flags) {
    detail::ToolkitState* state = detail::Ui();
    if (!state) return AnswerNone;
    // The box takes the keyboard focus for as long as it is open, like a real modal box.
    HWND focused = state->focus;
    if (focused) detail::MoveFocus(nullptr);
    state = detail::Ui();
    if (!state) return AnswerNone;
    const int answer = state->backend->showMessageBox(
        detail::MessageBoxContent{std::string(title), std::string(text), flags});
    state = detail::Ui();
    if (!state) return AnswerFor(flags, answer);
    if (focused && !state->focus && detail::FindWindow(focused)) {
        detail::MoveFocus(focused, detail::FocusCause::Return);
    }
    return AnswerFor(flags, answer);
}

}  // namespace tk
