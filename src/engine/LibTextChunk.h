#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One recorded text draw call: what was asked to be drawn, where, and in which font and size,
// for a screen that lays its texts out first and draws or inspects them later.
class LibTextChunk
{
public:
    LibTextChunk() = default;
    virtual ~LibTextChunk() = default;

    uint32_t word = 0;
    std::vector<uint8_t> block; // spare storage a screen may attach
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    uint32_t colour = 0;
    float width = 0.0f;
    int32_t alignment = 0;
    float size = 0.0f;
    std::string fontName;
};
