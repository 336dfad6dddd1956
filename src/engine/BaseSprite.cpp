/*
 * Places, colours and draws one textured quad held as four corners in strip order, with y growing
 * downwards. The placing calls turn the centre, width, height and angle into corner positions, and
 * drawing and the screen test work from those corners. A later change to the size or angle
 * therefore shows only after the sprite is placed again. Draw and DrawClipped test the screen,
 * open the scene if needed and end in DrawStrip. DrawInRing builds its own triangles, cutting a
 * ring of segments against the quad. No draw call here selects a texture.
 */
#include "engine/BaseSprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"
#include "platform/GfxDevice.h"

BaseSprite::BaseSprite()
{
    vertices[0].u = 0.0f;
    vertices[0].v = 0.0f;
    vertices[1].u = 1.0f;
    vertices[1].v = 0.0f;
    vertices[2].u = 0.0f;
    vertices[2].v = 1.0f;
    vertices[3].u = 1.0f;
    vertices[3].v = 1.0f;
}

// Reads the corners as last placed, and only three of them, which is enough while the sides are
// upright. Points on an edge count as outside, so two quads that share an edge never both claim
// the same point.
bool BaseSprite::IsInside(float x, float y)
{
    return x > vertices[0].x && x < vertices[1].x && y > vertices[0].y && y < vertices[2].y;
}

// Rotates each corner's offset from the centre and adds the centre back. With y pointing down, a
// positive angle turns clockwise: for a 4 by 2 sprite at 90 degrees the top-left offset (-2, -1)
// becomes (1, -2), at the upper right. The offsets must stay in vertex order, because the texture
// coordinates are tied to the same indices.
void BaseSprite::PlaceTurned(float x, float y, float sine, float cosine)
{
    const float hw = width * 0.5f;
    const float hh = height * 0.5f;
    const float offsets[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    for (size_t i = 0; i < 4; ++i)
    {
        const float dx = offsets[i][0];
        const float dy = offsets[i][1];
        vertices[i].x = x + dx * cosine - dy * sine;
        vertices[i].y = y + dx * sine + dy * cosine;
    }
}

void BaseSprite::SetPosition(float x, float y)
{
    if (!noRotate && angle != 0.0f)
    {
        // Degrees to radians, the factor being pi / 180.
        const float radians = angle * 0.017453292f;
        PlaceTurned(x, y, std::sin(radians), std::cos(radians));
        return;
    }
    const float hw = width * 0.5f;
    const float hh = height * 0.5f;
    vertices[0].x = vertices[2].x = x - hw;
    vertices[1].x = vertices[3].x = x + hw;
    vertices[0].y = vertices[1].y = y - hh;
    vertices[2].y = vertices[3].y = y + hh;
}

void BaseSprite::SetPositionFast(float x, float y)
{
    if (!noRotate && angle != 0.0f)
    {
        // Whole degrees from the tables; an angle outside [0, 360) is wrapped into them.
        int degrees = int(angle) % 360;
        // The remainder keeps the sign of the angle, so -30.7 truncates to -30 and becomes 330, a
        // valid table index.
        if (degrees < 0)
            degrees += 360;
        PlaceTurned(x, y, SinTable()[size_t(degrees)], CosTable()[size_t(degrees)]);
        return;
    }
    // The qualified name runs this class's version even when a derived class overrides
    // SetPosition.
    BaseSprite::SetPosition(x, y);
}

// Takes the turn from the caller, so one sine and cosine can serve many sprites. It neither reads
// nor updates angle, and it ignores noRotate.
void BaseSprite::SetPositionSinCos(float x, float y, float sine, float cosine)
{
    PlaceTurned(x, y, sine, cosine);
}

void BaseSprite::SetColor(int alpha, int red, int green, int blue)
{
    // Packs the channels as ARGB with alpha in the top byte. Each keeps its low eight bits and is
    // not clamped, so 256 becomes 0; callers keep the values within 0 to 255.
    const uint32_t color = uint32_t(alpha & 0xFF) << 24 | uint32_t(red & 0xFF) << 16 |
                           uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF);
    for (auto& vertex : vertices)
        vertex.color = color;
}

void BaseSprite::SetColor(uint32_t argb)
{
    for (auto& vertex : vertices)
        vertex.color = argb;
}

// Passing the left and right or the top and bottom values swapped mirrors the picture without
// moving the quad.
void BaseSprite::SetTextureCoords(float leftU, float topV, float rightU, float bottomV)
{
    vertices[0].u = leftU;
    vertices[0].v = topV;
    vertices[1].u = rightU;
    vertices[1].v = topV;
    vertices[2].u = leftU;
    vertices[2].v = bottomV;
    vertices[3].u = rightU;
    vertices[3].v = bottomV;
}

void BaseSprite::SetFrame(int cellIndex, BaseSprite& sprite, int cellCount)
{
    // The sheet has as many columns as the whole part of the square root of the count; a count
    // below 1 is taken as 1, which avoids a division by zero. With 16 cells there are 4 per row,
    // so cell 6 is column 2, row 1: u from 0.5 to 0.75 and v from 0.25 to 0.5.
    const int perRow = std::max(1, int(std::sqrt(float(std::max(cellCount, 1)))));
    const float cell = 1.0f / float(perRow);
    const int column = cellIndex % perRow;
    const int row = cellIndex / perRow;
    sprite.SetTextureCoords(float(column) * cell, float(row) * cell, float(column + 1) * cell,
                            float(row + 1) * cell);
}

bool BaseSprite::IsOnScreen() const
{
    const float w = float(ScreenSize().width);
    const float h = float(ScreenSize().height);
    if (angle == 0.0f)
    {
        for (const auto& vertex : vertices)
            if (vertex.x > 0.0f && vertex.x < w && vertex.y > 0.0f && vertex.y < h)
                return true;
        // A quad larger than the screen can cross it with no corner inside, so these cases look
        // for sides that pass right over it.
        const bool spansHeight = vertices[0].y < 0.0f && vertices[2].y > h;
        const bool spansWidth = vertices[0].x < 0.0f && vertices[1].x > w;
        const auto insideX = [w](float x) { return x > 0.0f && x < w; };
        const auto insideY = [h](float y) { return y > 0.0f && y < h; };
        if (spansHeight && (insideX(vertices[0].x) || insideX(vertices[1].x) || spansWidth))
            return true;
        if (spansWidth && (insideY(vertices[0].y) || insideY(vertices[2].y) || spansHeight))
            return true;
        return false;
    }
    // A turned quad is judged by its bounding box. The box may overlap the screen where the quad
    // itself does not, which costs a needless draw but never hides a visible sprite by that
    // margin.
    float minX = vertices[0].x, maxX = vertices[0].x, minY = vertices[0].y, maxY = vertices[0].y;
    for (const auto& vertex : vertices)
    {
        minX = std::min(minX, vertex.x);
        maxX = std::max(maxX, vertex.x);
        minY = std::min(minY, vertex.y);
        maxY = std::max(maxY, vertex.y);
    }
    const int left = int(minX), right = int(maxX), top = int(minY), bottom = int(maxY);
    // Rectangles intersect when they overlap with some area.
    return left < int(w) && right > 0 && top < int(h) && bottom > 0;
}

void BaseSprite::DrawStrip(const std::array<GVertex, 4>& quad)
{
    auto& engine = GetD3DEngine();
    auto* device = engine.Device();
    if (!device)
        return;
    device->SetVertexFormat(platform::VertexFormat::Textured);
    device->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, quad.data(),
                            sizeof(GVertex));
}

void BaseSprite::Draw()
{
    if (!IsOnScreen())
        return;
    auto& engine = GetD3DEngine();
    if (!engine.SceneOpen())
        engine.BeginScene();
    DrawStrip(vertices);
}

void BaseSprite::DrawClipped(float left, float top, float right, float bottom)
{
    // The cuts go into a copy, so the sprite keeps its own corners for the next draw.
    BaseSprite copy(*this);
    auto& v = copy.vertices;
    // Both texture spans are taken before any cut, since the cuts below change the coordinates
    // they come from.
    const float du = v[1].u - v[0].u;
    const float dv = v[2].v - v[0].v;
    if (left > v[0].x)
    {
        // The share of the width cut away is also the share of the texture span to drop: for a
        // quad 100 wide starting at x 10, a left limit of 35 gives 0.25, and u moves from 0 to
        // 0.25. The width and height fields must match the placed corners for this to hold.
        const float f = (left - v[0].x) / width;
        v[0].x = v[2].x = left;
        v[0].u += du * f;
        v[2].u += du * f;
    }
    if (right < v[1].x)
    {
        const float f = (v[1].x - right) / width;
        v[1].x = v[3].x = right;
        v[1].u -= du * f;
        v[3].u -= du * f;
    }
    if (top > v[0].y)
    {
        const float f = (top - v[0].y) / height;
        v[0].y = v[1].y = top;
        v[0].v += dv * f;
        v[1].v += dv * f;
    }
    if (bottom < v[2].y)
    {
        const float f = (v[2].y - bottom) / height;
        v[2].y = v[3].y = bottom;
        v[2].v -= dv * f;
        v[3].v -= dv * f;
    }
    if (!copy.IsOnScreen())
        return;
    auto& engine = GetD3DEngine();
    if (!engine.SceneOpen())
        engine.BeginScene();
    DrawStrip(copy.vertices);
}

namespace
{
struct RingCorner
{
    double x = 0.0;
    double y = 0.0;
};

// The part of the convex polygon on the inner side of the edge from a to b (inner: the side
// where the cross product times the winding is not negative), into kept.
void KeepInside(const std::vector<RingCorner>& polygon, const RingCorner& a, const RingCorner& b,
                double winding, std::vector<RingCorner>& kept)
{
    // Clearing first means kept must not be the same vector as polygon.
    kept.clear();
    // For an edge from (0, 0) to (10, 0) with winding 1, the point (3, 2) gives 20 and is inside.
    // The value grows evenly with the distance from the edge, which lets the crossing below be
    // found by proportion.
    const auto side = [&](const RingCorner& p)
    { return ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) * winding; };
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const RingCorner& p = polygon[i];
        const RingCorner& q = polygon[(i + 1) % polygon.size()];
        const double sp = side(p);
        const double sq = side(q);
        if (sp >= 0.0)
            kept.push_back(p);
        // One end is inside and the other is not, so the difference sf - st cannot be zero. Values
        // of 6 and -2 put the crossing at t = 0.75.
        if ((sp >= 0.0) != (sq >= 0.0))
        {
            // From the edge's corners in one order, so neighbouring pieces sharing the edge
            // get the same corner.
            const bool ordered = p.x < q.x || (p.x == q.x && p.y <= q.y);
            const RingCorner& from = ordered ? p : q;
            const RingCorner& to = ordered ? q : p;
            const double sf = ordered ? sp : sq;
            const double st = ordered ? sq : sp;
            const double t = sf / (sf - st);
            kept.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
    }
}
} // namespace

// Approximates the ring with straight-sided segments, cuts each to the quad and draws what is left
// as one triangle list. Unlike Draw it does not open the scene, so that must be done before the
// call.
void BaseSprite::DrawInRing(float centreX, float centreY, float innerRadius, float outerRadius,
                            float pixelsPerTexel)
{
    auto& engine = GetD3DEngine();
    auto* device = engine.Device();
    if (!device)
        return;
    const auto& v = vertices;
    const bool oneColour =
        v[1].color == v[0].color && v[2].color == v[0].color && v[3].color == v[0].color;
    // The quad's corners in drawing order, and its texture coordinates as a function of place.
    const RingCorner q0{v[0].x, v[0].y};
    const RingCorner q1{v[1].x, v[1].y};
    const RingCorner q2{v[2].x, v[2].y};
    const RingCorner q3{v[3].x, v[3].y};
    const double e1x = q1.x - q0.x, e1y = q1.y - q0.y;
    const double e2x = q2.x - q0.x, e2y = q2.y - q0.y;
    // The signed area spanned by the two sides leaving corner 0. It divides in the texture mapping
    // below, so a collapsed quad is drawn whole instead. Corner 3 plays no part in that mapping,
    // which fits quads placed as parallelograms.
    const double det = e1x * e2y - e1y * e2x;
    if (!device->LayerShortcuts() || !oneColour || std::abs(det) < 1e-6)
    {
        DrawStrip(vertices);
        return;
    }
    // Bilinear filtering, and the smaller mip levels of a picture drawn small, spread its
    // edges by about a texel of the level read: at most a couple of screen pixels.
    const float margin = 2.0f * std::max(pixelsPerTexel, 1.0f) + 2.0f;
    // At one pixel per texel the margin is 4, so radii 50 and 80 become 46 and 84. An inner radius
    // of 3 would drop to 0 and make the shape a disc.
    const double inner = std::max(0.0, double(innerRadius) - margin);
    const double outer = double(outerRadius) + margin;
    const double pi = 3.14159265358979323846;
    // Arcs of about 40 pixels: the corners' circle lies a fraction of a pixel outside.
    constexpr int kMostSegments = 96;
    // An outer radius of 400 gives 63 segments, while 84 would give 14 and is raised to 16. The
    // upper limit also keeps the count within the directions table.
    const int segments = std::clamp(int(std::ceil(2.0 * pi * outer / 40.0)), 16, kMostSegments);
    // The outer corners on the circle about the outer edge, the inner ones on the inner edge:
    // the band between holds the whole ring.
    const double outerCorner = outer / std::cos(pi / segments);
    // A mirrored quad has a negative area; flipping the sign keeps its interior on the inner side
    // of every edge.
    const double winding = det > 0.0 ? 1.0 : -1.0;
    // The corners in order around the outline; strip order would cross over itself and not form a
    // convex polygon.
    const std::vector<RingCorner> quad{q0, q1, q3, q2};
    const float screenWidth = float(ScreenSize().width);
    const float screenHeight = float(ScreenSize().height);
    const double left = std::max(std::min({q0.x, q1.x, q2.x, q3.x}), 0.0);
    const double right = std::min(std::max({q0.x, q1.x, q2.x, q3.x}), double(screenWidth));
    const double top = std::max(std::min({q0.y, q1.y, q2.y, q3.y}), 0.0);
    const double bottom = std::min(std::max({q0.y, q1.y, q2.y, q3.y}), double(screenHeight));
    // These buffers keep their memory between calls and are shared by all sprites, so two calls
    // must not run at once.
    static std::vector<GVertex> triangles;
    static std::vector<RingCorner> piece;
    static std::vector<RingCorner> kept;
    triangles.clear();
    // Solves p = q0 + a * e1 + b * e2 for a and b, then blends the texture coordinates by them. In
    // a 100 by 50 quad at (10, 10), the point (35, 35) gives a = 0.25 and b = 0.5. Colour and the
    // other fields come from corner 0, which is why all four colours must match.
    const auto corner = [&](const RingCorner& p)
    {
        const double dx = p.x - q0.x, dy = p.y - q0.y;
        const double a = (dx * e2y - dy * e2x) / det;
        const double b = (e1x * dy - e1y * dx) / det;
        GVertex out = v[0];
        out.x = float(p.x);
        out.y = float(p.y);
        out.u = float(v[0].u + a * (double(v[1].u) - v[0].u) + b * (double(v[2].u) - v[0].u));
        out.v = float(v[0].v + a * (double(v[1].v) - v[0].v) + b * (double(v[2].v) - v[0].v));
        return out;
    };
    // The segments' directions, worked out once for each count.
    static std::vector<std::vector<RingCorner>> directions(kMostSegments + 1);
    std::vector<RingCorner>& unit = directions[size_t(segments)];
    if (unit.empty())
    {
        for (int i = 0; i < segments; ++i)
            unit.push_back({std::cos(2.0 * pi * i / segments), std::sin(2.0 * pi * i / segments)});
        unit.push_back(unit.front()); // the circle closes on the very corner it began at
    }
    for (int i = 0; i < segments; ++i)
    {
        const RingCorner& d0 = unit[size_t(i)];
        const RingCorner& d1 = unit[size_t(i) + 1];
        // The corners run along the outer edge and back along the inner one, keeping the piece
        // convex; with no inner radius it is a wedge ending at the centre.
        piece.assign({{centreX + outerCorner * d0.x, centreY + outerCorner * d0.y},
                      {centreX + outerCorner * d1.x, centreY + outerCorner * d1.y}});
        if (inner > 0.0)
        {
            piece.push_back({centreX + inner * d1.x, centreY + inner * d1.y});
            piece.push_back({centreX + inner * d0.x, centreY + inner * d0.y});
        }
        else
            piece.push_back({double(centreX), double(centreY)});
        double minX = piece[0].x, maxX = piece[0].x, minY = piece[0].y, maxY = piece[0].y;
        for (const RingCorner& p : piece)
        {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // A cheap test against the part of the quad's bounding box on the screen, before the
        // costlier cutting.
        if (maxX <= left || minX >= right || maxY <= top || minY >= bottom)
            continue;
        // Each pass cuts by one side of the quad, and the swap makes the result the input of the
        // next. Fewer than three corners means nothing is left.
        for (size_t e = 0; e < quad.size() && piece.size() >= 3; ++e)
        {
            KeepInside(piece, quad[e], quad[(e + 1) % quad.size()], winding, kept);
            piece.swap(kept);
        }
        // A convex piece is split into a fan from its first corner, so five corners give three
        // triangles.
        for (size_t k = 1; k + 1 < piece.size(); ++k)
        {
            triangles.push_back(corner(piece[0]));
            triangles.push_back(corner(piece[k]));
            triangles.push_back(corner(piece[k + 1]));
        }
    }
    if (triangles.empty())
        return;
    device->SetVertexFormat(platform::VertexFormat::Textured);
    device->DrawPrimitiveUP(platform::PrimitiveType::TriangleList, int(triangles.size() / 3),
                            triangles.data(), sizeof(GVertex));
}

// Corners 0 and 3 are cut to whole pixels and taken as opposite corners of an upright rectangle,
// which matches the quad only while it is unturned.
void BaseSprite::DrawBoundsOutline(uint32_t color)
{
    GetD3DEngine().DrawRect(color, GRect{int(vertices[0].x), int(vertices[0].y), int(vertices[3].x),
                                         int(vertices[3].y)});
}

void BaseSprite::DrawBoundsFilled(uint32_t color)
{
    GetD3DEngine().DrawFilledRect(color, GRect{int(vertices[0].x), int(vertices[0].y),
                                               int(vertices[3].x), int(vertices[3].y)});
}
