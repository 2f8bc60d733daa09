/*
 * Draws a whole message box in one call, back to front: strip, message area, separator, icon,
 * text, buttons and last the outer edge. The layout says where each part goes, and the look says
 * which button is hot or pressed and which fonts to use. One Painter serves all the steps and
 * keeps its mode and font between them, so each helper sets what it needs and its caller sets them
 * again afterwards. Nothing is remembered from one call to the next.
 */
#include "toolkit/dialogs/message_box_paint.h"

#include <algorithm>
#include <cmath>

#include "toolkit/painter.h"
#include "toolkit/winapi.h"

namespace tk::detail {
namespace {

// A button tile in one state, with the colours of the light scroll-bar buttons.
struct ButtonLook {
    // Not used on the default button, whose outline takes the ring colour instead.
    Colour border;
    Colour fill;
    Colour topLeftEdge;
    Colour bottomEdge;
    Colour rightInner;
    Colour rightEdge;
};

constexpr ButtonLook NormalButton{Rgba(182, 186, 191, 255), Rgba(240, 240, 240, 255),
                                  Rgba(250, 250, 250, 255), Rgba(234, 234, 235, 255),
                                  Rgba(236, 236, 237, 255), Rgba(231, 231, 233, 255)};
constexpr ButtonLook HotButton{Rgba(174, 179, 184, 255), Rgba(255, 255, 255, 255),
                               Rgba(255, 255, 255, 255), Rgba(245, 246, 247, 255),
                               Rgba(248, 248, 249, 255), Rgba(242, 243, 244, 255)};
constexpr ButtonLook PressedButton{Rgba(160, 164, 170, 255), Rgba(225, 226, 227, 255),
                                   Rgba(236, 237, 238, 255), Rgba(236, 237, 238, 255),
                                   Rgba(225, 226, 227, 255), Rgba(236, 237, 238, 255)};

// GetSysColor leaves the top byte zero, which would read as alpha 0.
Colour Opaque(DWORD systemColour) {
    return WithAlpha(systemColour, 0xFF);
}

// Goes from a at t = 0 to b at t = 1; the result is opaque whatever the alphas of a and b.
Colour Mix(Colour a, Colour b, double t) {
    const auto channel = [t](unsigned x, unsigned y) {
        // The channels are unsigned, so y becomes a double first: y - x would wrap where y is the
        // smaller.
        return static_cast<unsigned>(std::lround(x + (static_cast<double>(y) - x) * t));
    };
    return Rgba(channel(Red(a), Red(b)), channel(Green(a), Green(b)), channel(Blue(a), Blue(b)),
                255);
}

const ButtonLook& LookOf(int index, const MessageBoxLook& look) {
    // A held button looks pressed only while the pointer is on it. With pressed = 0 and hot = 1
    // both buttons look normal: the first has lost the pointer, and the second may not light up
    // while another is held.
    if (index == look.pressed && index == look.hot) return PressedButton;
    if (index == look.hot && look.pressed < 0) return HotButton;
    return NormalButton;
}

void PaintButton(Painter& p, const MessageBoxButton& button, const ButtonLook& tile, bool isDefault,
                 bool sunk, Font font) {
    const BoxRect& r = button.rect;
    p.setMode(DrawPlain);
    p.box(r.x, r.y, r.width, r.height, tile.fill);
    p.box(r.x + 1, r.y + 1, r.width - 2, 1, tile.topLeftEdge);
    p.box(r.x + 1, r.y + 1, 1, r.height - 2, tile.topLeftEdge);
    p.box(r.x + 1, r.y + r.height - 2, r.width - 2, 1, tile.bottomEdge);
    // The two right-hand columns start at y + 2 and are height - 4 long, so they stop short of the
    // top and bottom edge rows drawn above.
    p.box(r.x + r.width - 3, r.y + 2, 1, r.height - 4, tile.rightInner);
    p.box(r.x + r.width - 2, r.y + 2, 1, r.height - 4, tile.rightEdge);
    const Colour border = isDefault ? MessageBoxDefaultRingColour : tile.border;
    p.setMode(DrawOutlined);
    p.box(r.x, r.y, r.width, r.height, border);
    // Rounded corners: each corner pixel half way between the border and the strip.
    const Colour corner = Mix(border, MessageBoxStripColour, 0.5);
    p.setMode(DrawPlain);
    for (int cx : {r.x, r.x + r.width - 1})
        for (int cy : {r.y, r.y + r.height - 1})
            p.plot(cx, cy, corner);
    p.setFont(font);
    p.setMode(DrawTransparent);
    const int shift = sunk ? 1 : 0;  // a pressed label sinks with its button
    const int x = r.x + (r.width - p.textWidth(button.label)) / 2 + shift;
    const int y = r.y + (r.height - p.textHeight(button.label)) / 2 + shift;
    p.text(x, y, button.label, Opaque(GetSysColor(COLOR_BTNTEXT)));
}

// A blue disc, antialiased at its rim and a little lighter at the top, with a white "?".
void PaintQuestionIcon(Painter& p, const BoxRect& icon, Font font) {
    const double radius = icon.width / 2.0;
    const double cx = icon.x + radius;
    const double cy = icon.y + radius;
    const Colour top = Mix(MessageBoxIconColour, Rgba(255, 255, 255, 255), 0.25);
    p.setMode(DrawAlphaBlend);
    for (int y = icon.y; y < icon.y + icon.height; ++y) {
        // Runs from 0 in the top row to 1 in the last: for a height of 32 the divisor is 31. The
        // height must be more than 1.
        const Colour row = Mix(top, MessageBoxIconColour, (y - icon.y) / (icon.height - 1.0));
        for (int x = icon.x; x < icon.x + icon.width; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Measured from the pixel's centre: with radius 16, a distance of 15.5 or less gives
            // full coverage, 16 gives one half (alpha 127) and 16.5 or more none.
            const double coverage = std::clamp(radius - d + 0.5, 0.0, 1.0);
            if (coverage > 0) p.plot(x, y, WithAlpha(row, static_cast<unsigned>(coverage * 255)));
        }
    }
    p.setFont(font);
    p.setMode(DrawTransparent);
    const int x = icon.x + (icon.width - p.textWidth("?")) / 2;
    const int y = icon.y + (icon.height - p.textHeight("?")) / 2;
    p.text(x, y, "?", Rgba(255, 255, 255, 255));
}

}  // namespace

void PaintMessageBox(const SurfacePtr& face, const MessageBoxLayout& layout,
                     const MessageBoxLook& look) {
    Painter p(Output{face});
    const BoxRect& area = layout.messageArea;
    p.box(0, 0, p.outputWidth(), p.outputHeight(), MessageBoxStripColour);
    p.box(area.x, area.y, area.width, area.height, Opaque(GetSysColor(COLOR_WINDOW)));
    p.box(0, area.y + area.height, p.outputWidth(), 1, MessageBoxSeparatorColour);
    if (layout.hasIcon) PaintQuestionIcon(p, layout.icon, look.iconFont);
    // The icon may have left its own font set.
    p.setFont(look.font);
    p.setMode(DrawTransparent);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // Placed by index, so an empty line still takes its height.
        p.text(layout.textX, layout.textY + static_cast<int>(i) * layout.lineHeight,
               layout.lines[i], Opaque(GetSysColor(COLOR_BTNTEXT)));
    }
    for (size_t i = 0; i < layout.buttons.size(); ++i) {
        const int index = static_cast<int>(i);
        const bool sunk = index == look.pressed && index == look.hot;
        PaintButton(p, layout.buttons[i], LookOf(index, look), i == 0, sunk, look.font);
    }
    // Last, so that no other part covers the outermost pixels.
    p.setMode(DrawOutlined);
    p.box(0, 0, p.outputWidth(), p.outputHeight(), MessageBoxEdgeColour);
}

}  // namespace tk::detail
