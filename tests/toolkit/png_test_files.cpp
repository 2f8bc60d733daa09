/*
 * Builds PNG files in memory for the tests, valid ones and ones bent in a chosen way. WritePng has
 * libpng encode rows of packed samples, while ZeroGreyPng assembles the chunks by hand around a
 * zlib stream from DeflatedZeros, so huge pictures cost little memory. The other functions edit a
 * finished file: they find a chunk by walking the chunk lengths and compute the CRC of what they
 * change or add, so a decoder gets past the checksums to the property under test.
 */
#include "tests/toolkit/png_test_files.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <stdexcept>

namespace drawing_test {

namespace {

// libpng calls this for each piece of output; the pointer it gets back is the vector that WritePng
// registered.
void Append(png_structp png, png_bytep data, size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Passing null instead would make libpng use its default flush, which treats the registered
// pointer as a FILE.
void NoFlush(png_structp) {}

bool Write(png_structp png, png_infop info, const PngPicture* picture, png_bytepp rows) {
    // A libpng error in the calls below jumps back here and the function returns false. WritePng
    // then frees the structures and throws.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, picture->width, picture->height, picture->bitDepth, picture->colourType,
                 picture->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!picture->palette.empty()) {
        std::vector<png_color> entries;
        // Three bytes make an entry, so 12 bytes give 4; an incomplete last entry is ignored.
        for (size_t i = 0; i + 2 < picture->palette.size(); i += 3) {
            entries.push_back(
                {picture->palette[i], picture->palette[i + 1], picture->palette[i + 2]});
        }
        png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    }
    if (!picture->transparency.empty()) {
        if (picture->colourType == PNG_COLOR_TYPE_PALETTE) {
            // One alpha byte per palette entry, from the first on; the list may be shorter than
            // the palette, and the remaining entries are opaque.
            png_set_tRNS(png, info, picture->transparency.data(),
                         static_cast<int>(picture->transparency.size()), nullptr);
        } else {
            // Joins byte pair i, high byte first: for {0, 1, 0, 2, 0, 3}, sample(1) is 2.
            const auto sample = [&](size_t i) {
                return static_cast<png_uint_16>(picture->transparency[2 * i] << 8 |
                                                picture->transparency[2 * i + 1]);
            };
            png_color_16 colour{};
            colour.gray = sample(0);
            if (picture->transparency.size() >= 6) {
                colour.red = sample(0);
                colour.green = sample(1);
                colour.blue = sample(2);
            }
            png_set_tRNS(png, info, nullptr, 0, &colour);
        }
    }
    // The palette and transparency must be set by now, since this writes the chunks that precede
    // the image data. For interlaced pictures png_write_image makes all the passes itself from the
    // full rows.
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

uint32_t ReadBigEndian(const std::vector<uint8_t>& bytes, size_t at) {
    // Each byte is widened before its shift, so a high first byte can't shift into the sign of an
    // int. Four bytes must be present from `at` on.
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

std::vector<uint8_t> BigEndian(uint32_t value) {
    std::vector<uint8_t> bytes(4);
    PutBigEndian(bytes, 0, value);
    return bytes;
}

}  // namespace

std::vector<uint8_t> WritePng(const PngPicture& picture) {
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, Append, NoFlush);
    std::vector<png_bytep> rows;
    // libpng takes non-const row pointers, so it gets copies; these must outlive Write because
    // `rows` points into them.
    std::vector<std::vector<uint8_t>> copies = picture.rows;
    for (auto& row : copies)
        rows.push_back(row.data());
    const bool written = Write(png, info, &picture, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!written) throw std::runtime_error("test PNG could not be written");
    return bytes;
}

// Gives the offset of the first such chunk's data, or 0 if there is none. The walk starts after
// the 8-byte signature, so IHDR data is at 16.
size_t ChunkDataOffset(const std::vector<uint8_t>& png, const std::string& type) {
    for (size_t at = 8; at + 8 <= png.size();) {
        const uint32_t length = ReadBigEndian(png, at);
        if (std::string(png.begin() + at + 4, png.begin() + at + 8) == type) return at + 8;
        // 12 covers the length, type and CRC fields, which the stored length leaves out: from IHDR
        // at 8 to 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return 0;
}

void SetHeaderSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
    const size_t data = ChunkDataOffset(png, "IHDR");
    PutBigEndian(png, data, width);
    PutBigEndian(png, data + 4, height);
    // The CRC covers the 4 type bytes and the 13 data bytes but not the length, and must be
    // computed after both sizes are in place.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + data - 4, 4 + 13));
    PutBigEndian(png, data + 13, crc);
}

void InsertChunkBeforeData(std::vector<uint8_t>& png, const std::string& type,
                           const std::vector<uint8_t>& data) {
    std::vector<uint8_t> chunk = BigEndian(static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    const auto crc =
        static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4)));
    const std::vector<uint8_t> crcBytes = BigEndian(crc);
    chunk.insert(chunk.end(), crcBytes.begin(), crcBytes.end());
    // Steps back over the length and type to the start of the IDAT chunk, which must exist.
    // Offsets found earlier for IDAT or later chunks are stale after the insertion.
    const size_t idat = ChunkDataOffset(png, "IDAT") - 8;
    png.insert(png.begin() + static_cast<ptrdiff_t>(idat), chunk.begin(), chunk.end());
}

std::vector<uint8_t> ZeroGreyPng(uint32_t width, uint32_t height, size_t dataSize) {
    // Signature, IHDR (1-bit grey), IDAT and IEND, written by hand so that the image data
    // never has to be held.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto addChunk = [&](const std::string& type, const std::vector<uint8_t>& data) {
        std::vector<uint8_t> body(type.begin(), type.end());
        body.insert(body.end(), data.begin(), data.end());
        const std::vector<uint8_t> length = BigEndian(static_cast<uint32_t>(data.size()));
        const std::vector<uint8_t> crc =
            BigEndian(static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
        png.insert(png.end(), length.begin(), length.end());
        png.insert(png.end(), body.begin(), body.end());
        png.insert(png.end(), crc.begin(), crc.end());
    };
    std::vector<uint8_t> header = BigEndian(width);
    const std::vector<uint8_t> h = BigEndian(height);
    header.insert(header.end(), h.begin(), h.end());
    // Bit depth 1, then zeros for grey, the standard compression and filter methods, and no
    // interlacing.
    header.insert(header.end(), {1, 0, 0, 0, 0});
    addChunk("IHDR", header);
    // Each row is a filter byte plus its bits rounded up to bytes: 8193 pixels take 1 + 1025 =
    // 1026. A nonzero dataSize replaces this, so the stream need not match the picture.
    const size_t exactSize = size_t{height} * (1 + (size_t{width} + 7) / 8);
    addChunk("IDAT", DeflatedZeros(dataSize != 0 ? dataSize : exactSize));
    addChunk("IEND", {});
    return png;
}

std::vector<uint8_t> DeflatedZeros(size_t size) {
    z_stream stream{};
    deflateInit(&stream, 9);
    // One 64 KB block of zeros is fed again and again, so 64 MB of input takes 1024 rounds and is
    // never held whole.
    std::vector<uint8_t> zeros(1 << 16, 0), out;
    std::vector<uint8_t> buffer(1 << 16);
    size_t left = size;
    int flush = Z_NO_FLUSH;
    do {
        const size_t piece = std::min(left, zeros.size());
        left -= piece;
        // The last piece carries Z_FINISH, which ends the stream. A size of 0 still makes one
        // round and gives a valid empty stream.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(piece);
        // A completely filled buffer may mean that more output is waiting, so deflate runs again
        // until it leaves room.
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            out.insert(out.end(), buffer.data(), stream.next_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

}  // namespace drawing_test
