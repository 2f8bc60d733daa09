// Fonts: fontconfig finds the face file, FreeType renders it at 96 dpi.
#include "toolkit/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "toolkit/text/font_face.h"
#include "toolkit/text/text_layout.h"

namespace tk {

namespace detail {

FontFace::FontFace(FT_FaceRec_* face, bool embolden)
    : face_(face),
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

// A face file as fontconfig chose it, with the synthetic styles it asks for.
struct FaceChoice {
    std::string file;
    int index = 0;
    bool embolden = false;
    FT_Matrix slant{0x10000, 0, 0, 0x10000};  // identity in 16.16

    auto key(int points) const {
        return std::make_tuple(file, index, points, embolden, slant.xx, slant.xy, slant.yx,
                               slant.yy);
    }
};

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The toolkit's font registry: one FreeType library, faces shared by size and style, and the
// handles given out (counting up from 1, never reused).
struct FontRegistry {
    FT_Library library = nullptr;
    bool fontconfigStarted = false;
    using FaceKey = decltype(FaceChoice{}.key(0));
    std::map<FaceKey, std::weak_ptr<FontFace>> faces;
    std::unordered_map<Font, std::shared_ptr<FontFace>> fonts;
    Font lastHandle = 0;
    Font defaultFont = 0;

    ~FontRegistry() { release(); }

    void release() {
        fonts.clear();
        faces.clear();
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
    if (!registry.fontconfigStarted) registry.fontconfigStarted = FcInit() == FcTrue;
    if (registry.library == nullptr && FT_Init_FreeType(&registry.library) != 0) {
        registry.library = nullptr;
    }
    return registry.fontconfigStarted && registry.library != nullptr;
}

// FcFontMatch applies the configuration's aliases, so "Arial" finds a metric-compatible face
// and an unknown family the default sans face.
std::optional<FaceChoice> MatchFace(const std::string& family, unsigned flags) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                        (flags & FontBold) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT,
                        (flags & FontItalic) != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) return std::nullopt;

    FaceChoice choice;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    choice.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &choice.index);
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch) {
        choice.embolden = embolden == FcTrue;
    }
    FcMatrix* matrix = nullptr;
    if (FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch) {
        const auto fixed = [](double v) { return static_cast<FT_Fixed>(RoundToInt(v * 0x10000)); };
        choice.slant = {fixed(matrix->xx), fixed(matrix->xy), fixed(matrix->yx), fixed(matrix->yy)};
    }
    return choice;
}

std::shared_ptr<FontFace> OpenFace(FontRegistry& registry, const FaceChoice& choice, int points) {
    const auto key = choice.key(points);
    if (auto shared = registry.faces[key].lock()) return shared;
    FT_Face face = nullptr;
    if (FT_New_Face(registry.library, choice.file.c_str(), choice.index, &face) != 0) {
        return nullptr;
    }
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(points) * 64, Dpi, Dpi) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Matrix slant = choice.slant;
    FT_Set_Transform(face, &slant, nullptr);
    auto shared = std::make_shared<FontFace>(face, choice.embolden);
    registry.faces[key] = shared;
    return shared;
}

std::shared_ptr<FontFace> FindFace(FontRegistry& registry, const std::string& family, int points,
                                   unsigned flags) {
    if (auto choice = MatchFace(family, flags)) {
        if (auto face = OpenFace(registry, *choice, points)) return face;
    }
    // A family that matches only an unusable face (a bitmap font, a broken file) falls back
    // to the default sans face.
    if (auto choice = MatchFace("sans-serif", flags)) return OpenFace(registry, *choice, points);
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

void ReleaseAllFonts() {
    FontRegistry& registry = Registry();
    registry.release();
    // fontconfig keeps its parsed configuration until it is shut down; LoadFont starts it
    // again when needed.
    if (registry.fontconfigStarted) FcFini();
    registry.fontconfigStarted = false;
}

}  // namespace detail

}  // namespace tk
