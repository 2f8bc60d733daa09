// PNG files made in the tests themselves, in every colour type and depth, and damaged ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drawing_test {

struct PngPicture {
    int width = 0;
    int height = 0;
    int colourType = 0;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    // One row of packed samples per image row, as the PNG stores them (big-endian 16-bit).
    std::vector<std::vector<uint8_t>> rows;
    std::vector<uint8_t> palette;       // r, g, b per entry
    std::vector<uint8_t> transparency;  // tRNS: palette alphas, or the transparent sample(s)
};

std::vector<uint8_t> WritePng(const PngPicture& picture);

// Chunk surgery on a valid file. Offsets follow the PNG layout: an 8-byte signature, then
// length, type, data and CRC for every chunk.
void SetHeaderSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height);  // fixes the CRC
void InsertChunkBeforeData(std::vector<uint8_t>& png, const std::string& type,
                           const std::vector<uint8_t>& data);
// Offset of the first byte of the first chunk of a type; 0 when there is none.
size_t ChunkDataOffset(const std::vector<uint8_t>& png, const std::string& type);

// A valid 1-bit grey PNG of any size, all black, made without holding its pixels. A dataSize
// other than 0 makes the image data inflate to that many bytes instead of what the size needs.
std::vector<uint8_t> ZeroGreyPng(uint32_t width, uint32_t height, size_t dataSize = 0);

// zlib data that inflates to `size` zero bytes, made without holding them.
std::vector<uint8_t> DeflatedZeros(size_t size);

}  // namespace drawing_test
