// kiv_e2e_probe: reads screenshots for the end-to-end checks.
//
//   kiv_e2e_probe pixel FILE X Y                      prints "R G B"
//   kiv_e2e_probe count FILE X Y W H RRGGBB TOL       pixels within TOL of the colour
//   kiv_e2e_probe differ FILE1 FILE2 X Y W H TOL      pixels that differ by more than TOL
//   kiv_e2e_probe find-text FILE X Y W H FONT PT TEXT [RRGGBB]
//       finds TEXT, drawn in black on white (or the given background) in FONT ("default": the
//       toolkit's default font) at PT points, inside the area; prints the top-left corner "X Y"
//       of the first match, or exits with 1 when there is none.
//
// Areas are clipped to the picture. Exit code 2 on bad arguments or an unreadable file.
#include <png.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/app.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

struct Area {
    int x, y, width, height;
};

std::optional<Picture> ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    return picture;
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Area Clip(const Picture& picture, Area area) {
    const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
    const int x1 = std::min(picture.width, area.x + area.width);
    const int y1 = std::min(picture.height, area.y + area.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

template <typename Visit>
void ForEach(const Area& area, Visit visit) {
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x)
            visit(x, y);
    }
}

Rgb ParseColour(const std::string& hex) {
    const unsigned long value = std::stoul(hex, nullptr, 16);
    return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>(value & 0xFF)};
}

// The pixels of a text drawn in black on white that are not white: offset and colour.
struct GlyphPixel {
    int dx, dy;
    Rgb colour;
};

std::vector<GlyphPixel> RenderText(const std::string& family, int points, const std::string& text,
                                   Rgb background) {
    std::vector<GlyphPixel> mask;
    if (!tk::Init(tk::BackendKind::Headless)) return mask;
    const tk::Font font = family == "default" ? tk::DefaultFont() : tk::LoadFont(family, points);
    const int width = tk::TextWidth(font, text), height = tk::TextHeight(font, text);
    const tk::Image image = tk::CreateImage(width, height);
    {
        tk::Painter p(tk::ImageOutput(image));
        p.box(0, 0, width, height, tk::Rgba(background.r, background.g, background.b, 255));
        p.setMode(tk::DrawTransparent | tk::DrawAlphaBlend);
        p.setFont(font);
        p.text(0, 0, text, tk::Rgba(0, 0, 0, 255));
    }
    const tk::SurfacePtr surface = tk::ImageSurface(image);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const tk::Colour c = surface->at(x, y);
            const Rgb rgb{static_cast<int>(tk::Red(c)), static_cast<int>(tk::Green(c)),
                          static_cast<int>(tk::Blue(c))};
            if (!Near(rgb, background, 8)) mask.push_back({x, y, rgb});
        }
    }
    tk::Shutdown();
    return mask;
}

// Every glyph pixel must be found within this much of its colour: the same rasteriser draws both
// sides, so only the background may shift the antialiased edges a little.
constexpr int kTextTolerance = 60;

bool MatchesAt(const Picture& picture, const std::vector<GlyphPixel>& mask, int x, int y) {
    for (const GlyphPixel& g : mask) {
        const int px = x + g.dx, py = y + g.dy;
        if (!picture.contains(px, py) || !Near(picture.at(px, py), g.colour, kTextTolerance))
            return false;
    }
    return true;
}

int FindText(const Picture& picture, const Area& area, const std::string& family, int points,
             const std::string& text, Rgb background) {
    const std::vector<GlyphPixel> mask = RenderText(family, points, text, background);
    if (mask.empty()) return 2;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (MatchesAt(picture, mask, x, y)) {
                std::cout << x << " " << y << "\n";
                return 0;
            }
        }
    }
    return 1;
}

int Usage() {
    std::cerr << "usage: kiv_e2e_probe pixel|count|differ|find-text ...\n";
    return 2;
}

Area AreaFrom(char** argv) {
    return {std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])};
}

int Run(int argc, char** argv) {
    const std::string command = argv[1];
    const std::optional<Picture> picture = ReadPng(argv[2]);
    if (!picture) {
        std::cerr << "kiv_e2e_probe: cannot read " << argv[2] << "\n";
        return 2;
    }
    if (command == "pixel" && argc == 5) {
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        if (!picture->contains(x, y)) return 2;
        const Rgb c = picture->at(x, y);
        std::cout << c.r << " " << c.g << " " << c.b << "\n";
        return 0;
    }
    if (command == "count" && argc == 9) {
        const Rgb colour = ParseColour(argv[7]);
        const int tolerance = std::atoi(argv[8]);
        long count = 0;
        ForEach(Clip(*picture, AreaFrom(argv + 3)),
                [&](int x, int y) { count += Near(picture->at(x, y), colour, tolerance); });
        std::cout << count << "\n";
        return 0;
    }
    if (command == "differ" && argc == 9) {
        const std::optional<Picture> other = ReadPng(argv[3]);
        if (!other) return 2;
        const int tolerance = std::atoi(argv[8]);
        long count = 0;
        ForEach(Clip(*picture, AreaFrom(argv + 4)), [&](int x, int y) {
            count += !other->contains(x, y) || !Near(picture->at(x, y), other->at(x, y), tolerance);
        });
        std::cout << count << "\n";
        return 0;
    }
    if (command == "find-text" && (argc == 10 || argc == 11)) {
        const Rgb background = argc == 11 ? ParseColour(argv[10]) : Rgb{255, 255, 255};
        return FindText(*picture, Clip(*picture, AreaFrom(argv + 3)), argv[7], std::atoi(argv[8]),
                        argv[9], background);
    }
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The scripts read the answers as lines ending in \n, as on Linux, not \r\n.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (argc < 3) return Usage();
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "kiv_e2e_probe: " << error.what() << "\n";
        return 2;
    }
}
