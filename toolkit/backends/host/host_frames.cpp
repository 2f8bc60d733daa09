/*
 * Brings the host up to date with one top-level window at a time. A visible window is composed
 * afresh and compared with the picture kept from its last presentation; the host gets a frame only
 * when the pixels or the position differ, and the new picture then replaces the kept one. A hidden
 * window loses its entry, so showing it again hands over the whole picture.
 */
#include "toolkit/backends/host/host_frames.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "toolkit/backends/compositor.h"
#include "toolkit/core/window.h"

namespace tk::detail {
namespace {

// Colours keep red in their low byte, so in memory they are R, G, B, A where words are little
// endian: the frame hands them over as they are.
static_assert(std::endian::native == std::endian::little, "frames are RGBA bytes");

bool RowsEqual(const Colour* a, const Colour* b, int width) {
    return std::memcmp(a, b, static_cast<size_t>(width) * sizeof(Colour)) == 0;
}

host::Rect Whole(const Surface& picture) {
    return {0, 0, picture.width, picture.height};
}

}  // namespace

host::Rect ChangedRect(const Surface& before, const Surface& after) {
    if (before.width != after.width || before.height != after.height) return Whole(after);
    const int width = after.width;
    // Say row 2 differs at columns 3 and 5 and row 4 only at column 4: row 2 sets left 3 and right
    // 5, row 4 moves only bottom, and the result is {3, 2, 3, 3}.
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < after.height; ++y) {
        const Colour* a = before.row(y);
        const Colour* b = after.row(y);
        if (RowsEqual(a, b, width)) continue;
        if (top < 0) top = y;
        bottom = y;
        const auto first = std::mismatch(a, a + width, b).first - a;
        int last = width - 1;
        // Columns up to right are already covered, so the scan from the end stops there.
        while (last > right && a[last] == b[last])
            --last;
        left = std::min(left, static_cast<int>(first));
        right = std::max(right, last);
    }
    if (top < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

HostFrames::Shown* HostFrames::find(HWND window) {
    const auto it = std::find_if(shown_.begin(), shown_.end(),
                                 [window](const Shown& s) { return s.window == window; });
    return it == shown_.end() ? nullptr : &*it;
}

void HostFrames::update(HWND topLevel, host::Host& host) {
    const Window* record = FindWindow(topLevel);
    if (!record) return;
    if (!(record->style & WS_VISIBLE)) {
        forget(topLevel, host);
        return;
    }
    Surface picture = ComposeTopLevel(topLevel);
    Shown* shown = find(topLevel);
    const host::Rect changed = shown ? ChangedRect(shown->picture, picture) : Whole(picture);
    const bool moved = shown && (shown->x != record->x || shown->y != record->y);
    const bool same = shown && changed.width == 0;
    // A window that only moved goes on from here with an empty changed rectangle.
    if (same && !moved) return;
    host::Frame frame;
    frame.window = topLevel;
    frame.x = record->x;
    frame.y = record->y;
    frame.width = picture.width;
    frame.height = picture.height;
    frame.stride = picture.width * static_cast<int>(sizeof(Colour));
    frame.pixels = reinterpret_cast<const uint8_t*>(picture.pixels.data());
    frame.changed = changed;
    // The frame points into picture, so the call must come before picture is moved into shown_.
    host.present(frame);
    if (!shown) shown = &shown_.emplace_back();
    *shown = Shown{topLevel, record->x, record->y, std::move(picture)};
}

void HostFrames::forget(HWND topLevel, host::Host& host) {
    const auto gone = std::remove_if(shown_.begin(), shown_.end(),
                                     [topLevel](const Shown& s) { return s.window == topLevel; });
    // A window without an entry is not withdrawn, so repeated calls for a hidden one do nothing.
    if (gone == shown_.end()) return;
    shown_.erase(gone, shown_.end());
    host.withdraw(topLevel);
}

}  // namespace tk::detail
