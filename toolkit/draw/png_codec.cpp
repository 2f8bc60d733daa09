// PNG decoding and encoding through libpng.
//
// libpng reports errors by longjmp. Every function that calls setjmp below keeps only
// trivially destructible locals, and the callbacks libpng calls hold no objects with
// destructors when they raise an error, so a longjmp never skips a destructor. The libpng
// structures themselves are owned by RAII holders in the callers.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

#include "toolkit/draw/png_codec.h"
#include "toolkit/image.h"

namespace tk {

namespace {

[[noreturn]] void RaisePngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void IgnorePngWarning(png_structp, png_const_charp) {}

// Where encoded bytes come from.
struct ByteSource {
    const uint8_t* bytes = nullptr;  // memory, or
    size_t size = 0;
    size_t position = 0;
    std::FILE* file = nullptr;  // a file
};

void ReadBytes(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
    if (source->file != nullptr) {
        if (std::fread(out, 1, count, source->file) != count) png_error(png, "truncated");
        return;
    }
    if (source->size - source->position < count) png_error(png, "truncated");
    std::memcpy(out, source->bytes + source->position, count);
    source->position += count;
}

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngReader() {
        png =
            png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, RaisePngError, IgnorePngWarning);
        if (png != nullptr) info = png_create_info_struct(png);
    }
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

void LimitResources(png_structp png) {
    // Faults that libpng could step over (surplus image data, which is how a decompression
    // bomb hides, or a malformed tRNS) still make the file unusable.
    png_set_benign_errors(png, 0);
    png_set_user_limits(png, MaxImageSide, MaxImageSide);
    png_set_chunk_cache_max(png, 100);
    png_set_chunk_malloc_max(png, 1 << 20);
    // Only IHDR, PLTE, tRNS, IDAT and IEND change what we show. Skipping every other chunk
    // means that their (possibly compressed and huge) contents are never inflated or stored.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
}

// Every colour type and depth ends as 8-bit RGBA.
void RequestRgba8(png_structp png, png_infop info) {
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (depth == 16) png_set_scale_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
}

struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool interlaced = false;
    uint64_t storedBytes = 0;  // the image data as the file stores it, inflated, less filter bytes
};

bool ReadHeader(png_structp png, png_infop info, PngHeader* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    LimitResources(png);
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    header->storedBytes = uint64_t{png_get_rowbytes(png, info)} * header->height;
    RequestRgba8(png, info);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == size_t{header->width} * 4;
}

png_bytep RowAt(std::vector<Colour>& pixels, size_t row, png_uint_32 width) {
    return reinterpret_cast<png_bytep>(pixels.data() + row * width);
}

// Rows are decoded into capacity reserved beforehand. A plain image grows row by row, so a
// file that claims a large size but holds little data fails before much memory is touched;
// an interlaced image needs the whole buffer for its passes.
bool ReadRows(png_structp png, const PngHeader* header, std::vector<Colour>* pixels,
              png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    if (header->interlaced) {
        pixels->resize(size_t{header->width} * header->height);
        for (size_t y = 0; y < header->height; ++y)
            rows[y] = RowAt(*pixels, y, header->width);
        png_read_image(png, rows);
    } else {
        for (size_t y = 0; y < header->height; ++y) {
            pixels->resize(pixels->size() + header->width);
            png_read_row(png, RowAt(*pixels, y, header->width), nullptr);
        }
    }
    // Reading up to IEND verifies the end of the image data, so a file cut short after its
    // last row fails too. Surplus image data is reported, never inflated.
    png_read_end(png, nullptr);
    return true;
}

// The pixel words hold R, G, B, A in increasing byte addresses on little-endian machines,
// which is PNG's order; elsewhere the bytes are swapped in place.
void SwapToWords(std::vector<Colour>& pixels) {
    if constexpr (std::endian::native == std::endian::big) {
        for (Colour& c : pixels) {
            c = (c >> 24) | ((c >> 8) & 0xFF00) | ((c << 8) & 0xFF0000) | (c << 24);
        }
    }
}

// Deflate packs at most 1032 bytes into one (a 258-byte match in about two bits), so a file whose
// remaining bytes, so inflated, fall short of its image data cannot hold that data. It is turned
// down before any memory is set aside for its pixels: a few bytes claiming the largest picture
// would otherwise cost the whole buffer of an interlaced picture.
constexpr uint64_t kMostInflatedPerByte = 1032;

// Bytes the source has left, or -1 when that cannot be told (a pipe).
int64_t RemainingBytes(const ByteSource& source) {
    if (source.file == nullptr) return static_cast<int64_t>(source.size - source.position);
    const long at = std::ftell(source.file);
    if (at < 0 || std::fseek(source.file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(source.file);
    if (std::fseek(source.file, at, SEEK_SET) != 0 || end < at) return -1;
    return end - at;
}

bool DataCanBeThere(const ByteSource& source, const PngHeader& header) {
    const int64_t remaining = RemainingBytes(source);
    return remaining < 0 ||
           header.storedBytes <= kMostInflatedPerByte * static_cast<uint64_t>(remaining);
}

bool Decode(ByteSource& source, Surface& out) {
    PngReader reader;
    if (reader.info == nullptr) return false;
    png_set_read_fn(reader.png, &source, ReadBytes);
    PngHeader header;
    if (!ReadHeader(reader.png, reader.info, &header)) return false;
    if (header.width == 0 || header.height == 0 || header.width > MaxImageSide ||
        header.height > MaxImageSide || int64_t{header.width} * header.height > MaxImagePixels ||
        !DataCanBeThere(source, header)) {
        return false;
    }
    std::vector<Colour> pixels;
    std::vector<png_bytep> rows;
    try {
        pixels.reserve(size_t{header.width} * header.height);
        if (header.interlaced) rows.resize(header.height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!ReadRows(reader.png, &header, &pixels, rows.data())) return false;
    SwapToWords(pixels);
    out.width = static_cast<int>(header.width);
    out.height = static_cast<int>(header.height);
    out.opaque = false;
    out.pixels = std::move(pixels);
    return true;
}

// Encoding.

struct ByteSink {
    std::vector<uint8_t>* bytes;
};

bool Append(std::vector<uint8_t>& bytes, const uint8_t* data, size_t count) noexcept {
    try {
        bytes.insert(bytes.end(), data, data + count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void WriteBytes(png_structp png, png_bytep data, size_t count) {
    auto* sink = static_cast<ByteSink*>(png_get_io_ptr(png));
    if (!Append(*sink->bytes, data, count)) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngWriter() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, RaisePngError,
                                      IgnorePngWarning);
        if (png != nullptr) info = png_create_info_struct(png);
    }
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
};

// Fixed settings and no time chunk: the same surface always encodes to the same bytes.
bool WriteImage(png_structp png, png_infop info, int width, int height, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_set_compression_strategy(png, 0);  // Z_DEFAULT_STRATEGY
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool DecodePng(const void* pngBytes, size_t size, Surface& out) {
    if (pngBytes == nullptr) return false;
    ByteSource source;
    source.bytes = static_cast<const uint8_t*>(pngBytes);
    source.size = size;
    return Decode(source, out);
}

std::vector<uint8_t> EncodePng(const Surface& surface) {
    std::vector<uint8_t> bytes;
    if (surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() !=
            size_t{static_cast<unsigned>(surface.width)} * static_cast<unsigned>(surface.height)) {
        return bytes;
    }
    try {
        std::vector<Colour> words = surface.pixels;
        if constexpr (std::endian::native == std::endian::big) SwapToWords(words);
        std::vector<png_bytep> rows(static_cast<size_t>(surface.height));
        for (size_t y = 0; y < rows.size(); ++y)
            rows[y] = RowAt(words, y, surface.width);
        PngWriter writer;
        if (writer.info == nullptr) return {};
        ByteSink sink{&bytes};
        png_set_write_fn(writer.png, &sink, WriteBytes, FlushNothing);
        if (!WriteImage(writer.png, writer.info, surface.width, surface.height, rows.data())) {
            return {};
        }
    } catch (const std::bad_alloc&) {
        return {};
    }
    return bytes;
}

bool SavePng(const Surface& surface, const std::string& path) {
    const std::vector<uint8_t> bytes = EncodePng(surface);
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

namespace detail {

bool DecodePngFile(std::FILE* file, Surface& out) {
    if (file == nullptr) return false;
    ByteSource source;
    source.file = file;
    return Decode(source, out);
}

}  // namespace detail

}  // namespace tk
