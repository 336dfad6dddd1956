/*
 * Turns image bytes into a DecodedImage and writes RGBA pixels out as BMP or JPEG. Loading runs
 * from DecodeImageFile, which reads the whole file, to DecodeImageBytes, which sends DDS data to
 * DecodeDds and passes the rest through JpegHuffmanTablesFit before stb_image decodes it.
 * DecodeDds keeps DXT blocks as they are and unpacks masked pixels to RGBA, while the stb_image
 * path gives a single level. Saving drops alpha, encodes into a string and hands that to
 * WriteFileAtomically. The functions keep no state between calls.
 */
#include "platform/ImageFile.h"

#include "platform/FileSystem.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform
{
namespace
{
// Puts the lowest byte first whatever the byte order of the host. Nothing is bounds-checked: the
// caller must make sure that offset + 3 lies inside bytes.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t offset)
{
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
           uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
}

// Packs the characters in the order ReadU32 reads them, so a tag can be compared as one number:
// 'D', 'D', 'S', ' ' gives 0x20534444.
constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
           uint32_t(uint8_t(d)) << 24;
}

// Layout of the DDS header (after the 4-byte magic).
constexpr size_t kDdsHeaderSize = 124;
// 4 + 124 = 128, where level 0 starts.
constexpr size_t kDdsDataOffset = 4 + kDdsHeaderSize;
constexpr uint32_t kFlagMipCount = 0x20000;
constexpr uint32_t kPixelAlpha = 0x1;
constexpr uint32_t kPixelFourCC = 0x4;
constexpr uint32_t kPixelRgb = 0x40;

// Extracts a channel described by a bit mask and widens it to 8 bits.
uint8_t ExtractChannel(uint32_t pixel, uint32_t mask)
{
    // An absent channel reads as full. Returning here also keeps a zero mask from the division
    // below, where maxValue would be 0.
    if (mask == 0)
        return 255;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t value = (pixel & mask) >> shift;
    // Wide channels keep their top 8 bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
    if (bits >= 8)
        return uint8_t(value >> (bits - 8));
    // Scales with rounding so that the largest value reaches 255: with 5 bits maxValue is 31, so
    // 31 gives 255 and 16 gives (4080 + 15) / 31 = 132.
    const uint32_t maxValue = (1u << bits) - 1;
    return uint8_t((value * 255 + maxValue / 2) / maxValue);
}
} // namespace

// DXT stores whole 4x4 blocks, so both sides round up: a 10x6 DXT1 level takes 3 x 2 blocks of 8
// bytes, 48 in all, and a 1x1 level still takes a full block. Formats other than DXT1 count as 16
// bytes a block, so pass only DXT formats.
size_t CompressedLevelSize(PixelFormat format, int width, int height)
{
    const size_t blockBytes = format == PixelFormat::DXT1 ? 8 : 16;
    const size_t blocksWide = std::max(1, (width + 3) / 4);
    const size_t blocksHigh = std::max(1, (height + 3) / 4);
    return blocksWide * blocksHigh * blockBytes;
}

std::optional<DecodedImage> DecodeDds(const std::vector<uint8_t>& bytes, std::string& error)
{
    // The size test has to come first: the header reads here and below rely on those 128 bytes,
    // the furthest taking bytes 104 to 107.
    if (bytes.size() < kDdsDataOffset || ReadU32(bytes, 0) != FourCC('D', 'D', 'S', ' ') ||
        ReadU32(bytes, 4) != kDdsHeaderSize)
    {
        error = "not a DDS file";
        return std::nullopt;
    }
    const uint32_t flags = ReadU32(bytes, 8);
    const uint32_t height = ReadU32(bytes, 12);
    const uint32_t width = ReadU32(bytes, 16);
    uint32_t mipCount = (flags & kFlagMipCount) ? ReadU32(bytes, 28) : 1;
    const size_t pf = 4 + 72; // the pixel format block
    const uint32_t pfFlags = ReadU32(bytes, pf + 4);
    const uint32_t fourCC = ReadU32(bytes, pf + 8);
    const uint32_t bitCount = ReadU32(bytes, pf + 12);
    const uint32_t masks[4] = {ReadU32(bytes, pf + 16), ReadU32(bytes, pf + 20),
                               ReadU32(bytes, pf + 24), ReadU32(bytes, pf + 28)};

    // Compared while still unsigned, so a huge value cannot turn negative in the conversion to
    // int. The limit also bounds the level sizes computed later.
    if (width == 0 || height == 0 || width > uint32_t(kMaxImageSide) ||
        height > uint32_t(kMaxImageSide))
    {
        error = "bad image size";
        return std::nullopt;
    }
    mipCount = std::max<uint32_t>(1, mipCount);
    // Halving down to 1x1 takes as many levels as the longer side has bits: 256x64 gives
    // bit_width(256) = 9. A header that claims more is cut to that.
    const uint32_t maxLevels = uint32_t(std::bit_width(std::max(width, height)));
    mipCount = std::min(mipCount, maxLevels);

    DecodedImage image;
    image.width = int(width);
    image.height = int(height);
    bool compressed = false;
    if (pfFlags & kPixelFourCC)
    {
        if (fourCC == FourCC('D', 'X', 'T', '1'))
            image.format = PixelFormat::DXT1;
        else if (fourCC == FourCC('D', 'X', 'T', '3'))
            image.format = PixelFormat::DXT3;
        else if (fourCC == FourCC('D', 'X', 'T', '5'))
            image.format = PixelFormat::DXT5;
        else
        {
            error = "unsupported DDS compression";
            return std::nullopt;
        }
        compressed = true;
    }
    else if ((pfFlags & kPixelRgb) && (bitCount == 32 || bitCount == 24))
    {
        // Alpha needs both the flag and a mask; with either missing the format is X8R8G8B8 and the
        // loop below writes 255.
        const bool alpha = (pfFlags & kPixelAlpha) && masks[3] != 0;
        image.format = alpha ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
    }
    else
    {
        error = "unsupported DDS pixel format";
        return std::nullopt;
    }

    size_t offset = kDdsDataOffset;
    int levelWidth = image.width;
    int levelHeight = image.height;
    for (uint32_t level = 0; level < mipCount; ++level)
    {
        if (compressed)
        {
            const size_t size = CompressedLevelSize(image.format, levelWidth, levelHeight);
            // offset advances only by sizes that passed this test, so it stays within bytes.size()
            // and the unsigned subtraction cannot wrap. Data that ends early keeps the levels
            // already read whole; only a missing level 0 makes the decode fail.
            if (bytes.size() - offset < size)
                break;
            image.levels.emplace_back(bytes.begin() + std::ptrdiff_t(offset),
                                      bytes.begin() + std::ptrdiff_t(offset + size));
            offset += size;
        }
        else
        {
            const size_t pixelBytes = bitCount / 8;
            const size_t size = size_t(levelWidth) * size_t(levelHeight) * pixelBytes;
            if (bytes.size() - offset < size)
                break;
            std::vector<uint8_t> rgba(size_t(levelWidth) * size_t(levelHeight) * 4);
            for (size_t i = 0; i < size_t(levelWidth) * size_t(levelHeight); ++i)
            {
                const uint8_t* p = &bytes[offset + i * pixelBytes];
                // The masks apply to a number built lowest byte first: with a red mask of
                // 0x00FF0000, red comes from p[2].
                uint32_t pixel = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
                if (pixelBytes == 4)
                    pixel |= uint32_t(p[3]) << 24;
                rgba[i * 4 + 0] = ExtractChannel(pixel, masks[0]);
                rgba[i * 4 + 1] = ExtractChannel(pixel, masks[1]);
                rgba[i * 4 + 2] = ExtractChannel(pixel, masks[2]);
                rgba[i * 4 + 3] =
                    image.format == PixelFormat::A8R8G8B8 ? ExtractChannel(pixel, masks[3]) : 255;
            }
            image.levels.push_back(std::move(rgba));
            offset += size;
        }
        // Sides halve rounding down but stop at 1, so 8x2 goes on to 4x1, 2x1 and 1x1.
        levelWidth = std::max(1, levelWidth / 2);
        levelHeight = std::max(1, levelHeight / 2);
    }
    if (image.levels.empty())
    {
        error = "truncated DDS file";
        return std::nullopt;
    }
    return image;
}

namespace
{
// The image library builds each JPEG Huffman table in room for 256 codes without checking
// that the table's code counts stay within it, so a file announcing more writes past the
// table. Every segment that could be read as a table definition ("FF C4", wherever it
// lies) is checked the way the library reads it; a valid file never announces more.
bool JpegHuffmanTablesFit(const std::vector<uint8_t>& bytes)
{
    // The decoder takes any run of 0xFF fill bytes before a marker, the start marker too.
    size_t start = 0;
    while (start < bytes.size() && bytes[start] == 0xFF)
        ++start;
    // True means only that there is no JPEG table to object to, so PNG, BMP and unknown data go on
    // to stb_image, which judges them.
    if (start == 0 || start >= bytes.size() || bytes[start] != 0xD8)
        return true; // not a JPEG
    // Bytes past the end read as 0, so a segment cut short can still be counted without reading
    // out of range.
    const auto byteAt = [&](size_t at) -> int { return at < bytes.size() ? bytes[at] : 0; };
    for (size_t marker = 2; marker + 1 < bytes.size(); ++marker)
    {
        if (bytes[marker] != 0xFF || bytes[marker + 1] != 0xC4)
            continue;
        size_t at = marker + 2;
        // The stored length includes its own two bytes, hence the - 2; the rest is table data.
        long remaining = (byteAt(at) << 8 | byteAt(at + 1)) - 2;
        at += 2;
        while (remaining > 0 && at < bytes.size())
        {
            // A table is one leading byte, 16 counts and then one byte for each code, so the sum
            // of the counts is the number of codes.
            int codes = 0;
            for (int length = 0; length < 16; ++length)
                codes += byteAt(at + 1 + size_t(length));
            if (codes > 256)
                return false;
            // One segment may hold several tables: with 12 codes a table takes 17 + 12 = 29 bytes,
            // and the next starts right after it.
            at += 17 + size_t(codes);
            remaining -= 17 + codes;
        }
    }
    return true;
}
} // namespace

std::optional<DecodedImage> DecodeImageBytes(const std::vector<uint8_t>& bytes, std::string& error)
{
    if (bytes.size() >= 4 && ReadU32(bytes, 0) == FourCC('D', 'D', 'S', ' '))
        return DecodeDds(bytes, error);
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX))
    {
        error = "empty file";
        return std::nullopt;
    }
    if (!JpegHuffmanTablesFit(bytes))
    {
        error = "bad JPEG Huffman table";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    const auto* data = bytes.data();
    const int length = int(bytes.size());
    // Reads the dimensions without decoding the pixels, so an oversized picture is refused before
    // memory is spent on it.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
    {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format";
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
    {
        error = "bad image size";
        return std::nullopt;
    }
    // The 4 asks for RGBA output whatever the file holds; channels still receives the file's own
    // count, which picks the format below.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels)
    {
        error = stbi_failure_reason() ? stbi_failure_reason() : "decoding failed";
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    // Two channels are grey with alpha and four are RGBA. For one or three stb_image fills alpha
    // with 255, as X8R8G8B8 expects.
    image.format = (channels == 4 || channels == 2) ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
    // The level is a copy, so the library's buffer can be freed straight after.
    image.levels.emplace_back(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<DecodedImage> DecodeImageFile(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot open file";
        return std::nullopt;
    }
    // One read of the known size: growing the buffer byte by byte costs more than decoding.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes;
    // An empty file skips the read, and DecodeImageBytes reports the empty buffer.
    if (size > 0)
    {
        bytes.resize(size_t(size));
        // A read that comes up short fails the stream, so a partly read file is not decoded.
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        {
            error = "cannot read file";
            return std::nullopt;
        }
    }
    return DecodeImageBytes(bytes, error);
}

namespace
{
// Keeps the first three of every four bytes. Callers check beforehand that rgba holds width *
// height * 4 bytes.
std::vector<uint8_t> ToRgb(int width, int height, const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
        std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
    return rgb;
}

// stb_image_write calls this with successive pieces of the encoded file; context must point to the
// std::string that collects them.
void AppendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}
} // namespace

bool SaveBmp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    // The signs are tested before the conversion to size_t, where a negative side would become
    // huge. A longer buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4)
        return false;
    const auto rgb = ToRgb(width, height, rgba);
    // Encoded whole in memory, then written through a temporary file: a screenshot cut
    // short by a kill never replaces a whole one.
    std::string encoded;
    return stbi_write_bmp_to_func(AppendBytes, &encoded, width, height, 3, rgb.data()) != 0 &&
           WriteFileAtomically(path, encoded);
}

// Takes the same path as SaveBmp with the JPEG encoder. The file is written only after encoding
// succeeds, and false covers bad arguments, failed encoding and a failed write alike.
bool SaveJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              int quality)
{
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4)
        return false;
    const auto rgb = ToRgb(width, height, rgba);
    std::string encoded;
    return stbi_write_jpg_to_func(AppendBytes, &encoded, width, height, 3, rgb.data(), quality) !=
               0 &&
           WriteFileAtomically(path, encoded);
}
} // namespace platform
