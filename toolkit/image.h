// Images: handles, PNG decoding and encoding, cutting, creation.
//
// Decoding never crashes and never leaks: a missing file, a truncated or corrupt PNG, image
// data that inflates beyond what the picture needs (a decompression bomb), or dimensions
// beyond the limits below give handle 0, and memory stays bounded by those limits. Chunks
// other than the header, palette, transparency and image data are skipped unread. Every PNG
// colour type, bit depth and interlacing ends as 32-bit RGBA with straight alpha.
//
// Handles are never 0 and never reused. Images are used on the user-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/basics.h"
#include "toolkit/surface.h"

namespace tk {

// Largest image accepted by decoding and creation, in pixels (and at most this many per side).
constexpr int64_t MaxImagePixels = 64LL * 1024 * 1024;
constexpr int MaxImageSide = 32768;

Image CatchImage(const void* pngBytes, size_t size);  // decode a PNG held in memory
// <windows.h> makes LoadImage a macro for LoadImageW (or LoadImageA): the function keeps its
// name here, and after <windows.h> the renamed call reaches it too.
#pragma push_macro("LoadImage")
#undef LoadImage
Image LoadImage(std::string_view path);  // decode a PNG file
#ifdef _WIN32
inline Image LoadImageA(std::string_view path) {
    return LoadImage(path);
}
inline Image LoadImageW(std::string_view path) {
    return LoadImage(path);
}
#endif
#pragma pop_macro("LoadImage")
// A new 32-bit image of width x height, every pixel fully transparent (0).
Image CreateImage(int width, int height);
// A new image holding the area (x, y, width, height) of `source`, alpha included; parts of
// the area outside the source are transparent. From an image with drawings at other scales
// (below) it grabs the same area from each, the rectangle scaled by the drawing's factor with
// its edges rounded, so a sprite cut from a sheet drawn at several scales keeps them all.
Image GrabImage(Image source, int x, int y, int width, int height);
// Attaches `drawing`, the same picture drawn at `scale` times the image's size, for painters on
// windows of that scale (scale.h): they draw it pixel for pixel instead of resampling the
// image, and scaled draws take the smallest drawing that reaches the size drawn along one axis
// at least (so a slice stretched along the other takes the drawing of the painter's scale). The
// scale is one of AllowedScales other than 1, and the drawing's size round(width * scale) x
// round(height * scale) (rounded as Round does); else, or for unknown or equal handles or a
// drawing that has drawings of its own, nothing changes and the result is false. On success the
// image owns the drawing: its handle is gone (freed with the image), and it replaces a drawing
// attached before at that scale.
bool AddImageScale(Image image, double scale, Image drawing);
// Frees the image with its drawings.
void FreeImage(Image image);
bool IsImage(Image image);
int ImageWidth(Image image);
int ImageHeight(Image image);
SurfacePtr ImageSurface(Image image);  // null for an unknown handle

// PNG encoding of a surface (RGBA, 8 bits per channel).
std::vector<uint8_t> EncodePng(const Surface& surface);
bool SavePng(const Surface& surface, const std::string& path);
bool SaveImage(Image image, const std::string& path);
// Decoding to a surface without making an image; false on any failure.
bool DecodePng(const void* pngBytes, size_t size, Surface& out);

namespace detail {
// Frees every image; called by Shutdown.
void ReleaseAllImages();
}  // namespace detail

}  // namespace tk
