/*
 * Turns a folder entry's name, size, date and kind into the text of its cells, and sizes and dates
 * also into sort keys. The functions share no state and can be called in any order. The keys are
 * hexadecimal numbers of equal width, so comparing them as text gives the same order as comparing
 * the values.
 */
#include "files/entry_text.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence starting at text[i], or 0 when there is none
// (overlong forms, surrogates and values beyond U+10FFFF are ill-formed).
size_t SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 followed by less than A0 would spell a value below 800 hex, which fits in two bytes;
        // ED followed by more than 9F would be a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the bytes after the lead are read: a sequence cut off by the end of the
    // text counts as ill-formed.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

std::string Hex15(uint64_t value) {
    // Room for 15 digits and the final zero. Callers limit the value to 60 bits; a 16th digit
    // would be cut off and spoil the order.
    char text[16];
    std::snprintf(text, sizeof text, "%015llx", static_cast<unsigned long long>(value));
    return text;
}

// 15 hex digits hold 60 bits.
constexpr uint64_t kKeyLimit = (uint64_t{1} << 60) - 1;

}  // namespace

std::string DisplayName(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    // Well-formed runs are copied whole: most names are nothing else.
    size_t runStart = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t length = SequenceLength(bytes, i);
        if (length != 0 && !(length == 1 && IsControl(static_cast<unsigned char>(bytes[i])))) {
            i += length;
            continue;
        }
        // For "bad", FF, FE, ".txt" this copies "bad" at the first bad byte and an empty run at
        // the second; the append after the loop adds ".txt".
        text.append(bytes.substr(runStart, i - runStart));
        text += kReplacement;
        runStart = ++i;
    }
    text.append(bytes.substr(runStart));
    return text;
}

std::string SizeText(const FolderEntry& entry) {
    if (entry.kind != EntryKind::File) return "";
    if (entry.size == 1) return "1 byte";
    if (entry.size < 1024) return std::to_string(entry.size) + " bytes";
    static const char* const units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    double value = static_cast<double>(entry.size) / 1024;
    size_t unit = 0;
    // The second condition keeps the index inside the table. 5 GiB starts as 5242880 KiB and is
    // divided twice, giving "5.0 GiB".
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

std::string DateText(int64_t secondsSince1970) {
    const auto seconds = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // The thread-safe form: POSIX's localtime_r, the C runtime's localtime_s on Windows.
#ifdef _WIN32
    if (localtime_s(&local, &seconds) != 0) return "";
#else
    if (!localtime_r(&seconds, &local)) return "";
#endif
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return "";
    return text;
}

std::string KindText(const FolderEntry& entry, bool unreadable) {
    switch (entry.kind) {
        case EntryKind::Folder:
            return unreadable ? "Folder, unreadable" : "Folder";
        case EntryKind::File:
            return "File";
        case EntryKind::Link:
            return "Link";
        case EntryKind::Other:
            break;
    }
    return "Other";
}

std::string SizeKey(const FolderEntry& entry) {
    return Hex15(std::min<uint64_t>(entry.size, kKeyLimit));
}

// Shifted by half the range, so that dates before 1970 come first.
std::string DateKey(int64_t secondsSince1970) {
    constexpr int64_t kHalf = int64_t{1} << 59;
    // Limited before the shift, so the sum stays within 0 and the largest 60-bit number. The start
    // of 1970 becomes 8 and fourteen zeros, the second before it 7 and fourteen f's.
    const int64_t clamped = std::clamp<int64_t>(secondsSince1970, -kHalf, kHalf - 1);
    return Hex15(static_cast<uint64_t>(clamped + kHalf));
}
