// fontconfig finds the face file: it applies the machine's aliases and synthetic styles.
#include <fontconfig/fontconfig.h>

#include <memory>

#include "toolkit/basics.h"
#include "toolkit/font.h"
#include "toolkit/text/face_lookup.h"

namespace tk::detail {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

bool started = false;

}  // namespace

bool StartFaceLookup() {
    // A failed FcInit leaves this false, so the next call tries again; after a success, later
    // calls skip it.
    if (!started) started = FcInit() == FcTrue;
    return started;
}

void StopFaceLookup() {
    // fontconfig keeps its parsed configuration until it is shut down.
    if (started) FcFini();
    // Cleared so that a second stop does not call FcFini again and a later start initialises anew.
    started = false;
}

std::optional<FaceChoice> MatchFace(const std::string& family, unsigned flags) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                        (flags & FontBold) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT,
                        (flags & FontItalic) != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The order matters: the configuration's rules edit the request first, then the defaults fill
    // in only what is still unset. FcFontMatch expects both done.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) return std::nullopt;

    FaceChoice choice;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    // The string belongs to the matched pattern, so it is copied before the pattern is destroyed
    // on return.
    choice.file = reinterpret_cast<const char*>(file);
    // The result goes unchecked because a pattern without an index leaves the 0 already there.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &choice.index);
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch) {
        choice.embolden = embolden == FcTrue;
    }
    FcMatrix* matrix = nullptr;
    // Without a matrix the slant stays the identity.
    if (FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch) {
        // To 16.16 fixed point: a shear of 0.2 gives 0.2 * 65536 = 13107.2, stored as 13107.
        const auto fixed = [](double v) { return static_cast<FT_Fixed>(RoundToInt(v * 0x10000)); };
        choice.slant = {fixed(matrix->xx), fixed(matrix->xy), fixed(matrix->yx), fixed(matrix->yy)};
    }
    return choice;
}

}  // namespace tk::detail
