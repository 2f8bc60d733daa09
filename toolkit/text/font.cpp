// Fonts: the platform's lookup finds the face (face_lookup.h), FreeType renders it at 96 dpi.
#include "toolkit/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "toolkit/text/face_lookup.h"
#include "toolkit/text/font_face.h"
#include "toolkit/text/text_layout.h"

namespace tk {

namespace detail {

FontFace::FontFace(FT_FaceRec_* face, bool embolden, std::shared_ptr<const void> bytes)
    : face_(face),
      bytes_(std::move(bytes)),
      // Scalable faces report these already rounded outwards to whole pixels.
      ascent_(static_cast<int>((face->size->metrics.ascender + 63) / 64)),
      descent_(static_cast<int>((-face->size->metrics.descender + 63) / 64)),
      glyphs_(face, embolden) {}

FontFace::~FontFace() {
    FT_Done_Face(face_);
}

}  // namespace detail

namespace {

using detail::FontFace;

constexpr int Dpi = 96;

using detail::FaceChoice;

auto FaceKey(const FaceChoice& choice, int points, int dpi) {
    return std::make_tuple(choice.file, choice.index, points, dpi, choice.embolden, choice.slant.xx,
                           choice.slant.xy, choice.slant.yx, choice.slant.yy);
}

// What a face was opened from, so that it can be opened again for a device scale.
struct FaceOrigin {
    FaceChoice choice;
    int points = 0;
};

// The toolkit's font registry: one FreeType library, faces shared by size and style, and the
// handles given out (counting up from 1, never reused).
struct FontRegistry {
    FT_Library library = nullptr;
    bool lookupStarted = false;
    std::map<decltype(FaceKey(FaceChoice{}, 0, 0)), std::weak_ptr<FontFace>> faces;
    std::unordered_map<Font, std::shared_ptr<FontFace>> fonts;
    // Of every face opened, by address: a face made later at the same address replaces it.
    std::unordered_map<const FontFace*, FaceOrigin> origins;
    // Faces at device sizes stay while the toolkit runs: a few per font and scale.
    std::map<decltype(FaceKey(FaceChoice{}, 0, 0)), std::shared_ptr<FontFace>> deviceFaces;
    Font lastHandle = 0;
    Font defaultFont = 0;

    ~FontRegistry() { release(); }

    void release() {
        fonts.clear();
        faces.clear();
        origins.clear();
        deviceFaces.clear();
        defaultFont = 0;
        if (library != nullptr) FT_Done_FreeType(library);
        library = nullptr;
    }
};

FontRegistry& Registry() {
    static FontRegistry registry;
    return registry;
}

bool StartLibraries(FontRegistry& registry) {
    if (!registry.lookupStarted) registry.lookupStarted = detail::StartFaceLookup();
    if (registry.library == nullptr && FT_Init_FreeType(&registry.library) != 0) {
        registry.library = nullptr;
    }
    return registry.lookupStarted && registry.library != nullptr;
}

std::shared_ptr<FontFace> OpenFace(FontRegistry& registry, const FaceChoice& choice, int points,
                                   int dpi = Dpi) {
    const auto key = FaceKey(choice, points, dpi);
    if (auto shared = registry.faces[key].lock()) return shared;
    FT_Face face = nullptr;
    const int opened =
        choice.bytes
            ? FT_New_Memory_Face(registry.library, choice.bytes->data(),
                                 static_cast<FT_Long>(choice.bytes->size()), choice.index, &face)
            : FT_New_Face(registry.library, choice.file.c_str(), choice.index, &face);
    if (opened != 0) return nullptr;
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(points) * 64, dpi, dpi) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Matrix slant = choice.slant;
    FT_Set_Transform(face, &slant, nullptr);
    auto shared = std::make_shared<FontFace>(face, choice.embolden, choice.bytes);
    registry.faces[key] = shared;
    registry.origins[shared.get()] = FaceOrigin{choice, points};
    return shared;
}

std::shared_ptr<FontFace> FindFace(FontRegistry& registry, const std::string& family, int points,
                                   unsigned flags) {
    if (auto choice = detail::MatchFace(family, flags)) {
        if (auto face = OpenFace(registry, *choice, points)) return face;
    }
    // A family that matches only an unusable face (a bitmap font, a broken file) falls back
    // to the default sans face.
    if (auto choice = detail::MatchFace("sans-serif", flags))
        return OpenFace(registry, *choice, points);
    return nullptr;
}

}  // namespace

Font LoadFont(std::string_view family, int points, unsigned flags) {
    if (points < 1 || points > MaxFontPoints) return 0;
    FontRegistry& registry = Registry();
    if (!StartLibraries(registry)) return 0;
    std::shared_ptr<FontFace> face = FindFace(registry, std::string(family), points, flags);
    if (!face) return 0;
    const Font handle = ++registry.lastHandle;
    registry.fonts.emplace(handle, std::move(face));
    return handle;
}

void FreeFont(Font font) {
    Registry().fonts.erase(font);
}

bool IsFont(Font font) {
    return Registry().fonts.count(font) != 0;
}

Font DefaultFont() {
    FontRegistry& registry = Registry();
    if (!IsFont(registry.defaultFont)) registry.defaultFont = LoadFont("sans-serif", 9);
    return registry.defaultFont;
}

int TextWidth(Font font, std::string_view utf8) {
    FontFace* face = detail::FindFontFace(font);
    return face != nullptr ? detail::TextAdvance(*face, utf8) : 0;
}

int TextHeight(Font font, std::string_view) {
    FontFace* face = detail::FindFontFace(font);
    return face != nullptr ? face->height() : 0;
}

namespace detail {

FontFace* FindFontFace(Font font) {
    const auto& fonts = Registry().fonts;
    auto it = fonts.find(font);
    if (it == fonts.end()) it = fonts.find(DefaultFont());
    return it == fonts.end() ? nullptr : it->second.get();
}

FontFace* FindDeviceFontFace(Font font, double scale) {
    FontFace* face = FindFontFace(font);
    if (face == nullptr || scale == 1.0) return face;
    FontRegistry& registry = Registry();
    const auto origin = registry.origins.find(face);
    if (origin == registry.origins.end()) return face;
    const int dpi = RoundToInt(Dpi * scale);
    const FaceChoice& choice = origin->second.choice;
    const auto key = FaceKey(choice, origin->second.points, dpi);
    std::shared_ptr<FontFace>& kept = registry.deviceFaces[key];
    if (!kept) kept = OpenFace(registry, choice, origin->second.points, dpi);
    return kept ? kept.get() : face;
}

void ReleaseAllFonts() {
    FontRegistry& registry = Registry();
    registry.release();
    // LoadFont starts the lookup again when needed.
    if (registry.lookupStarted) detail::StopFaceLookup();
    registry.lookupStarted = false;
}

}  // namespace detail

}  // namespace tk
