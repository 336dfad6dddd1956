#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/GfxTypes.h"

// Reading and writing image files: DDS (DXT1/3/5 and uncompressed 32/24-bit) with our own
// reader, JPEG, BMP and PNG through stb_image; BMP and JPEG writing through stb_image_write.
namespace platform
{
// No decoded image may be larger than this on either side.
constexpr int kMaxImageSide = 8192;

// One decoded image with its mip levels (level 0 first). A8R8G8B8 and X8R8G8B8 levels hold
// RGBA bytes, top row first (X8R8G8B8 with alpha 255); DXT levels hold the compressed
// blocks, top block row first.
struct DecodedImage
{
    PixelFormat format = PixelFormat::A8R8G8B8;
    int width = 0;
    int height = 0;
    std::vector<std::vector<uint8_t>> levels;
};

// Bytes of one level of a DXT image of that size.
size_t CompressedLevelSize(PixelFormat format, int width, int height);

// Decodes a whole file. On failure gives nothing and a short reason in error.
std::optional<DecodedImage> DecodeImageFile(const std::string& path, std::string& error);
std::optional<DecodedImage> DecodeImageBytes(const std::vector<uint8_t>& bytes, std::string& error);
std::optional<DecodedImage> DecodeDds(const std::vector<uint8_t>& bytes, std::string& error);

// Writes RGBA pixels (top row first, alpha ignored) as a 24-bit BMP or a JPEG.
bool SaveBmp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
bool SaveJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              int quality = 90);
} // namespace platform
