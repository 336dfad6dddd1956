/*
 * Decides whether a picture may be used as a thumbnail, running the cheap tests before the costly
 * ones. A file is measured on disk, read into memory and passed to the byte check, which tests the
 * length, takes the size from the header, checks its range and only then decodes. The first test
 * that fails ends the run and gives the reason; on success the reason text is left untouched. No
 * state is kept between calls.
 */
#include "online/SIM_ThumbnailCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ImageFile.h"

namespace
{
int BigEndian16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return (b[at] << 8) | b[at + 1];
}

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Each byte is widened to unsigned first: shifted by 24 as an int, a byte of 0x80 or more
    // would reach the sign bit.
    return (static_cast<std::uint32_t>(b[at]) << 24) |
           (static_cast<std::uint32_t>(b[at + 1]) << 16) |
           (static_cast<std::uint32_t>(b[at + 2]) << 8) | static_cast<std::uint32_t>(b[at + 3]);
}

bool ReadJpegSize(const std::vector<std::uint8_t>& b, int& width, int& height)
{
    std::size_t at = 2;
    // Four bytes must remain, two for the marker and two for the length read below.
    while (at + 4 <= b.size())
    {
        if (b[at] != 0xFF)
            return false;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF)
        {
            ++at; // fill byte
            continue;
        }
        // These markers stand alone, with no length field to skip by.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return false; // image data or its end before any frame header
        const int length = BigEndian16(b, at + 2);
        if (length < 2)
            return false;
        // C4, C8 and CC lie in the frame range but are no frame headers, so their bytes hold no
        // size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            // The width's last byte is at + 8, hence nine bytes.
            if (length < 7 || at + 9 > b.size())
                return false;
            height = BigEndian16(b, at + 5);
            width = BigEndian16(b, at + 7);
            return true;
        }
        // The length counts its own two bytes but not the marker's: from 2, a length of 16 leads
        // to 20.
        at += 2 + static_cast<std::size_t>(length);
    }
    return false;
}

bool ReadPngSize(const std::vector<std::uint8_t>& b, int& width, int& height)
{
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin()))
        return false;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return false;
    const std::uint32_t w = BigEndian32(b, 16);
    const std::uint32_t h = BigEndian32(b, 20);
    // Larger values would not fit the int results.
    if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
} // namespace

bool SIM_ThumbnailCheck::ReadPictureSize(const std::vector<std::uint8_t>& bytes, int& width,
                                         int& height)
{
    width = 0;
    height = 0;
    if (bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return ReadJpegSize(bytes, width, height);
    return ReadPngSize(bytes, width, height);
}

bool SIM_ThumbnailCheck::IsUsable(const std::vector<std::uint8_t>& bytes, std::string& why)
{
    if (bytes.empty())
    {
        why = "empty";
        return false;
    }
    if (bytes.size() > kMaxBytes)
    {
        why = "too many bytes";
        return false;
    }
    int width = 0;
    int height = 0;
    if (!ReadPictureSize(bytes, width, height))
    {
        why = "not a JPEG or PNG picture";
        return false;
    }
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    {
        why = "picture of " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    std::string error;
    const auto image = platform::DecodeImageBytes(bytes, error);
    // The decoded size must match the header's, since the limits were tested on the latter.
    if (!image || image->width != width || image->height != height)
    {
        why = error.empty() ? "does not decode" : error;
        return false;
    }
    return true;
}

bool SIM_ThumbnailCheck::IsUsableFile(const std::string& path, std::string& why)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
    {
        why = "missing";
        return false;
    }
    if (size > kMaxBytes)
    {
        why = "too many bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        why = "cannot be read";
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return IsUsable(bytes, why);
}
