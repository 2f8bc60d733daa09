// GDI's font mapper finds the face, as for any Windows program (its substitutes and the fonts
// the user installed included); GetFontData hands the face file's bytes to FreeType.
#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>

#include "toolkit/font.h"
#include "toolkit/text/face_lookup.h"

namespace tk::detail {

namespace {

// GetFontData reads the whole collection under this table tag ("ttcf", as a little-endian
// number) when the face is part of one, and fails for a single face file.
constexpr DWORD CollectionTable = 0x66637474;
// The shear of a synthetic oblique face: 0.2 in 16.16, as fontconfig asks for.
constexpr FT_Fixed ObliqueShear = 0x3333;

using Bytes = std::vector<unsigned char>;

struct Lookup {
    FT_Library library = nullptr;  // only to read the faces' names and styles
    // The faces found, by the face name and style GDI chose. Their bytes stay while any face
    // made from them may live: FreeType reads them in place.
    std::map<std::string, FaceChoice> faces;
};
Lookup lookup;

std::wstring Wide(const std::string& utf8) {
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string Utf8(const wchar_t* wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string utf8(static_cast<size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// The generic names of fontconfig are no GDI names; these are the faces they stand for there.
std::string GdiFamily(const std::string& family) {
    if (family == "sans-serif" || family == "sans") return "Arial";
    if (family == "serif") return "Times New Roman";
    if (family == "monospace") return "Courier New";
    return family;
}

// The bytes of the face selected into the device context: the collection it is part of, or
// its single file.
std::shared_ptr<const Bytes> ReadFaceFile(HDC dc, bool& collection) {
    DWORD table = CollectionTable;
    DWORD size = GetFontData(dc, table, 0, nullptr, 0);
    collection = size != GDI_ERROR && size != 0;
    if (!collection) {
        table = 0;
        size = GetFontData(dc, table, 0, nullptr, 0);
    }
    if (size == GDI_ERROR || size == 0) return nullptr;
    auto bytes = std::make_shared<Bytes>(size);
    if (GetFontData(dc, table, 0, bytes->data(), size) != size) return nullptr;
    return bytes;
}

// In a collection, the face whose family GDI chose, with the requested style where one has it.
int FaceIndex(const Bytes& bytes, const std::string& family, bool bold, bool italic) {
    FT_Face face = nullptr;
    const auto open = [&](FT_Long index) {
        return FT_New_Memory_Face(lookup.library, bytes.data(), static_cast<FT_Long>(bytes.size()),
                                  index, &face) == 0;
    };
    if (!open(-1)) return 0;
    const FT_Long count = face->num_faces;
    FT_Done_Face(face);
    int best = 0;
    int bestScore = -1;
    for (FT_Long i = 0; i < count; ++i) {
        if (!open(i)) continue;
        const bool sameFamily = face->family_name != nullptr && family == face->family_name;
        const bool isBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        const bool isItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        const int score =
            (sameFamily ? 4 : 0) + (isBold == bold ? 2 : 0) + (isItalic == italic ? 1 : 0);
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
        FT_Done_Face(face);
    }
    return best;
}

// What the face lacks of the request, FreeType adds: emboldening and a slant.
void SynthesizeStyles(FaceChoice& choice, bool bold, bool italic) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(lookup.library, choice.bytes->data(),
                           static_cast<FT_Long>(choice.bytes->size()), choice.index, &face) != 0) {
        return;
    }
    choice.embolden = bold && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    if (italic && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0) {
        choice.slant = {0x10000, ObliqueShear, 0, 0x10000};
    }
    FT_Done_Face(face);
}

}  // namespace

bool StartFaceLookup() {
    if (lookup.library == nullptr && FT_Init_FreeType(&lookup.library) != 0) {
        lookup.library = nullptr;
    }
    return lookup.library != nullptr;
}

void StopFaceLookup() {
    lookup.faces.clear();
    if (lookup.library != nullptr) FT_Done_FreeType(lookup.library);
    lookup.library = nullptr;
}

std::optional<FaceChoice> MatchFace(const std::string& family, unsigned flags) {
    const bool bold = (flags & FontBold) != 0;
    const bool italic = (flags & FontItalic) != 0;
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) return std::nullopt;
    // Only outline faces: FreeType renders them at any size, as the fontconfig lookup's are.
    HFONT font =
        CreateFontW(-16, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? TRUE : FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_SWISS, Wide(GdiFamily(family)).c_str());
    std::optional<FaceChoice> choice;
    if (font != nullptr) {
        HGDIOBJ previous = SelectObject(dc, font);
        wchar_t faceName[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, faceName);
        const std::string chosen = Utf8(faceName);
        const std::string key = chosen + (bold ? ":bold" : "") + (italic ? ":italic" : "");
        if (auto known = lookup.faces.find(key); known != lookup.faces.end()) {
            choice = known->second;
        } else {
            bool collection = false;
            if (auto bytes = ReadFaceFile(dc, collection)) {
                choice.emplace();
                choice->file = "gdi:" + key;
                choice->bytes = bytes;
                choice->index = collection ? FaceIndex(*bytes, chosen, bold, italic) : 0;
                SynthesizeStyles(*choice, bold, italic);
                lookup.faces.emplace(key, *choice);
            }
        }
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    DeleteDC(dc);
    return choice;
}

}  // namespace tk::detail
