/*
 * Presents a text field to assistive technology and reports its changes to it. The provider looks
 * its window up on each call and turns byte offsets into character counts for the answers. Client
 * edits turn character positions back into bytes and go through TextFieldReplace and
 * TextFieldSelect, which also scroll and redraw the field. A TextFieldWatch has to be constructed
 * before the field is touched, because tellClients finds the change by comparing its copy with the
 * field afterwards.
 */
#include "toolkit/gadgets/text_field_provider.h"

#include <algorithm>

#include "toolkit/accessible.h"
#include "toolkit/core/state.h"
#include "toolkit/gadgets/text_field.h"

namespace tk::detail {
namespace {

// UTF-8 bytes of the form 10xxxxxx sit inside a sequence, so counting the other bytes counts code
// points.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters (code points) before a byte offset, and the byte offset of a character.
int CharactersBefore(const std::string& text, size_t bytes) {
    bytes = std::min(bytes, text.size());
    return static_cast<int>(std::count_if(text.begin(),
                                          text.begin() + static_cast<ptrdiff_t>(bytes),
                                          [](char c) { return !Continuation(c); }));
}
// In "aéb" the bytes of é are 1 and 2, so character 2 is at byte 3. A count at or past the end
// gives the text's size, and so does a negative one, which the callers refuse first.
size_t ByteOfCharacter(const std::string& text, int characters) {
    size_t at = 0;
    for (int n = 0; at < text.size(); ++at) {
        if (Continuation(text[at])) continue;
        if (n++ == characters) return at;
    }
    return text.size();
}

class TextFieldProvider final : public a11y::Provider {
  public:
    explicit TextFieldProvider(HWND window) : window_(window) {}

    a11y::Role role() const override { return a11y::Role::Text; }
    std::string name() const override { return {}; }
    uint32_t states() const override {
        const Window* w = FindWindow(window_);
        if (!w) return 0;
        uint32_t s = a11y::StateEnabled | a11y::StateSensitive | a11y::StateFocusable |
                     a11y::StateEditable | a11y::StateSingleLine;
        // A field without height is put away (the control's editor over a row scrolled off).
        if ((w->style & WS_VISIBLE) && w->height > 0) s |= a11y::StateShowing | a11y::StateVisible;
        if (GetFocus() == window_) s |= a11y::StateFocused;
        return s;
    }
    uint32_t interfaces() const override {
        return a11y::InterfaceComponent | a11y::InterfaceText | a11y::InterfaceEditableText;
    }
    Provider* parent() const override { return a11y::ParentOfWindow(window_); }
    int indexInParent() override { return a11y::IndexInParent(*this); }
    bool extents(a11y::ScreenRect& out) override {
        const Window* w = FindWindow(window_);
        POINT p{0, 0};
        if (!w || !ClientToScreen(window_, &p)) return false;
        out = {p.x, p.y, w->width, w->height};
        return true;
    }

    std::string text() override {
        const Window* w = FindWindow(window_);
        return w ? w->text : std::string();
    }
    int caretOffset() override {
        const Window* w = FindWindow(window_);
        return w ? CharactersBefore(w->text, w->field.caret) : 0;
    }
    bool setCaretOffset(int offset) override { return setSelection(offset, offset); }
    bool selection(int& start, int& end) override {
        const Window* w = FindWindow(window_);
        start = end = 0;
        if (!w || w->field.caret == w->field.anchor) return false;
        // Clients get the ends in text order, whichever side the caret is on.
        start = CharactersBefore(w->text, std::min(w->field.caret, w->field.anchor));
        end = CharactersBefore(w->text, std::max(w->field.caret, w->field.anchor));
        return true;
    }
    bool setSelection(int start, int end) override {
        Window* w = FindWindow(window_);
        if (!w || start < 0 || end < 0) return false;
        // The start becomes the anchor and the end the caret, so a start greater than the end
        // selects backwards.
        TextFieldSelect(*w, ByteOfCharacter(w->text, start), ByteOfCharacter(w->text, end));
        return true;
    }
    bool setText(const std::string& text) override {
        Window* w = FindWindow(window_);
        if (!w) return false;
        // Unlike TextFieldSetText, this keeps the undo history and reports the change to the
        // program.
        TextFieldReplace(*w, 0, w->text.size(), text);
        return true;
    }
    bool insertText(int position, const std::string& text) override {
        Window* w = FindWindow(window_);
        if (!w || position < 0) return false;
        const size_t at = ByteOfCharacter(w->text, position);
        // Two equal offsets first collapse the selection to the insertion point, so text the user
        // had selected is not replaced.
        TextFieldReplace(*w, at, at, text);
        return true;
    }
    bool deleteText(int start, int end) override {
        Window* w = FindWindow(window_);
        if (!w || start < 0) return false;
        // A negative end stands for the end of the text.
        if (end < 0) end = CharactersBefore(w->text, w->text.size());
        if (end <= start) return false;
        TextFieldReplace(*w, ByteOfCharacter(w->text, start), ByteOfCharacter(w->text, end), "");
        return true;
    }

  private:
    // A handle rather than a Window pointer: once the window can't be found, the methods answer
    // with zero, false or an empty text.
    HWND window_;
};

}  // namespace

LRESULT TextFieldProvide(HWND field) {
    Window* w = FindWindow(field);
    if (!w) return 0;
    // The window record owns the provider; the caller gets a plain pointer, the same one on later
    // requests.
    if (!w->accessible) w->accessible.reset(new TextFieldProvider(field));
    return reinterpret_cast<LRESULT>(w->accessible.get());
}

// Without a provider or an active client the text isn't copied, which spares each message that
// cost.
TextFieldWatch::TextFieldWatch(const Window& field) : watched_(field.accessible && a11y::Active()) {
    if (!watched_) return;
    text_ = field.text;
    caret_ = field.field.caret;
}

// The changed middle, between the longest common start and end, as a deletion and an
// insertion; then the caret.
void TextFieldWatch::tellClients(Window& field) const {
    // The provider may have been made since the constructor ran; with no earlier copy there is
    // nothing to compare.
    if (!watched_ || !field.accessible) return;
    a11y::Provider& provider = *field.accessible;
    const std::string& now = field.text;
    if (now != text_) {
        size_t start = 0;
        while (start < now.size() && start < text_.size() && now[start] == text_[start])
            ++start;
        // Two different characters can share their first byte: é (C3 A9) changed to è (C3 A8)
        // matches one byte, and stepping back to 0 reports whole characters. Indexing at size()
        // reads the string's terminating null, which is no continuation byte.
        while (start > 0 && (Continuation(text_[start]) || Continuation(now[start])))
            --start;
        size_t tail = 0;
        // The tail may not reach into the common start, or repeated characters would count twice:
        // from "aa" to "aaa" start is 2 and tail stays 0, leaving one "a" inserted at 2.
        while (tail < now.size() - start && tail < text_.size() - start &&
               now[now.size() - 1 - tail] == text_[text_.size() - 1 - tail])
            ++tail;
        // The common end begins on a code point boundary in both texts.
        while (tail > 0 && Continuation(now[now.size() - tail]))
            --tail;
        // The text before start is the same in both versions, so one position serves the deletion
        // and the insertion.
        const int position = CharactersBefore(text_, start);
        const std::string gone = text_.substr(start, text_.size() - tail - start);
        const std::string added = now.substr(start, now.size() - tail - start);
        if (!gone.empty())
            a11y::TextDeleted(provider, position, CharactersBefore(gone, gone.size()), gone);
        if (!added.empty())
            a11y::TextInserted(provider, position, CharactersBefore(added, added.size()), added);
    }
    // A text change reports the caret even at an unchanged byte offset, as after a forward
    // deletion.
    if (now != text_ || field.field.caret != caret_)
        a11y::CaretMoved(provider, CharactersBefore(now, field.field.caret));
}

}  // namespace tk::detail
