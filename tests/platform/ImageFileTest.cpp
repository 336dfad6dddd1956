#include "TestSupport.h"

#include "platform/ImageFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{
// Screenshots and render-target pictures replace an older file only once they are whole:
// a viewer that has the old picture open keeps reading all of it.
TEST(ImageFileWriteTest, SavedPicturesReplaceTheOldFileWhole)
{
    using Save = bool (*)(const std::string&, int, int, const std::vector<uint8_t>&);
    const std::pair<const char*, Save> cases[] = {
        {"shot.bmp", [](const std::string& p, int w, int h, const std::vector<uint8_t>& px)
         { return platform::SaveBmp(p, w, h, px); }},
        {"shot.jpg", [](const std::string& p, int w, int h, const std::vector<uint8_t>& px)
         { return platform::SaveJpeg(p, w, h, px); }},
    };
    for (const auto& [name, save] : cases)
    {
        TempDir dir;
        const std::string target = dir / name;
        const std::string oldPicture(50000, 'p');
        WriteFile(target, oldPicture);
        std::ifstream viewer(target, std::ios::binary);
        ASSERT_TRUE(viewer.is_open()) << name;

        const std::vector<uint8_t> rgba(32 * 16 * 4, 120);
        ASSERT_TRUE(save(target, 32, 16, rgba)) << name;
        const std::string seen((std::istreambuf_iterator<char>(viewer)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(seen, oldPicture) << name;

        std::string error;
        const auto decoded = platform::DecodeImageFile(target, error);
        ASSERT_TRUE(decoded.has_value()) << name << ": " << error;
        EXPECT_EQ(decoded->width, 32) << name;
        EXPECT_EQ(decoded->height, 16) << name;

        // A picture that cannot be made leaves the file that is there.
        const std::string kept = ReadFile(target);
        EXPECT_FALSE(save(target, 32, 16, std::vector<uint8_t>(10))) << name;
        EXPECT_EQ(ReadFile(target), kept) << name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << name;
    }
}

// A JPEG whose Huffman table announces more codes than a table holds is refused before the
// decoder builds the table (it would write past it).
TEST(ImageFileReadTest, AJpegHuffmanTableWithTooManyCodesIsRefused)
{
    TempDir dir;
    ASSERT_TRUE(
        platform::SaveJpeg(dir / "good.jpg", 16, 16, std::vector<uint8_t>(16 * 16 * 4, 90)));
    const std::string good = ReadFile(dir / "good.jpg");
    std::vector<uint8_t> bytes(good.begin(), good.end());
    std::string error;
    ASSERT_TRUE(platform::DecodeImageBytes(bytes, error).has_value()) << error;

    std::size_t table = 0;
    for (std::size_t at = 2; at + 1 < bytes.size(); ++at)
    {
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xC4)
        {
            table = at;
            break;
        }
    }
    ASSERT_NE(table, 0u);
    ASSERT_LT(table + 21, bytes.size());
    // The 16 code counts follow the marker, the length and the table's class byte.
    for (std::size_t count = 0; count < 16; ++count)
    {
        bytes[table + 5 + count] = 255;
    }
    error.clear();
    EXPECT_FALSE(platform::DecodeImageBytes(bytes, error).has_value());
    EXPECT_EQ(error, "bad JPEG Huffman table");

    // The decoder skips fill bytes before the start marker: so must the check.
    bytes.insert(bytes.begin(), {0xFF, 0xFF});
    error.clear();
    EXPECT_FALSE(platform::DecodeImageBytes(bytes, error).has_value());
    EXPECT_EQ(error, "bad JPEG Huffman table");
}
// A scan may name a Huffman table no segment defined. Whatever the heap held before, such a
// file decodes the same way: the decoder must not read leftovers as a table.
TEST(ImageFileReadTest, AScanWithUndefinedHuffmanTablesDecodesTheSameWhateverTheHeapHeld)
{
    TempDir dir;
    std::vector<uint8_t> noise(32 * 32 * 4);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = uint8_t(i * 37 % 251);
    ASSERT_TRUE(platform::SaveJpeg(dir / "noise.jpg", 32, 32, noise));
    const std::string saved = ReadFile(dir / "noise.jpg");
    std::vector<uint8_t> bytes(saved.begin(), saved.end());
    // Turning every table definition into an application segment leaves the scan naming
    // tables that were never defined.
    int hidden = 0;
    for (std::size_t at = 2; at + 1 < bytes.size(); ++at)
    {
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xC4)
        {
            bytes[at + 1] = 0xE4;
            ++hidden;
        }
    }
    ASSERT_GT(hidden, 0);

    const auto decodeAfter = [&](uint8_t leftover)
    {
        {
            // Freed blocks of the decoder's size are handed out again by the allocator.
            std::vector<std::vector<uint8_t>> blocks;
            for (std::size_t size = 4096; size <= 65536; size += 4096)
                blocks.emplace_back(size, leftover);
        }
        std::string error;
        auto image = platform::DecodeImageBytes(bytes, error);
        return std::make_pair(image ? image->levels.front() : std::vector<uint8_t>{}, error);
    };
    const auto zeroes = decodeAfter(0x00);
    const auto ones = decodeAfter(0xFF);
    EXPECT_EQ(zeroes.second, ones.second);
    EXPECT_EQ(zeroes.first, ones.first);
}
} // namespace
