#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/GfxDevice.h"

namespace testsupport
{
// The back buffer size of the shared headless device.
constexpr int kGfxWidth = 256;
constexpr int kGfxHeight = 256;

// Makes the headless window once per test binary, and the engine's device with this back
// buffer size; a fixture that asks for another size gets a fresh device.
void EnsureHeadlessEngine(int width = kGfxWidth, int height = kGfxHeight);

// A temp home with the debug log open, the engine's device ready and its state reset
// between tests.
class GfxFixture : public UserRootFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    platform::GfxDevice& Device();
    // ARGB of one pixel of a surface (nullptr: the back buffer).
    uint32_t Pixel(int x, int y, platform::GfxTexture* surface = nullptr);
    std::string DrawLog() const;
    std::string ErrorText() const;
};

// The largest difference of one byte between two pictures (over the shorter one's bytes).
int WorstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
// A table case's name as a test name: every character but letters and digits made '_'.
std::string CaseName(std::string name);

// Tiny image files made in the tests.
std::string MakeBmp(int width, int height, const std::vector<uint32_t>& argb);
// A DDS file: fourCC "DXT1"/"DXT3"/"DXT5" with the given block bytes, or uncompressed with
// bitCount 32 (A8R8G8B8) or 24 (R8G8B8) and pixels in ARGB.
std::string MakeDdsCompressed(const char* fourCC, int width, int height, const std::string& blocks,
                              int mipCount = 1);
std::string MakeDdsUncompressed(int bitCount, int width, int height,
                                const std::vector<uint32_t>& argb);
} // namespace testsupport
