// The DDS reader on arbitrary file contents: decoding only, no graphics device.
#include "platform/ImageFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    const auto image = platform::DecodeDds(bytes, error);
    if (!image)
    {
        if (error.empty())
        {
            std::abort();
        }
        return 0;
    }

    // A decoded image keeps to the size limit and its levels to the size their format gives,
    // each level half the one before, never more levels than the sides allow.
    if (image->width < 1 || image->height < 1 || image->width > platform::kMaxImageSide ||
        image->height > platform::kMaxImageSide || image->levels.empty() ||
        image->levels.size() > 14)
    {
        std::abort();
    }
    const bool compressed = image->format == platform::PixelFormat::DXT1 ||
                            image->format == platform::PixelFormat::DXT3 ||
                            image->format == platform::PixelFormat::DXT5;
    int width = image->width;
    int height = image->height;
    size_t total = 0;
    for (const std::vector<uint8_t>& level : image->levels)
    {
        const size_t expected = compressed
                                    ? platform::CompressedLevelSize(image->format, width, height)
                                    : size_t(width) * size_t(height) * 4;
        if (level.size() != expected)
        {
            std::abort();
        }
        // Colour without alpha comes out opaque.
        if (image->format == platform::PixelFormat::X8R8G8B8)
        {
            for (size_t i = 3; i < level.size(); i += 4)
            {
                if (level[i] != 255)
                {
                    std::abort();
                }
            }
        }
        total += level.size();
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    // Compressed levels are copied from the file, so they can never hold more than it does.
    if (compressed && total > size)
    {
        std::abort();
    }

    // The generic entry recognises the same file and agrees with the DDS reader.
    std::string again;
    const auto viaBytes = platform::DecodeImageBytes(bytes, again);
    if (!viaBytes || viaBytes->levels != image->levels)
    {
        std::abort();
    }
    return 0;
}
