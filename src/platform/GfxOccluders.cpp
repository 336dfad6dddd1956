#include "platform/GfxOccluders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace platform
{
namespace
{
// x, y, z, 1/w, the colour's four bytes, and up to twelve more floats.
constexpr size_t kCutAttributes = 20;
constexpr size_t kColourAt = 4;
constexpr size_t kFloatsAt = 8;
// A triangle cut by at most four edges has at most seven corners.
constexpr size_t kMaxCorners = 8;

struct CutCorner
{
    std::array<float, kCutAttributes> a{};
};

struct CutPolygon
{
    std::array<CutCorner, kMaxCorners> corners{};
    size_t count = 0;
};

size_t ExtraFloats(int stride)
{
    return std::min(size_t(std::max(stride - 20, 0)) / 4, kCutAttributes - kFloatsAt);
}

CutCorner ReadCorner(const uint8_t* vertex, int stride)
{
    CutCorner corner;
    std::memcpy(corner.a.data(), vertex, 4 * sizeof(float));
    uint32_t colour = 0;
    std::memcpy(&colour, vertex + 16, 4);
    for (size_t i = 0; i < 4; ++i)
        corner.a[kColourAt + i] = float((colour >> (8 * i)) & 0xFF);
    std::memcpy(corner.a.data() + kFloatsAt, vertex + 20, ExtraFloats(stride) * sizeof(float));
    return corner;
}

void WriteCorner(const CutCorner& corner, int stride, std::vector<uint8_t>& out)
{
    const size_t at = out.size();
    out.resize(at + size_t(stride), 0);
    uint8_t* vertex = out.data() + at;
    std::memcpy(vertex, corner.a.data(), 4 * sizeof(float));
    uint32_t colour = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        const float channel = std::clamp(std::round(corner.a[kColourAt + i]), 0.0f, 255.0f);
        colour |= uint32_t(channel) << (8 * i);
    }
    std::memcpy(vertex + 16, &colour, 4);
    std::memcpy(vertex + 20, corner.a.data() + kFloatsAt, ExtraFloats(stride) * sizeof(float));
}

GfxOccluders::Box BoxOf(const CutPolygon& polygon)
{
    GfxOccluders::Box box{polygon.corners[0].a[0], polygon.corners[0].a[1], polygon.corners[0].a[0],
                          polygon.corners[0].a[1]};
    for (size_t i = 1; i < polygon.count; ++i)
    {
        box.left = std::min(box.left, polygon.corners[i].a[0]);
        box.right = std::max(box.right, polygon.corners[i].a[0]);
        box.top = std::min(box.top, polygon.corners[i].a[1]);
        box.bottom = std::max(box.bottom, polygon.corners[i].a[1]);
    }
    return box;
}

bool Overlaps(const PixelRect& rect, const GfxOccluders::Box& box)
{
    return box.left < float(rect.right) && box.right > float(rect.left) &&
           box.top < float(rect.bottom) && box.bottom > float(rect.top);
}

bool Holds(const PixelRect& rect, const GfxOccluders::Box& box)
{
    return box.left >= float(rect.left) && box.right <= float(rect.right) &&
           box.top >= float(rect.top) && box.bottom <= float(rect.bottom);
}

// Where the edge from a to b meets the line. Worked out from the edge's corners in one order
// whichever way the edge runs, so the two triangles on either side of an edge cut it at the
// very same corner and leave no crack between them.
CutCorner CornerOnLine(const CutCorner& a, const CutCorner& b, size_t axis, float limit)
{
    const bool ordered = a.a[0] < b.a[0] || (a.a[0] == b.a[0] && a.a[1] <= b.a[1]);
    const CutCorner& from = ordered ? a : b;
    const CutCorner& to = ordered ? b : a;
    const double t = (double(limit) - from.a[axis]) / (double(to.a[axis]) - from.a[axis]);
    CutCorner made;
    for (size_t k = 0; k < kCutAttributes; ++k)
        made.a[k] = float(from.a[k] + (double(to.a[k]) - from.a[k]) * t);
    made.a[axis] = limit;
    return made;
}

// The part of the polygon where the coordinate (0 for x, 1 for y) times the sign stays at or
// below the limit times the sign; the corners made on the edge lie exactly on it.
CutPolygon KeepSide(const CutPolygon& polygon, size_t axis, float limit, float sign)
{
    CutPolygon kept;
    for (size_t i = 0; i < polygon.count; ++i)
    {
        const CutCorner& a = polygon.corners[i];
        const CutCorner& b = polygon.corners[(i + 1) % polygon.count];
        const bool inA = a.a[axis] * sign <= limit * sign;
        const bool inB = b.a[axis] * sign <= limit * sign;
        if (inA && kept.count < kMaxCorners)
            kept.corners[kept.count++] = a;
        if (inA != inB && kept.count < kMaxCorners)
            kept.corners[kept.count++] = CornerOnLine(a, b, axis, limit);
    }
    return kept;
}

double Area(const CutPolygon& polygon)
{
    double twice = 0.0;
    for (size_t i = 0; i < polygon.count; ++i)
    {
        const CutCorner& a = polygon.corners[i];
        const CutCorner& b = polygon.corners[(i + 1) % polygon.count];
        twice += double(a.a[0]) * b.a[1] - double(b.a[0]) * a.a[1];
    }
    return std::abs(twice) * 0.5;
}

void AddIfAny(std::vector<CutPolygon>& pieces, const CutPolygon& piece)
{
    if (piece.count >= 3 && Area(piece) > 1e-9)
        pieces.push_back(piece);
}

// The polygon less the rectangle: left of it, right of it, and above and below it between.
void Subtract(const CutPolygon& polygon, const PixelRect& rect, std::vector<CutPolygon>& pieces)
{
    const float left = float(rect.left);
    const float right = float(rect.right);
    AddIfAny(pieces, KeepSide(polygon, 0, left, 1.0f));
    AddIfAny(pieces, KeepSide(polygon, 0, right, -1.0f));
    const CutPolygon between = KeepSide(KeepSide(polygon, 0, left, -1.0f), 0, right, 1.0f);
    if (between.count < 3)
        return;
    AddIfAny(pieces, KeepSide(between, 1, float(rect.top), 1.0f));
    AddIfAny(pieces, KeepSide(between, 1, float(rect.bottom), -1.0f));
}
} // namespace

void GfxOccluders::Set(std::vector<PixelRect> rects)
{
    rects_.clear();
    for (const PixelRect& rect : rects)
    {
        if (rect.right > rect.left && rect.bottom > rect.top)
            rects_.push_back(rect);
    }
}

bool GfxOccluders::Touches(const Box& box) const
{
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const PixelRect& rect) { return Overlaps(rect, box); });
}

bool GfxOccluders::Hides(const Box& box) const
{
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const PixelRect& rect) { return Holds(rect, box); });
}

bool GfxOccluders::Cut(const uint8_t* a, const uint8_t* b, const uint8_t* c, int stride,
                       std::vector<uint8_t>& out) const
{
    // The positions alone first: most triangles of a draw that meets an occluder do not.
    float xy[3][2];
    std::memcpy(xy[0], a, sizeof(xy[0]));
    std::memcpy(xy[1], b, sizeof(xy[1]));
    std::memcpy(xy[2], c, sizeof(xy[2]));
    const Box box{
        std::min({xy[0][0], xy[1][0], xy[2][0]}), std::min({xy[0][1], xy[1][1], xy[2][1]}),
        std::max({xy[0][0], xy[1][0], xy[2][0]}), std::max({xy[0][1], xy[1][1], xy[2][1]})};
    const auto whole = [&]
    {
        for (const uint8_t* vertex : {a, b, c})
            out.insert(out.end(), vertex, vertex + stride);
        return false;
    };
    if (!Touches(box))
        return whole();
    if (Hides(box))
        return true;
    CutPolygon triangle;
    triangle.corners[0] = ReadCorner(a, stride);
    triangle.corners[1] = ReadCorner(b, stride);
    triangle.corners[2] = ReadCorner(c, stride);
    triangle.count = 3;
    const float w = triangle.corners[0].a[3];
    if (triangle.corners[1].a[3] != w || triangle.corners[2].a[3] != w)
        return whole();

    // Kept between calls: a cut draw cuts many triangles.
    thread_local std::vector<CutPolygon> pieces;
    thread_local std::vector<CutPolygon> next;
    pieces.assign(1, triangle);
    for (const PixelRect& rect : rects_)
    {
        next.clear();
        for (const CutPolygon& piece : pieces)
        {
            const Box pieceBox = BoxOf(piece);
            if (!Overlaps(rect, pieceBox))
                next.push_back(piece);
            else if (!Holds(rect, pieceBox))
                Subtract(piece, rect, next);
        }
        pieces.swap(next);
    }
    for (const CutPolygon& piece : pieces)
    {
        for (size_t i = 1; i + 1 < piece.count; ++i)
        {
            WriteCorner(piece.corners[0], stride, out);
            WriteCorner(piece.corners[i], stride, out);
            WriteCorner(piece.corners[i + 1], stride, out);
        }
    }
    return true;
}
} // namespace platform
