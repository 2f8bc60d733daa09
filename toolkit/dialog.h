// The modal message box.
#pragma once

#include <cstdint>
#include <string_view>

namespace tk {

// Flags.
constexpr uint32_t MessageBoxOk = 0x0;
constexpr uint32_t MessageBoxYesNo = 0x4;
constexpr uint32_t MessageBoxIconQuestion = 0x20;

// Answers.
constexpr int AnswerNone = 0;  // closed in another way
constexpr int AnswerOk = 1;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;

// Shows a modal message box with a title, a text of one or more lines ('\n' separates them)
// and an OK button, or Yes and No buttons (with a question icon when asked for), and returns
// the answer: AnswerOk for an OK box, AnswerYes or AnswerNo for a Yes/No box, or AnswerNone.
// While it is open the other windows take no input but keep receiving posted messages and
// repainting. The focus window gets WM_KILLFOCUS (wParam 0) when the box opens and WM_SETFOCUS
// (wParam 0) when it closes, if it still exists and nothing else took the focus meanwhile.
// On a display the box is a window of the toolkit's own, centred over the active window, run in
// a loop of its own: Enter answers OK / Yes, Escape OK / No, a click a button's answer, its close
// button AnswerNone; the other windows are disabled meanwhile, and the application events they
// produce wait for the application's loop. On the headless backend the test driver's handler
// answers it (AnswerNone without one), unless the driver shows boxes as windows.
// User-interface thread only.
int MessageRequester(std::string_view title, std::string_view text, uint32_t flags = MessageBoxOk);

}  // namespace tk
