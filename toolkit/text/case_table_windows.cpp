// Windows' invariant locale maps UTF-16 to lower case, code points above U+FFFF as their
// surrogate pairs; the C runtime's locales there have no UTF-8 case table.
#include <windows.h>

#include <array>
#include <vector>

#include "toolkit/text/case_table.h"

namespace tk::detail {

namespace {

constexpr char32_t SurrogateFirst = 0xD800;
constexpr char32_t SurrogateLast = 0xDFFF;

// Lower-cases UTF-16 units in place; false when the mapping changes their number.
bool LowerUnits(wchar_t* units, int count) {
    wchar_t lowered[2] = {};
    const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, units, count, lowered,
                                count, nullptr, nullptr, 0);
    if (n != count) return false;
    for (int i = 0; i < count; ++i)
        units[i] = lowered[i];
    return true;
}

// The whole Basic Multilingual Plane at once: sorting compares many code points, and one call
// per point would be slow.
const std::vector<char16_t>& BasicPlane() {
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> lower(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c) {
            wchar_t unit = static_cast<wchar_t>(c);
            const bool surrogate = c >= SurrogateFirst && c <= SurrogateLast;
            lower[c] = static_cast<char16_t>(!surrogate && LowerUnits(&unit, 1) ? unit : c);
        }
        return lower;
    }();
    return table;
}

}  // namespace

char32_t LowerCodePoint(char32_t c) {
    if (c < 0x10000) return BasicPlane()[c];
    if (c > 0x10FFFF) return c;
    const char32_t offset = c - 0x10000;
    std::array<wchar_t, 2> pair{static_cast<wchar_t>(0xD800 + (offset >> 10)),
                                static_cast<wchar_t>(0xDC00 + (offset & 0x3FF))};
    if (!LowerUnits(pair.data(), 2)) return c;
    if (pair[0] < 0xD800 || pair[0] > 0xDBFF || pair[1] < 0xDC00 || pair[1] > 0xDFFF) return c;
    return 0x10000 + ((static_cast<char32_t>(pair[0]) - 0xD800) << 10) +
           (static_cast<char32_t>(pair[1]) - 0xDC00);
}

}  // namespace tk::detail
