#include "toolkit/image.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <unordered_map>

#include "toolkit/draw/device_scale.h"
#include "toolkit/draw/image_drawings.h"
#include "toolkit/draw/png_codec.h"
#include "toolkit/scale.h"

namespace tk {

namespace {

// An image's drawings at other scales, by scale.
using Drawings = std::map<double, SurfacePtr>;

// The toolkit's image registry. Handles count up from 1 and are never handed out twice.
struct ImageRegistry {
    std::unordered_map<Image, SurfacePtr> images;
    std::unordered_map<Image, Drawings> drawings;  // only images that have some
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

namespace {

// The area [x0, x1) x [y0, y1) of a surface as a new one; outside the source transparent.
SurfacePtr Cut(const Surface& from, int64_t x, int64_t y, int64_t right, int64_t bottom) {
    if (!WithinLimits(right - x, bottom - y)) return nullptr;
    SurfacePtr cut = NewSurface(static_cast<int>(right - x), static_cast<int>(bottom - y));
    if (!cut) return nullptr;
    // Only the part of the area that lies on the source is copied; the rest stays transparent.
    const int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(right, from.width);
    const int64_t y0 = std::max<int64_t>(y, 0), y1 = std::min<int64_t>(bottom, from.height);
    for (int64_t sy = y0; x0 < x1 && sy < y1; ++sy) {
        const Colour* in = from.row(static_cast<int>(sy)) + x0;
        std::copy(in, in + (x1 - x0), &cut->at(static_cast<int>(x0 - x), static_cast<int>(sy - y)));
    }
    return cut;
}

const Drawings* DrawingsOf(Image image) {
    const auto& all = Registry().drawings;
    const auto it = all.find(image);
    return it == all.end() ? nullptr : &it->second;
}

}  // namespace

Image GrabImage(Image source, int x, int y, int width, int height) {
    const SurfacePtr from = ImageSurface(source);
    if (!from || !WithinLimits(width, height)) return 0;
    const int64_t right = int64_t{x} + width, bottom = int64_t{y} + height;
    SurfacePtr cut = Cut(*from, x, y, right, bottom);
    if (!cut) return 0;
    Drawings cuts;
    if (const Drawings* drawings = DrawingsOf(source)) {
        for (const auto& [factor, drawing] : *drawings) {
            const double scale = factor;  // a lambda cannot capture a structured binding in C++20
            const auto edge = [scale](int64_t v) { return detail::DeviceEdge(v, scale); };
            SurfacePtr part = Cut(*drawing, edge(x), edge(y), edge(right), edge(bottom));
            if (!part) return 0;
            cuts.emplace(scale, std::move(part));
        }
    }
    const Image image = Register(std::move(cut));
    if (!cuts.empty()) Registry().drawings.emplace(image, std::move(cuts));
    return image;
}

bool AddImageScale(Image image, double scale, Image drawing) {
    const SurfacePtr base = ImageSurface(image);
    const SurfacePtr picture = ImageSurface(drawing);
    if (!base || !picture || image == drawing || scale == 1.0 || !IsAllowedScale(scale) ||
        DrawingsOf(drawing) != nullptr) {
        return false;
    }
    if (picture->width != detail::DeviceEdge(base->width, scale) ||
        picture->height != detail::DeviceEdge(base->height, scale)) {
        return false;
    }
    ImageRegistry& registry = Registry();
    registry.drawings[image][scale] = picture;
    registry.images.erase(drawing);
    return true;
}

void FreeImage(Image image) {
    Registry().images.erase(image);
    Registry().drawings.erase(image);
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
    Registry().drawings.clear();
}

SurfacePtr ImageDrawingAt(Image image, double scale) {
    const Drawings* drawings = DrawingsOf(image);
    if (!drawings) return nullptr;
    const auto it = drawings->find(scale);
    return it == drawings->end() ? nullptr : it->second;
}

SurfacePtr ImageDrawingFor(Image image, int64_t width, int64_t height) {
    SurfacePtr chosen = ImageSurface(image);
    const Drawings* drawings = DrawingsOf(image);
    if (!chosen || !drawings) return chosen;
    // The smallest picture that reaches the area's size along one axis at least: shrinking a
    // larger drawing keeps it sharp, enlarging a smaller one blurs it. One axis is enough, so
    // that a slice stretched along the other (a skin's track, a header's background) takes the
    // drawing of its scale across. Without one, the largest comes closest.
    const auto reaches = [&](const Surface& s) { return s.width >= width || s.height >= height; };
    if (reaches(*chosen)) return chosen;
    for (const auto& [scale, drawing] : *drawings) {
        chosen = drawing;
        if (reaches(*drawing)) break;
    }
    return chosen;
}

}  // namespace detail

}  // namespace tk
