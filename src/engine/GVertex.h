#pragma once
#include <cstdint>

// The pre-transformed vertex of all 2D drawing: screen pixels, z, 1/w, ARGB colour, (u, v).
// Callers build these directly, so the layout is fixed.
struct GVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 1.0f;
    uint32_t color = 0xFFFFFFFF;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(GVertex) == 28, "GVertex is the 28-byte device layout");

// The same with a second pair of texture coordinates (for stage 1).
struct GVertex2
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 1.0f;
    uint32_t color = 0xFFFFFFFF;
    float u = 0.0f;
    float v = 0.0f;
    float u2 = 0.0f;
    float v2 = 0.0f;
};
static_assert(sizeof(GVertex2) == 36, "GVertex2 is the 36-byte device layout");
