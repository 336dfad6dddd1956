// A font's width file and the glyph width text beside it, as content packs may replace them.
#include "FuzzDataSupport.h"

#include "engine/LibFont.h"

#include <algorithm>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PrepareFuzzDataReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first 1024 bytes (256 glyphs of 4) are the width file, the rest the width text.
    const size_t cut = std::min<size_t>(size, 1024);
    const std::string folder = FuzzScratchFolder();
    WriteFuzzFile(folder + "/fuzzfont.dds.dat", data, cut);
    const std::string textPath = folder + "/fuzzfont.dds.txt";
    if (size > cut)
    {
        WriteFuzzFile(textPath, data + cut, size - cut);
    }
    else
    {
        std::remove(textPath.c_str());
    }
    LibFont font;
    font.LoadWidths(32, folder + "/fuzzfont.dds.dat", "fuzzfont.dds", 20);
    long long total = 0;
    for (int glyph = 0; glyph < 256; ++glyph)
    {
        total += font.Width(glyph);
    }
    (void)total;
    return 0;
}
