// 2D drawing onto a canvas or an image.
//
//     tk::Painter p(tk::CanvasOutput(canvas));   // start drawing
//     p.setMode(tk::DrawAlphaBlend | tk::DrawTransparent);
//     p.box(0, 0, 10, 10, tk::Rgba(0, 0, 0, 128));
//                                                 // stop drawing at the end of the scope
//
// Everything is clipped to the target, and to the clip rectangle while one is set. Coordinates
// are whole pixels; a box of width or height 0 or less draws nothing. Coordinates are logical:
// on the canvas of a scaled window (scale.h) the painter maps them onto the surface's device
// pixels, snapping edges to whole device pixels (a box [x, x + w) covers [round(x * s),
// round((x + w) * s)), a 1-pixel line or outline is round(s) device pixels thick), draws text at
// the device size, and draws images from their drawing at that scale (AddImageScale) or else
// resamples them. Every measure and reading it gives stays logical, the same at every scale.
// The painter keeps its surface alive, so a canvas freed while a painter is open only loses that
// drawing. While a painter is open on a canvas, the screen shows the canvas's last complete frame
// (canvas_frame.h). A painter on an empty output is inert: its width and height are 0 and every
// call does nothing. Painters are used on the user-interface thread only.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/basics.h"
#include "toolkit/canvas_frame.h"
#include "toolkit/gradient.h"
#include "toolkit/pixel_rect.h"
#include "toolkit/rotation.h"
#include "toolkit/surface.h"

namespace tk::detail {
struct DeviceGrid;
}  // namespace tk::detail

namespace tk {

// Drawing modes, combined with |. DrawPlain alone: colours replace the target's colour
// (alpha included on images; canvases stay opaque) and text is drawn over a box in the
// background colour.
constexpr unsigned DrawPlain = 0x0;
constexpr unsigned DrawTransparent = 0x1;  // text without a background box
constexpr unsigned DrawAlphaBlend = 0x2;   // Porter-Duff "over" with the colour's alpha
constexpr unsigned DrawOutlined = 0x4;     // boxes as 1-pixel outlines
constexpr unsigned DrawGradient = 0x8;     // boxes and text take their colour from the gradient

class Painter {
  public:
    explicit Painter(Output output);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool valid() const { return surface_ != nullptr; }
    int outputWidth() const;  // logical
    int outputHeight() const;
    // The device pixels behind the logical ones: 1 on images, the window's scale on canvases.
    double scale() const { return scale_; }
    int deviceWidth() const;
    int deviceHeight() const;

    void setMode(unsigned mode);
    unsigned mode() const { return mode_; }
    void setFont(Font font);  // 0: the toolkit's default font
    Font font() const { return font_; }
    void setBackColour(Colour colour);  // text background in non-transparent modes

    // Until clearClip, drawing changes only the pixels inside this rectangle, each exactly as
    // the same drawing without a clip would (reading pixels is not clipped). A drawing that
    // repaints part of a frame clips to that part and draws the rest of the frame's steps as
    // they are. A rectangle of width or height 0 or less lets nothing through.
    void setClip(int x, int y, int width, int height);
    void clearClip();

    void box(int x, int y, int width, int height, Colour colour);
    // A 1-pixel line from (x1, y1) to (x2, y2), both ends included.
    void line(int x1, int y1, int x2, int y2, Colour colour);
    // Text in the current font with its top at y (its baseline at y + the font's ascent).
    // Returns the x after the text.
    int text(int x, int y, std::string_view utf8, Colour colour);
    // Text rotated by `degrees` counter-clockwise around (x, y), the top-left corner of the
    // unrotated text: -90 reads downward and occupies [x - height, x] x [y, y + width].
    // Multiples of 90 degrees move the rendered pixels exactly; other angles interpolate.
    // An angle that is not finite draws nothing.
    void rotatedText(int x, int y, std::string_view utf8, double degrees, Colour colour);
    int textWidth(std::string_view utf8) const;
    int textHeight(std::string_view utf8) const;  // ascent + descent of the font

    // Images are composited over the target with their own alpha in every mode.
    void image(Image image, int x, int y);
    void image(Image image, int x, int y, int width, int height);  // scaled

    // A logical pixel: point reads the first device pixel of its block, plot paints the whole
    // block. 0 outside the target.
    Colour point(int x, int y) const;
    void plot(int x, int y, Colour colour);  // in the current mode: replaced or blended
    // One device pixel, for filters that work on what the screen shows (a blur).
    Colour devicePoint(int x, int y) const;
    void devicePlot(int x, int y, Colour colour);

    // The gradient used by DrawGradient: linear from (x1, y1) (position 0) to (x2, y2)
    // (position 1), with colour stops; positions outside 0..1 take the end stops' colours.
    // A pixel takes the colour at the projection of its centre onto the axis, interpolated
    // between the neighbouring stops in straight RGBA; with DrawAlphaBlend it blends with
    // that colour's alpha. Lines, pixels and images do not use the gradient.
    void linearGradient(float x1, float y1, float x2, float y2);
    // Adds a stop at a position clamped to 0..1, or recolours the stop already there.
    void gradientColour(float position, Colour colour);
    void resetGradientColours();  // back to black at 0 and white at 1

  private:
    // The pixels drawing may change: the target's, within the clip.
    detail::PixelRect drawable() const;
    // Fills the pixels of `area` (target coordinates) in the current mode, with the colour or,
    // in gradient mode, the gradient's colours.
    void fill(const detail::PixelRect& area, Colour colour, bool useGradient);
    // Paints the text-coordinate `area` of a coverage source at(u, v), rotated about (x, y).
    template <typename Sampler>
    void paintCoverage(const detail::PixelRect& area, const detail::Rotation& rotation, int x,
                       int y, const Sampler& at, Colour colour, bool useGradient);
    // Returns the advance width of the text.
    int64_t drawText(int x, int y, std::string_view utf8, const detail::Rotation& rotation,
                     Colour colour);
    detail::DeviceGrid grid() const;
    // A horizontal or vertical line, as device spans.
    void straightLine(int x1, int y1, int x2, int y2, Colour colour);
    // A slanted line at a scale: a Bresenham walk between the mapped ends, each step a run of
    // round(scale) device pixels across it.
    void slantedLine(int x1, int y1, int x2, int y2, Colour colour);

    SurfacePtr surface_;
    double scale_ = 1.0;
    int gridX_ = 0;  // the surface's place on its window's grid (surface.h)
    int gridY_ = 0;
    // Until the painter closes, the screen shows the canvas as it was when it opened.
    detail::CanvasFrameHold frame_;
    unsigned mode_ = DrawPlain;
    Font font_ = 0;
    Colour back_ = Rgba(255, 255, 255, 255);
    detail::Gradient gradient_;
    std::optional<detail::PixelRect> clip_;
};

}  // namespace tk
