/*
 * Finds word boundaries by sorting code points into spaces, word characters and punctuation and
 * skipping runs of one class. Positions are byte offsets on code point boundaries.
 */
#include "toolkit/gadgets/text_words.h"

#include <algorithm>

#include "toolkit/text/code_points.h"
#include "toolkit/text/utf8.h"

namespace tk::detail {
namespace {

enum class CharClass { Space, Word, Punctuation };

CharClass ClassOf(char32_t cp) {
    // Tested first, because the no-break space A0 and the ideographic space 3000 would otherwise
    // count as word characters below.
    if (cp <= 0x20 || cp == 0x7F || cp == 0xA0 || cp == 0x3000) return CharClass::Space;
    if (cp >= 0x80 || cp == '_') return CharClass::Word;
    if ((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) {
        return CharClass::Word;
    }
    return CharClass::Punctuation;
}

CharClass ClassAt(std::string_view text, size_t pos) {
    // DecodeUtf8 advances pos, which is a copy here; pos must lie before the end of the text.
    return ClassOf(DecodeUtf8(text, pos));
}

CharClass ClassBefore(std::string_view text, size_t pos) {
    return ClassAt(text, PreviousBoundary(text, pos));
}

size_t SkipForward(std::string_view text, size_t pos, CharClass cls) {
    while (pos < text.size() && ClassAt(text, pos) == cls)
        pos = NextBoundary(text, pos);
    return pos;
}

size_t SkipBackward(std::string_view text, size_t pos, CharClass cls) {
    while (pos > 0 && ClassBefore(text, pos) == cls)
        pos = PreviousBoundary(text, pos);
    return pos;
}

}  // namespace

size_t NextWordStart(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    const CharClass here = ClassAt(text, pos);
    // In "foo, bar" offset 0 leads to 3, the comma being a run of its own, and 3 leads to 5, past
    // the space.
    if (here != CharClass::Space) pos = SkipForward(text, pos, here);
    return SkipForward(text, pos, CharClass::Space);
}

size_t PreviousWordStart(std::string_view text, size_t pos) {
    pos = SkipBackward(text, std::min(pos, text.size()), CharClass::Space);
    // Only spaces came before, and ClassBefore needs something in front of pos.
    if (pos == 0) return 0;
    return SkipBackward(text, pos, ClassBefore(text, pos));
}

WordSpan WordAt(std::string_view text, size_t pos) {
    if (text.empty()) return {};
    // A position at or past the end takes the run of the last code point.
    if (pos >= text.size()) pos = PreviousBoundary(text, text.size());
    const CharClass cls = ClassAt(text, pos);
    return {SkipBackward(text, pos, cls), SkipForward(text, pos, cls)};
}

}  // namespace tk::detail
