// PNG decoding of every colour type and depth, encoding, and damaged or hostile files.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/toolkit/png_test_files.h"
#include "toolkit/image.h"

namespace {

using drawing_test::PngPicture;
using drawing_test::WritePng;
using tk::Colour;
using tk::Rgba;

// Packs samples of `depth` bits into bytes, most significant first; 16-bit samples big-endian.
std::vector<uint8_t> Pack(const std::vector<unsigned>& samples, int depth) {
    // Each call packs one picture row, so a row starts on a byte boundary and spare bits at its
    // end stay zero. Samples must fit in `depth` bits, because larger ones would spill into their
    // neighbours below 8 bits.
    std::vector<uint8_t> bytes;
    if (depth == 16) {
        for (unsigned s : samples)
            bytes.insert(bytes.end(), {uint8_t(s >> 8), uint8_t(s)});
        return bytes;
    }
    if (depth == 8) return std::vector<uint8_t>(samples.begin(), samples.end());
    // The byte count is rounded up: five 2-bit samples take (10 + 7) / 8 = 2 bytes. Samples 0, 1,
    // 2, 3 land at shifts 6, 4, 2 and 0 and make 0x1B, and the fifth opens the second byte. The
    // bytes must start at zero since samples are ORed in.
    bytes.assign((samples.size() * depth + 7) / 8, 0);
    for (size_t i = 0; i < samples.size(); ++i) {
        const size_t bit = i * depth;
        bytes[bit / 8] |= static_cast<uint8_t>(samples[i] << (8 - depth - bit % 8));
    }
    return bytes;
}

// A case: a picture of w x h pixels given as per-pixel samples (1 to 4 per pixel) and the RGBA
// words that decoding must give for them.
struct DecodeCase {
    std::string name;
    PngPicture picture;
    // Row by row from the top left, the order in which the decoded surface's pixels are compared.
    std::vector<Colour> expected;
};

// Dividing by 257 maps 0..65535 onto 0..255 exactly at both ends, since 255 * 257 = 65535.
// Rounding matters: 1000 / 257 is 3.89 and gives 4, where taking just the high byte would give 3.
unsigned To8(unsigned sample16) {
    return static_cast<unsigned>(std::lround(sample16 / 257.0));
}

// Calls samplesAt once for each pixel and uses the result twice: packed into the picture's row and
// turned by toColour into the expected word, so input and expectation can't drift apart. The
// palette and transparency stay empty; a caller that needs them sets them on the returned case
// before it is written.
DecodeCase MakeCase(std::string name, int colourType, int depth, bool interlaced, int width,
                    int height, int channels,
                    const std::function<std::vector<unsigned>(int, int)>& samplesAt,
                    const std::function<Colour(const std::vector<unsigned>&)>& toColour) {
    DecodeCase c{std::move(name), {}, {}};
    c.picture.width = width;
    c.picture.height = height;
    c.picture.colourType = colourType;
    c.picture.bitDepth = depth;
    c.picture.interlaced = interlaced;
    for (int y = 0; y < height; ++y) {
        std::vector<unsigned> row;
        for (int x = 0; x < width; ++x) {
            const std::vector<unsigned> samples = samplesAt(x, y);
            // A wrong sample count would shift the rest of the row. EXPECT is used because ASSERT
            // can't be used in a function that returns a value.
            EXPECT_EQ(static_cast<int>(samples.size()), channels);
            row.insert(row.end(), samples.begin(), samples.end());
            c.expected.push_back(toColour(samples));
        }
        c.picture.rows.push_back(Pack(row, depth));
    }
    return c;
}

std::vector<DecodeCase> DecodeCases() {
    std::vector<DecodeCase> cases;
    const std::vector<uint8_t> palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    const std::vector<uint8_t> paletteAlpha = {0, 128, 255};  // the fourth entry is opaque
    // The index stays in 0..3, which fits the smallest depth used with it, 2 bits, and the four
    // palette entries.
    const auto index = [](int x, int y) { return std::vector<unsigned>{unsigned(x + y) % 4}; };
    // withAlpha is captured by value because it ends when the outer lambda returns, while the
    // palettes are captured by reference and live until DecodeCases returns. Index 1 with alpha
    // gives (0, 255, 0, 128); index 3 lies past the three alpha entries and gives (10, 20, 30,
    // 255).
    const auto fromPalette = [&](bool withAlpha) {
        return [&, withAlpha](const std::vector<unsigned>& s) {
            const unsigned i = s[0];
            const unsigned a = withAlpha && i < paletteAlpha.size() ? paletteAlpha[i] : 255;
            return Rgba(palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], a);
        };
    };
    for (const int depth : {2, 4, 8}) {
        cases.push_back(MakeCase("palette " + std::to_string(depth) + "-bit with tRNS",
                                 PNG_COLOR_TYPE_PALETTE, depth, false, 5, 3, 1, index,
                                 fromPalette(true)));
        cases.back().picture.palette = palette;
        cases.back().picture.transparency = paletteAlpha;
    }
    // Nine pixels a side reach past the 8 x 8 interlace tile, so the passes also have to place
    // pixels in a second, partial tile.
    cases.push_back(MakeCase("palette interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, 9, 9, 1, index,
                             fromPalette(false)));
    cases.back().picture.palette = palette;

    const auto greyOf = [](unsigned v) { return Rgba(v, v, v, 255); };
    // Eleven 1-bit pixels need two bytes a row, which leaves five padding bits that must not turn
    // into pixels. A sample of 1 must widen to 255, not stay 1.
    cases.push_back(MakeCase(
        "grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, false, 11, 2, 1,
        [](int x, int y) { return std::vector<unsigned>{unsigned(x * 3 + y) % 2}; },
        [&](const std::vector<unsigned>& s) { return greyOf(s[0] * 255); }));
    cases.push_back(MakeCase(
        "grey 8-bit", PNG_COLOR_TYPE_GRAY, 8, false, 4, 3, 1,
        [](int x, int y) { return std::vector<unsigned>{unsigned(x * 60 + y * 7)}; },
        [&](const std::vector<unsigned>& s) { return greyOf(s[0]); }));
    // Both ends of the range, an exact multiple (25700 = 100 * 257) and values that need rounding,
    // such as 40000, which becomes 156.
    const unsigned grey16[] = {0, 65535, 25700, 1000, 40000, 12345};
    cases.push_back(MakeCase(
        "grey 16-bit", PNG_COLOR_TYPE_GRAY, 16, false, 3, 2, 1,
        [&](int x, int y) { return std::vector<unsigned>{grey16[y * 3 + x]}; },
        [&](const std::vector<unsigned>& s) { return greyOf(To8(s[0])); }));
    cases.push_back(MakeCase(
        "grey with tRNS", PNG_COLOR_TYPE_GRAY, 8, false, 4, 2, 1,
        [](int x, int y) { return std::vector<unsigned>{unsigned(x + y) % 2 ? 50u : 200u}; },
        [&](const std::vector<unsigned>& s) {
            return s[0] == 50 ? Rgba(50, 50, 50, 0) : greyOf(200);
        }));
    // One transparent grey as a big-endian 16-bit sample, even though the picture has 8-bit depth.
    // Pixels of 50 get alpha 0 but keep their grey; those of 200 stay opaque.
    cases.back().picture.transparency = {0, 50};
    cases.push_back(MakeCase(
        "grey and alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 3, 3, 2,
        [](int x, int y) {
            return std::vector<unsigned>{unsigned(x * 100), unsigned(y * 127)};
        },
        [](const std::vector<unsigned>& s) { return Rgba(s[0], s[0], s[0], s[1]); }));
    cases.push_back(MakeCase(
        "grey and alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, 2, 2, 2,
        [](int x, int y) {
            return std::vector<unsigned>{unsigned(x * 30000), unsigned(y * 65535)};
        },
        [](const std::vector<unsigned>& s) {
            return Rgba(To8(s[0]), To8(s[0]), To8(s[0]), To8(s[1]));
        }));
    cases.push_back(MakeCase(
        "RGB 8-bit", PNG_COLOR_TYPE_RGB, 8, false, 3, 2, 3,
        [](int x, int y) {
            return std::vector<unsigned>{unsigned(x * 80), unsigned(y * 90), 7};
        },
        [](const std::vector<unsigned>& s) { return Rgba(s[0], s[1], s[2], 255); }));
    cases.push_back(MakeCase(
        "RGB with tRNS", PNG_COLOR_TYPE_RGB, 8, false, 3, 1, 3,
        [](int x, int) {
            return std::vector<unsigned>{unsigned(x), 2, 3};
        },
        [](const std::vector<unsigned>& s) { return Rgba(s[0], 2, 3, s[0] == 1 ? 0 : 255); }));
    // The transparent colour (1, 2, 3) as three big-endian 16-bit samples. The three pixels differ
    // in red alone, so just the middle one may become transparent.
    cases.back().picture.transparency = {0, 1, 0, 2, 0, 3};
    cases.push_back(MakeCase(
        "RGB 16-bit", PNG_COLOR_TYPE_RGB, 16, false, 3, 2, 3,
        [&](int x, int y) {
            return std::vector<unsigned>{grey16[y * 3 + x], grey16[(y * 3 + x + 1) % 6], 65535};
        },
        [](const std::vector<unsigned>& s) { return Rgba(To8(s[0]), To8(s[1]), To8(s[2]), 255); }));
    cases.push_back(MakeCase(
        "RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, 2, 2, 4,
        [&](int x, int y) {
            // With x and y below 2 the indexes stay within the six values. Pixel (0, 0) has alpha
            // 0 yet must keep green 100 and blue 156, which shows that colour is not multiplied by
            // alpha.
            return std::vector<unsigned>{grey16[x], grey16[y + 2], grey16[x + 4],
                                         grey16[y * 2 + x]};
        },
        [](const std::vector<unsigned>& s) {
            return Rgba(To8(s[0]), To8(s[1]), To8(s[2]), To8(s[3]));
        }));
    // Alpha is zero along the whole first row and column, where red, green and blue still vary and
    // must survive.
    cases.push_back(MakeCase(
        "RGBA interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, 9, 7, 4,
        [](int x, int y) {
            return std::vector<unsigned>{unsigned(x * 28), unsigned(y * 36), unsigned(x ^ y),
                                         unsigned(x * y * 4)};
        },
        [](const std::vector<unsigned>& s) { return Rgba(s[0], s[1], s[2], s[3]); }));
    return cases;
}

// Each case is decoded twice from the same bytes: straight into a surface, where every pixel is
// compared, and through an image handle, where the width is checked. The trace names the case in a
// failure message.
TEST(PngDecode, EveryColourTypeAndDepthEndsAsStraightRgba) {
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> png = WritePng(c.picture);
        tk::Surface surface;
        ASSERT_TRUE(tk::DecodePng(png.data(), png.size(), surface));
        EXPECT_EQ(surface.width, c.picture.width);
        EXPECT_EQ(surface.height, c.picture.height);
        // The flag must be false even for pictures whose pixels all have alpha 255, such as plain
        // RGB.
        EXPECT_FALSE(surface.opaque);
        ASSERT_EQ(surface.pixels.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(surface.pixels[i], c.expected[i])
                << "pixel " << i << std::hex << " got " << surface.pixels[i];
        }
        const tk::Image image = tk::CatchImage(png.data(), png.size());
        EXPECT_NE(image, 0);
        EXPECT_EQ(tk::ImageWidth(image), c.picture.width);
        tk::FreeImage(image);
    }
}

// The pixels depend on nothing but x and y, so a round trip can be compared exactly. Alpha varies
// too: pixel (3, 2) is (111, 106, 6, 67).
tk::Surface PatternSurface(int width, int height) {
    tk::Surface s(width, height, 0, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            s.at(x, y) = Rgba(x * 37, y * 53, (x * y) & 0xFF, (x * 11 + y * 17) & 0xFF);
        }
    }
    return s;
}

TEST(PngEncode, RoundTripsEveryPixelAndIsDeterministic) {
    const tk::Surface original = PatternSurface(31, 17);
    const std::vector<uint8_t> first = tk::EncodePng(original);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(tk::EncodePng(original), first);
    // An offset of 0 means that the chunk is absent, since a chunk that is found has its data at
    // offset 16 or later. A stored modification time would make equal pictures encode differently
    // from one moment to the next.
    EXPECT_EQ(drawing_test::ChunkDataOffset(first, "tIME"), 0u);
    tk::Surface decoded;
    ASSERT_TRUE(tk::DecodePng(first.data(), first.size(), decoded));
    EXPECT_EQ(decoded.width, original.width);
    EXPECT_EQ(decoded.height, original.height);
    EXPECT_EQ(decoded.pixels, original.pixels);

    EXPECT_TRUE(tk::EncodePng(tk::Surface()).empty());
    // One pixel short: 526 where 31 x 17 needs 527. Encoding has to refuse a surface whose size
    // and pixel count disagree.
    tk::Surface inconsistent = original;
    inconsistent.pixels.pop_back();
    EXPECT_TRUE(tk::EncodePng(inconsistent).empty());
    EXPECT_FALSE(tk::SavePng(tk::Surface(), "empty.png"));
}

// Opens the file at its end so that the position gives the size, then goes back to the start to
// read. The file must exist, so callers check first that saving worked.
std::vector<char> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::vector<char> bytes(static_cast<size_t>(file.tellg()));
    file.seekg(0);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

TEST(PngFiles, SaveAndLoadGiveBackTheImage) {
    const tk::Surface original = PatternSurface(12, 5);
    ASSERT_TRUE(tk::SavePng(original, "round_trip.png"));
    const tk::Image image = tk::LoadImage("round_trip.png");
    ASSERT_NE(image, 0);
    EXPECT_EQ(tk::ImageSurface(image)->pixels, original.pixels);
    ASSERT_TRUE(tk::SaveImage(image, "round_trip_again.png"));
    // Saving the loaded image must give the same bytes as the first save, which holds only if the
    // pixels survived and encoding is deterministic.
    EXPECT_EQ(FileBytes("round_trip.png"), FileBytes("round_trip_again.png"));
    tk::FreeImage(image);
    // A freed handle must be refused, not written from stale data.
    EXPECT_FALSE(tk::SaveImage(image, "freed.png"));
    EXPECT_FALSE(tk::SavePng(original, "no/such/directory/x.png"));
}

TEST(PngFiles, MissingUnreadableAndNonPngFilesGiveZero) {
    {
        // The inner block closes the stream, so the text has reached the file before the loop
        // below loads it.
        std::ofstream text("not_a_png.png");
        text << "hello, this is not a PNG file at all";
    }
    // Beyond the missing file and the text file, these cover an empty path, a directory and a
    // device that reads as empty.
    for (const char* path : {"no_such_file.png", "", ".", "not_a_png.png", "/dev/null"}) {
        EXPECT_EQ(tk::LoadImage(path), 0) << path;
    }
}

// Here x counts bytes, four to a pixel, so a row has 24. The largest value is 23 * 9 + 3 = 210, so
// none wraps and neighbouring bytes differ.
std::vector<uint8_t> SmallPng() {
    PngPicture picture;
    picture.width = 6;
    picture.height = 4;
    picture.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < picture.height; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < picture.width * 4; ++x)
            row.push_back(static_cast<uint8_t>(x * 9 + y));
        picture.rows.push_back(row);
    }
    return WritePng(picture);
}

TEST(PngDamage, TruncatedFilesGiveZero) {
    const std::vector<uint8_t> png = SmallPng();
    // The cuts follow the layout: the signature ends at 8 and the header chunk at 33 (8 + 4 + 4 +
    // 13 + 4), so 32 loses one byte of its CRC. The last 12 bytes are the IEND chunk; without it
    // the file is refused even though all image data is present.
    const size_t cuts[] = {
        0, 1, 7, 8, 16, 32, 33, 40, png.size() / 2, png.size() - 12, png.size() - 1};
    for (const size_t cut : cuts) {
        EXPECT_EQ(tk::CatchImage(png.data(), cut), 0) << "cut at " << cut;
        tk::Surface s;
        EXPECT_FALSE(tk::DecodePng(png.data(), cut, s));
    }
    EXPECT_EQ(tk::CatchImage(nullptr, 100), 0);
    // The uncut file decodes, so the failures above come from the cuts.
    const tk::Image whole = tk::CatchImage(png.data(), png.size());
    EXPECT_NE(whole, 0);
    tk::FreeImage(whole);
}

TEST(PngDamage, CorruptBytesGiveZero) {
    const std::vector<uint8_t> png = SmallPng();
    const size_t idat = drawing_test::ChunkDataOffset(png, "IDAT");
    const size_t ihdr = drawing_test::ChunkDataOffset(png, "IHDR");
    // The header holds 13 data bytes, so ihdr + 14 falls in the CRC behind them, while ihdr + 2
    // changes the width. idat + 3 lies past the two-byte zlib header, inside the compressed data.
    const struct {
        const char* name;
        size_t offset;
    } damage[] = {{"signature", 1},
                  {"header size", ihdr + 2},
                  {"header CRC", ihdr + 14},
                  {"image data", idat + 3},
                  {"image data CRC", idat - 8 + 4}};
    for (const auto& d : damage) {
        std::vector<uint8_t> bad = png;
        // XOR with a nonzero value is certain to change the byte, and each case starts from a
        // fresh copy, so one byte is wrong at a time.
        bad[d.offset] ^= 0x5A;
        EXPECT_EQ(tk::CatchImage(bad.data(), bad.size()), 0) << d.name;
    }
    std::vector<uint8_t> noise(5000);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>(i * 7919 >> 3);
    EXPECT_EQ(tk::CatchImage(noise.data(), noise.size()), 0);
}

TEST(PngLimits, SizesBeyondTheLimitsGiveZero) {
    std::vector<uint8_t> claimsHuge = SmallPng();
    // SetHeaderSize also renews the header's CRC, so the refusal can't come from a checksum
    // mismatch.
    drawing_test::SetHeaderSize(claimsHuge, 100000, 100000);
    EXPECT_EQ(tk::CatchImage(claimsHuge.data(), claimsHuge.size()), 0);

    // Real, valid files whose only fault is their size.
    const std::vector<uint8_t> tooWide = drawing_test::ZeroGreyPng(tk::MaxImageSide + 1, 1);
    EXPECT_EQ(tk::CatchImage(tooWide.data(), tooWide.size()), 0);
    // 8193 * 8193 is 67,125,249 pixels, just above 8192 * 8192 = 67,108,864.
    const std::vector<uint8_t> tooMany = drawing_test::ZeroGreyPng(8193, 8193);
    EXPECT_EQ(tk::CatchImage(tooMany.data(), tooMany.size()), 0);

    const std::vector<uint8_t> widest = drawing_test::ZeroGreyPng(tk::MaxImageSide, 2);
    const tk::Image image = tk::CatchImage(widest.data(), widest.size());
    ASSERT_NE(image, 0);
    // The last pixel of the last row shows that a picture of the full permitted width is decoded
    // to its end. A zero bit is black, and grey without transparency is opaque.
    EXPECT_EQ(tk::ImageSurface(image)->at(tk::MaxImageSide - 1, 1), Rgba(0, 0, 0, 255));
    tk::FreeImage(image);
}

TEST(PngLimits, CompressedChunksAreNeverInflated) {
    // 64 MB of text in some 64 kilobytes: skipped, and the image still decodes.
    std::vector<uint8_t> png = SmallPng();
    // A zTXt chunk starts with a keyword, a zero byte that ends it and a zero for the compression
    // method; the zlib stream follows.
    std::vector<uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    const std::vector<uint8_t> zeros = drawing_test::DeflatedZeros(64u << 20);
    text.insert(text.end(), zeros.begin(), zeros.end());
    // Placed ahead of the image data, so the decoder has to get past this chunk before it reaches
    // any pixel.
    drawing_test::InsertChunkBeforeData(png, "zTXt", text);
    tk::Surface withText, plain;
    ASSERT_TRUE(tk::DecodePng(png.data(), png.size(), withText));
    const std::vector<uint8_t> reference = SmallPng();
    ASSERT_TRUE(tk::DecodePng(reference.data(), reference.size(), plain));
    EXPECT_EQ(withText.pixels, plain.pixels);
}

TEST(PngLimits, ImageDataBeyondThePicturesNeedIsABombAndGivesZero) {
    // A 1 x 1 image whose data stream inflates to 64 MB.
    const std::vector<uint8_t> png = drawing_test::ZeroGreyPng(1, 1, 64u << 20);
    EXPECT_EQ(tk::CatchImage(png.data(), png.size()), 0);
}

}  // namespace
