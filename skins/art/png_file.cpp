#include "skins/art/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace art {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; nothing with a destructor lives in this frame after setjmp.
bool Encode(FILE* file, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_set_compression_strategy(png, 0);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const Bitmap& bitmap, const std::string& path) {
    std::vector<uint8_t> pixels = bitmap.rgba8();
    std::vector<png_bytep> rows(static_cast<size_t>(bitmap.height()));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = pixels.data() + y * static_cast<size_t>(bitmap.width()) * 4;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    bool written =
        file != nullptr && Encode(file.get(), bitmap.width(), bitmap.height(), rows.data());
    if (file != nullptr && std::fclose(file.release()) != 0) written = false;
    if (!written) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return written;
}

}  // namespace art
