#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/GfxTypes.h"

namespace platform
{
// Screen rectangles that opaque draws later in the frame will cover (a window over the star
// map), so that draws before them may leave them out. Triangles inside a rectangle are
// dropped; triangles across its edges are cut to their parts outside it, their colours and
// texture coordinates carried along, so what shows is drawn as before.
//
// A rectangle {left, top, right, bottom} stands for the pixels a quad with those corners
// covers: centres from left to right - 1 and top to bottom - 1. Vertices are the device's:
// x, y, z and 1/w floats, the colour word, then float texture coordinates up to the stride.
class GfxOccluders
{
public:
    // The box of a draw's vertices.
    struct Box
    {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    void Set(std::vector<PixelRect> rects);
    void Clear() { rects_.clear(); }
    bool Empty() const { return rects_.empty(); }
    const std::vector<PixelRect>& Rects() const { return rects_; }

    // True when some rectangle overlaps the box with area.
    bool Touches(const Box& box) const;
    // True when one rectangle holds the whole box: nothing drawn inside it can show.
    bool Hides(const Box& box) const;

    // Appends the parts of the triangle outside every rectangle to out as a triangle list, and
    // returns false when the triangle went through whole (nothing of it was hidden). A
    // triangle whose 1/w differ between corners is kept whole unless hidden, as its texture
    // coordinates do not vary linearly on the screen.
    bool Cut(const uint8_t* a, const uint8_t* b, const uint8_t* c, int stride,
             std::vector<uint8_t>& out) const;

private:
    std::vector<PixelRect> rects_;
};
} // namespace platform
