#include "toolkit/gadgets/text_field.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "toolkit/accessible.h"
#include "toolkit/core/clipboard.h"
#include "toolkit/core/focus.h"
#include "toolkit/core/input_routing.h"
#include "toolkit/events.h"
#include "toolkit/font.h"
#include "toolkit/gadgets/procedures.h"
#include "toolkit/gadgets/text_field_provider.h"
#include "toolkit/gadgets/text_history.h"
#include "toolkit/gadgets/text_words.h"
#include "toolkit/text/code_points.h"
#include "toolkit/text/font_face.h"

namespace tk::detail {
namespace {

bool HasSelection(const Window& w) {
    return w.field.caret != w.field.anchor;
}

size_t SelectionStart(const Window& w) {
    return std::min(w.field.caret, w.field.anchor);
}
size_t SelectionEnd(const Window& w) {
    return std::max(w.field.caret, w.field.anchor);
}

void PlaceCaret(Window& w, size_t position, bool extendSelection) {
    w.field.caret = std::min(position, w.text.size());
    if (!extendSelection) w.field.anchor = w.field.caret;
}

void ReplaceSelection(Window& w, std::string_view with) {
    const size_t start = SelectionStart(w);
    w.text.replace(start, SelectionEnd(w) - start, with);
    PlaceCaret(w, start + with.size(), false);
}

void SelectAll(Window& w) {
    w.field.anchor = 0;
    w.field.caret = w.text.size();
}

std::string_view SelectedText(const Window& w) {
    return std::string_view(w.text).substr(SelectionStart(w), SelectionEnd(w) - SelectionStart(w));
}

// Calls fn(boundary, width) for every code point boundary after the start, with the width of the
// text before it, as TextFieldPrefixWidth measures it, in one pass over the text.
template <typename Fn>
void ForEachPrefixWidth(const Window& w, Fn&& fn) {
    FontFace* face = FindFontFace(w.font);
    if (!face) return;
    GlyphCache& glyphs = face->glyphs();
    int64_t pen = 0;
    uint32_t previous = 0;
    for (size_t pos = 0; pos < w.text.size();) {
        const uint32_t index = glyphs.indexOf(DecodeUtf8(w.text, pos));
        pen += glyphs.kerning(previous, index) + glyphs.glyph(index).advance;
        previous = index;
        fn(pos, RoundToInt(static_cast<double>(pen) / 64.0));
    }
}

// The start of the code point drawn at a client x coordinate (the last one right of the text).
size_t CodePointAtX(const Window& w, int clientX) {
    const int target = clientX + w.field.scrollX;
    size_t start = 0;
    ForEachPrefixWidth(w, [&](size_t pos, int width) {
        if (width <= target && pos < w.text.size()) start = pos;
    });
    return start;
}

// The code point boundary nearest to a client x coordinate. Measuring each prefix anew would
// cost a press the square of the text's length.
size_t CaretFromX(const Window& w, int clientX) {
    const int target = clientX + w.field.scrollX;
    size_t best = 0;
    int bestDistance = std::abs(target);
    ForEachPrefixWidth(w, [&](size_t pos, int width) {
        const int distance = std::abs(width - target);
        if (distance < bestDistance) {
            best = pos;
            bestDistance = distance;
        }
    });
    return best;
}

// Backspace deletes the code point before the caret, Ctrl+Backspace the word; either deletes
// the selection when there is one.
bool DeleteBackward(Window& w, bool word) {
    if (HasSelection(w)) {
        TextHistoryBeforeEdit(w, TextEdit::Other);
        ReplaceSelection(w, "");
        return true;
    }
    if (w.field.caret == 0) return false;
    const size_t caret = w.field.caret;
    const size_t start = word ? PreviousWordStart(w.text, caret) : PreviousBoundary(w.text, caret);
    TextHistoryBeforeEdit(w, word ? TextEdit::Other : TextEdit::DeletingBackward);
    w.text.erase(start, caret - start);
    PlaceCaret(w, start, false);
    return true;
}

// Delete deletes the code point after the caret, Ctrl+Delete up to the next word's start.
bool DeleteForward(Window& w, bool word) {
    if (HasSelection(w)) {
        TextHistoryBeforeEdit(w, TextEdit::Other);
        ReplaceSelection(w, "");
        return true;
    }
    const size_t caret = w.field.caret;
    if (caret >= w.text.size()) return false;
    const size_t end = word ? NextWordStart(w.text, caret) : NextBoundary(w.text, caret);
    TextHistoryBeforeEdit(w, word ? TextEdit::Other : TextEdit::DeletingForward);
    w.text.erase(caret, end - caret);
    return true;
}

// A caret moved by the user ends a run of typing: the next edit is a step of its own.
void MoveCaret(Window& w, size_t position, bool extendSelection) {
    TextHistoryEndRun(w);
    PlaceCaret(w, position, extendSelection);
}

// Left and Right without Shift first collapse a selection to its side, as edit fields do.
void MoveSideways(Window& w, bool right, bool shift) {
    if (!shift && HasSelection(w)) {
        MoveCaret(w, right ? SelectionEnd(w) : SelectionStart(w), false);
        return;
    }
    const size_t caret = w.field.caret;
    MoveCaret(w, right ? NextBoundary(w.text, caret) : PreviousBoundary(w.text, caret), shift);
}

// Ctrl+Left and Ctrl+Right move by words; Shift extends the selection.
void MoveByWord(Window& w, bool right, bool shift) {
    const size_t caret = w.field.caret;
    MoveCaret(w, right ? NextWordStart(w.text, caret) : PreviousWordStart(w.text, caret), shift);
}

void Copy(const Window& w) {
    if (HasSelection(w)) SetClipboardText(SelectedText(w));
}

bool Cut(Window& w) {
    if (!HasSelection(w)) return false;
    Copy(w);
    TextHistoryBeforeEdit(w, TextEdit::Other);
    ReplaceSelection(w, "");
    return true;
}

// A single-line field takes the clipboard's first line, as single-line edit fields do.
bool Paste(Window& w) {
    const std::string text = GetClipboardText();
    const std::string_view line = std::string_view(text).substr(0, text.find_first_of("\r\n"));
    if (line.empty() && !HasSelection(w)) return false;
    TextHistoryBeforeEdit(w, TextEdit::Other);
    ReplaceSelection(w, line);
    return true;
}

// Ctrl with a letter: returns true when the text changed. Redo is Ctrl+Y, and Ctrl+Shift+Z
// as on the platforms that use that one.
bool HandleShortcut(Window& w, int vk, bool shift) {
    switch (vk) {
        case 'A':
            TextHistoryEndRun(w);
            SelectAll(w);
            return false;
        case 'C':
            Copy(w);
            return false;
        case 'X':
            return Cut(w);
        case 'V':
            return Paste(w);
        case 'Z':
            return shift ? TextHistoryRedo(w) : TextHistoryUndo(w);
        case 'Y':
            return TextHistoryRedo(w);
        default:
            return false;
    }
}

// The clipboard's other keys, as every platform's field has them: Ctrl+Insert copies,
// Shift+Insert pastes, Shift+Delete cuts.
bool HandleInsert(Window& w, bool shift, bool ctrl) {
    if (ctrl) {
        Copy(w);
        return false;
    }
    return shift && Paste(w);
}

// Returns true when the text changed.
bool HandleKey(Window& w, int vk) {
    const bool shift = CurrentKeyDown(VK_SHIFT);
    const bool ctrl = CurrentKeyDown(VK_CONTROL);
    switch (vk) {
        case VK_BACK:
            return DeleteBackward(w, ctrl);
        case VK_DELETE:
            if (shift && !ctrl && HasSelection(w)) return Cut(w);
            return DeleteForward(w, ctrl);
        case VK_INSERT:
            return HandleInsert(w, shift, ctrl);
        case VK_HOME:
            MoveCaret(w, 0, shift);
            return false;
        case VK_END:
            MoveCaret(w, w.text.size(), shift);
            return false;
        case VK_LEFT:
        case VK_RIGHT:
            if (ctrl) {
                MoveByWord(w, vk == VK_RIGHT, shift);
            } else {
                MoveSideways(w, vk == VK_RIGHT, shift);
            }
            return false;
        default:
            return ctrl && !CurrentKeyDown(VK_MENU) && HandleShortcut(w, vk, shift);
    }
}

void SelectWordAt(Window& w, int clientX) {
    const WordSpan word = WordAt(w.text, CodePointAtX(w, clientX));
    w.field.anchor = word.start;
    w.field.caret = word.end;
}

// Given the focus, the field selects its whole text, so that typing replaces it. A press places
// the caret itself, and a focus that comes back after a modal box finds the selection it left.
bool TakeFocus(Window& w) {
    if (CurrentFocusCause() != FocusCause::Request) return false;
    TextHistoryEndRun(w);
    SelectAll(w);
    return true;
}

bool HandleChar(Window& w, WPARAM codePoint) {
    // Control characters (Backspace, Return, Ctrl+letter) are keys, not text.
    if (codePoint < 0x20 || codePoint == 0x7F || codePoint > 0x10FFFF) return false;
    if (CurrentKeyDown(VK_CONTROL) && !CurrentKeyDown(VK_MENU)) return false;
    // Typing over a selection starts a step of its own; the characters after it join it.
    if (HasSelection(w)) TextHistoryEndRun(w);
    TextHistoryBeforeEdit(w, TextEdit::Typing);
    ReplaceSelection(w, EncodeUtf8(static_cast<char32_t>(codePoint)));
    return true;
}

void ReportChange(const Window& w) {
    const Window* top = TopLevelOf(w.handle);
    PostApplicationEvent(EventFromGadget, top ? top->windowNumber : Any, w.gadget, EventTypeChange);
}

}  // namespace

int TextFieldPrefixWidth(const Window& field, size_t bytes) {
    if (bytes == 0) return 0;
    return TextWidth(field.font, std::string_view(field.text).substr(0, bytes));
}

void TextFieldSetText(Window& field, std::string_view text) {
    const TextFieldWatch before(field);
    field.text = std::string(text);
    TextHistoryClear(field);
    PlaceCaret(field, 0, false);
    field.field.scrollX = 0;
    before.tellClients(field);
}

void TextFieldScrollToCaret(Window& field) {
    const int room = std::max(0, ClientWidth(field) - 1);  // the caret needs one column
    const int caretX = TextFieldPrefixWidth(field, field.field.caret);
    int scroll = field.field.scrollX;
    if (caretX - scroll > room) scroll = caretX - room;
    if (caretX < scroll) scroll = caretX;
    // After deletions, do not keep empty room scrolled in at the right.
    const int textWidth = TextFieldPrefixWidth(field, field.text.size());
    scroll = std::min(scroll, std::max(0, textWidth - room));
    field.field.scrollX = std::max(0, scroll);
}

void TextFieldReplace(Window& field, size_t start, size_t end, std::string_view with) {
    const TextFieldWatch before(field);
    TextHistoryEndRun(field);
    TextHistoryBeforeEdit(field, TextEdit::Other);
    field.field.anchor = std::min(start, field.text.size());
    field.field.caret = std::min(std::max(start, end), field.text.size());
    ReplaceSelection(field, with);
    TextFieldScrollToCaret(field);
    ReportChange(field);
    InvalidateTree(field.handle);
    before.tellClients(field);
}

void TextFieldSelect(Window& field, size_t anchor, size_t caret) {
    const TextFieldWatch before(field);
    TextHistoryEndRun(field);
    field.field.anchor = std::min(anchor, field.text.size());
    field.field.caret = std::min(caret, field.text.size());
    TextFieldScrollToCaret(field);
    InvalidateTree(field.handle);
    before.tellClients(field);
}

LRESULT TextFieldProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == a11y::WM_GETPROVIDER) return TextFieldProvide(hwnd);
    Window* w = FindWindow(hwnd);
    if (!w) return 0;
    const TextFieldWatch before(*w);
    bool changed = false;
    switch (msg) {
        case WM_CHAR:
            changed = HandleChar(*w, wParam);
            break;
        case WM_KEYDOWN:
            changed = HandleKey(*w, static_cast<int>(wParam));
            break;
        case WM_LBUTTONDOWN:
            MoveCaret(*w, CaretFromX(*w, GET_X_LPARAM(lParam)), (wParam & MK_SHIFT) != 0);
            w->field.selecting = true;
            break;
        case WM_MOUSEMOVE:
            if (w->field.selecting && (wParam & MK_LBUTTON)) {
                PlaceCaret(*w, CaretFromX(*w, GET_X_LPARAM(lParam)), true);
            }
            break;
        case WM_LBUTTONDBLCLK:
            SelectWordAt(*w, GET_X_LPARAM(lParam));
            w->field.selecting = false;
            break;
        case WM_LBUTTONUP:
            w->field.selecting = false;
            break;
        case WM_SETFOCUS:
            // Otherwise the view stays: a press places the caret in the text as it is shown.
            if (!TakeFocus(*w)) return 0;
            break;
        case WM_SIZE:
            break;
        default:
            return 0;
    }
    TextFieldScrollToCaret(*w);
    if (changed) ReportChange(*w);
    before.tellClients(*w);
    return 0;
}

}  // namespace tk::detail
