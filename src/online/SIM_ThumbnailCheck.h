#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Challenge thumbnails come from other players through the server: before the game lets the
// texture loader near one, its header must name a JPEG or PNG picture of at most 1024 x 1024
// pixels in at most 2 MiB, and the whole picture must decode. The size is read from the
// header first, so a small file that claims a huge picture is refused before any decoding.
class SIM_ThumbnailCheck
{
public:
    static constexpr int kMaxSide = 1024;
    static constexpr std::size_t kMaxBytes = 2 * 1024 * 1024;

    // The picture's size from a JPEG frame header or a PNG header; false for anything else
    // or a header cut short.
    static bool ReadPictureSize(const std::vector<std::uint8_t>& bytes, int& width, int& height);
    // Whether the bytes make a thumbnail we show; the reason otherwise.
    static bool IsUsable(const std::vector<std::uint8_t>& bytes, std::string& why);
    // The same for a file (missing, unreadable and oversized files are refused).
    static bool IsUsableFile(const std::string& path, std::string& why);
};
