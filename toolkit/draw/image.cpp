#include "toolkit/image.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <unordered_map>

#include "toolkit/draw/png_codec.h"

namespace tk {

namespace {

// The toolkit's image registry. Handles count up from 1 and are never handed out twice.
struct ImageRegistry {
    std::unordered_map<Image, SurfacePtr> images;
    Image lastHandle = 0;
};

ImageRegistry& Registry() {
    static ImageRegistry registry;
    return registry;
}

Image Register(SurfacePtr surface) {
    ImageRegistry& registry = Registry();
    const Image handle = ++registry.lastHandle;
    registry.images.emplace(handle, std::move(surface));
    return handle;
}

bool WithinLimits(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide &&
           width * height <= MaxImagePixels;
}

// A new translucent surface, or null when memory runs out.
SurfacePtr NewSurface(int width, int height) {
    try {
        return std::make_shared<Surface>(width, height, Colour{0}, false);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Image RegisterDecoded(bool decoded, Surface&& surface) {
    if (!decoded) return 0;
    try {
        return Register(std::make_shared<Surface>(std::move(surface)));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

}  // namespace

Image CatchImage(const void* pngBytes, size_t size) {
    Surface surface;
    const bool decoded = DecodePng(pngBytes, size, surface);
    return RegisterDecoded(decoded, std::move(surface));
}

Image LoadImage(std::string_view path) {
    const std::string name(path);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return 0;
    Surface surface;
    const bool decoded = detail::DecodePngFile(file.get(), surface);
    return RegisterDecoded(decoded, std::move(surface));
}

Image CreateImage(int width, int height) {
    if (!WithinLimits(width, height)) return 0;
    SurfacePtr surface = NewSurface(width, height);
    return surface ? Register(std::move(surface)) : 0;
}

Image GrabImage(Image source, int x, int y, int width, int height) {
    const SurfacePtr from = ImageSurface(source);
    if (!from || !WithinLimits(width, height)) return 0;
    SurfacePtr cut = NewSurface(width, height);
    if (!cut) return 0;
    // Only the part of the area that lies on the source is copied; the rest stays transparent.
    const int64_t x0 = std::max<int64_t>(x, 0),
                  x1 = std::min<int64_t>(int64_t{x} + width, from->width);
    const int64_t y0 = std::max<int64_t>(y, 0),
                  y1 = std::min<int64_t>(int64_t{y} + height, from->height);
    for (int64_t sy = y0; x0 < x1 && sy < y1; ++sy) {
        const Colour* in = &from->at(static_cast<int>(x0), static_cast<int>(sy));
        std::copy(in, in + (x1 - x0), &cut->at(static_cast<int>(x0 - x), static_cast<int>(sy - y)));
    }
    return Register(std::move(cut));
}

void FreeImage(Image image) {
    Registry().images.erase(image);
}

bool IsImage(Image image) {
    return Registry().images.count(image) != 0;
}

int ImageWidth(Image image) {
    const SurfacePtr surface = ImageSurface(image);
    return surface ? surface->width : 0;
}

int ImageHeight(Image image) {
    const SurfacePtr surface = ImageSurface(image);
    return surface ? surface->height : 0;
}

SurfacePtr ImageSurface(Image image) {
    const auto& images = Registry().images;
    const auto it = images.find(image);
    return it == images.end() ? nullptr : it->second;
}

Output ImageOutput(Image image) {
    return Output{ImageSurface(image)};
}

bool SaveImage(Image image, const std::string& path) {
    const SurfacePtr surface = ImageSurface(image);
    return surface && SavePng(*surface, path);
}

namespace detail {

void ReleaseAllImages() {
    Registry().images.clear();
}

}  // namespace detail

}  // namespace tk
