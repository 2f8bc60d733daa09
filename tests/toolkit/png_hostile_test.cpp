// A PNG file that claims a picture far larger than its data could ever inflate to: decoding gives
// nothing, and sets no memory aside for the claimed picture first.
#include <gtest/gtest.h>
#include <png.h>
#ifdef _WIN32
#include <windows.h>
// windows.h first: psapi.h uses its types.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/toolkit/png_test_files.h"
#include "toolkit/image.h"

namespace {

// The process's peak resident memory so far. ctest runs every test in a process of its own, so
// the peak before a decode is small and a decode that touches a big buffer shows.
int64_t PeakKilobytes() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<int64_t>(counters.PeakWorkingSetSize / 1024);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#endif
}

// A valid 6 x 4 picture whose header then claims the largest picture allowed.
std::vector<uint8_t> ClaimsTheLargestPicture(bool interlaced) {
    drawing_test::PngPicture picture;
    picture.width = 6;
    picture.height = 4;
    picture.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    picture.interlaced = interlaced;
    for (int y = 0; y < picture.height; ++y)
        picture.rows.push_back(std::vector<uint8_t>(24, static_cast<uint8_t>(y)));
    std::vector<uint8_t> png = drawing_test::WritePng(picture);
    drawing_test::SetHeaderSize(png, 8192, 8192);
    return png;
}

struct ClaimCase {
    const char* name;
    bool interlaced;
    bool fromFile;
};

class PngClaims : public ::testing::TestWithParam<ClaimCase> {};

// An interlaced picture used to get its whole buffer (256 MB here) before the first row was read.
TEST_P(PngClaims, ATinyFileClaimingAHugePictureSetsNoMemoryAside) {
    const ClaimCase& c = GetParam();
    const std::vector<uint8_t> png = ClaimsTheLargestPicture(c.interlaced);
    const std::string path = std::string(c.name) + ".png";
    if (c.fromFile) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    const int64_t before = PeakKilobytes();
    const tk::Image image =
        c.fromFile ? tk::LoadImage(path) : tk::CatchImage(png.data(), png.size());
    EXPECT_EQ(image, 0);
    EXPECT_LT(PeakKilobytes() - before, 32 * 1024) << "kilobytes more at the peak";
}

INSTANTIATE_TEST_SUITE_P(Cases, PngClaims,
                         ::testing::Values(ClaimCase{"interlaced_in_memory", true, false},
                                           ClaimCase{"interlaced_file", true, true},
                                           ClaimCase{"plain_in_memory", false, false},
                                           ClaimCase{"plain_file", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// A picture whose data does inflate to its size is decoded as before, at the limit too.
TEST(PngClaims, PicturesWhoseDataFitsStillDecode) {
    const std::vector<uint8_t> zeros = drawing_test::ZeroGreyPng(tk::MaxImageSide, 64);
    const tk::Image image = tk::CatchImage(zeros.data(), zeros.size());
    ASSERT_NE(image, 0);
    EXPECT_EQ(tk::ImageWidth(image), tk::MaxImageSide);
    tk::FreeImage(image);
}

}  // namespace
