// Finding the face file behind a family name: fontconfig on Linux (face_lookup_fontconfig.cpp),
// GDI's font mapper on Windows (face_lookup_gdi.cpp). FreeType renders either way, so text
// looks the same wherever the same face is found. User-interface thread only.
#pragma once

#include <freetype/fttypes.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tk::detail {

// A face as the platform chose it: a file, or the file's bytes when the platform hands those
// out instead of a path, with the synthetic styles it asks for.
struct FaceChoice {
    std::string file;  // a path, or a name that tells the bytes apart from other faces
    std::shared_ptr<const std::vector<unsigned char>> bytes;  // null: read `file`
    int index = 0;
    bool embolden = false;
    FT_Matrix slant{0x10000, 0, 0, 0x10000};  // identity in 16.16
};

// Starts the lookup once (again after StopFaceLookup); false when it cannot work.
bool StartFaceLookup();
void StopFaceLookup();

// The face for the family (aliases applied, so "Arial" finds a metric-compatible face and an
// unknown family the default sans face) in the weight and slant of FontBold / FontItalic.
std::optional<FaceChoice> MatchFace(const std::string& family, unsigned flags);

}  // namespace tk::detail
