/*
 * Picks the starting scale from two strings the caller supplies, without reading the environment
 * or a display itself. A usable variable ends the search; otherwise the resources are scanned line
 * by line for a DPI, which is snapped to an allowed scale. Text that does not parse is passed
 * over, so a result always comes back.
 */
#include "toolkit/backends/scale_setting.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "toolkit/scale.h"

namespace tk::detail {

namespace {

std::string_view Trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The whole of `text` as a decimal number, or nothing.
std::optional<double> Number(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // The fixed format takes no exponent, and blanks or a plus sign in front fail too. Trailing
    // text as in "2x" leaves stop short of end, and "inf" parses but is turned away by the finite
    // check.
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A value from the environment as it may stand in a one-line message: printable ASCII only,
// and short, so that it cannot break the line or flood the terminal.
std::string Printable(std::string_view value) {
    std::string shown;
    for (const char c : value.substr(0, 32))
        shown += c >= 0x20 && c < 0x7F ? c : '?';
    if (value.size() > 32) shown += "...";
    return shown;
}

}  // namespace

std::optional<double> ScaleFromVariable(std::string_view value) {
    const std::optional<double> scale = Number(value);
    if (!scale || !IsAllowedScale(*scale)) return std::nullopt;
    return scale;
}

std::optional<double> XftDpi(std::string_view resources) {
    std::optional<double> found;
    while (!resources.empty()) {
        const size_t end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        // The last line may lack its newline; then everything left is consumed and the loop ends.
        resources.remove_prefix(end == std::string_view::npos ? resources.size() : end + 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi")
            continue;
        const std::optional<double> dpi = Number(Trimmed(line.substr(colon + 1)));
        // The last entry wins, as in a resource database.
        if (dpi && *dpi > 0) found = dpi;
    }
    return found;
}

double ScaleFromDpi(double dpi) {
    if (!std::isfinite(dpi) || dpi <= 0) return 1.0;
    const double wanted = dpi / 96.0;
    double best = AllowedScales[0];
    for (const double scale : AllowedScales) {
        // Strictly less, so a tie keeps the earlier scale: 108 dpi wants 1.125, equally far from 1
        // and 1.25, and gets 1.
        if (std::abs(scale - wanted) < std::abs(best - wanted)) best = scale;
    }
    return best;
}

StartScaleChoice ChooseStartScale(const char* variable, const char* resources) {
    StartScaleChoice choice;
    if (variable != nullptr && *variable != '\0') {
        if (const std::optional<double> scale = ScaleFromVariable(variable)) {
            choice.scale = *scale;
            return choice;
        }
        // The warning does not end the choice: the resources below may still set the scale.
        choice.warning = "KIV_SCALE=" + Printable(variable) +
                         " is not one of 1, 1.25, 1.5, 1.75, 2, 2.5, 3: ignored";
    }
    if (resources != nullptr) {
        if (const std::optional<double> dpi = XftDpi(resources)) choice.scale = ScaleFromDpi(*dpi);
    }
    return choice;
}

}  // namespace tk::detail
