/*
 * Keeps a ribbon's points, newest first, and turns them into a strip of joined quads each frame.
 * Setup comes first, since it sets the point count, width and texture window. After that the owner
 * ages the points, moves the head and offers new points, and Render builds the quads and adds them
 * to the global batch. Build also retires faded points, so it changes the ribbon as well as
 * reading it.
 */
#include "render/GUI_TrailRibbon.h"

#include <algorithm>
#include <cmath>

#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"
#include "render/GUI_Map.h"

namespace
{
constexpr float kScreenMargin = 16.0f;
} // namespace

GUI_TrailRibbon::GUI_TrailRibbon()
{
    // Set once here, as Setup writes only the texture coordinates and Build only x, y and colour.
    for (GVertex& v : quads_)
    {
        v.z = 0.0f;
        v.rhw = 1.0f;
    }
}

void GUI_TrailRibbon::Setup(int band, float pointCount, float width, float minimumSegment)
{
    headFade = false;
    // Stored squared so that AddPoint can compare distances without a square root.
    minimumSquared_ = minimumSegment * minimumSegment;
    width_ = width;
    // The clamp keeps every later loop inside the fixed arrays; a count of 0 gives a ribbon that
    // never draws.
    pointCount_ = std::clamp(static_cast<int>(pointCount), 0, kMaxPoints);
    for (Point& p : points_)
    {
        p.alive = false;
        p.age = 0.0f;
    }
    switch (band)
    {
    case 0:
        bandU0_ = 0.0f, bandU1_ = 0.5f, bandV0_ = 0.05f, bandV1_ = 0.45f;
        break;
    case 2:
        bandU0_ = 0.0f, bandU1_ = 0.5f, bandV0_ = 0.55f, bandV1_ = 0.95f;
        break;
    case 3:
        bandU0_ = 0.5f, bandU1_ = 1.0f, bandV0_ = 0.55f, bandV1_ = 0.95f;
        break;
    default:
        bandU0_ = 0.5f, bandU1_ = 1.0f, bandV0_ = 0.05f, bandV1_ = 0.45f;
        break;
    }
    for (int q = 0; q < kMaxPoints; ++q)
    {
        GVertex* v = &quads_[static_cast<std::size_t>(q) * 4];
        v[0].u = bandU0_, v[0].v = bandV0_;
        v[1].u = bandU1_, v[1].v = bandV0_;
        v[2].u = bandU0_, v[2].v = bandV1_;
        v[3].u = bandU1_, v[3].v = bandV1_;
    }
}

void GUI_TrailRibbon::AgePoints(float ms)
{
    for (int i = 0; i < pointCount_; ++i)
    {
        points_[static_cast<std::size_t>(i)].age += ms;
    }
}

void GUI_TrailRibbon::MoveHead(float x, float y)
{
    points_[0].x = x;
    points_[0].y = y;
}

void GUI_TrailRibbon::AddPoint(float heading, float x, float y)
{
    if (pointCount_ < 1)
    {
        return;
    }
    // Point 0 travels with the owner through MoveHead, so the distance is measured from point 1,
    // the last one left behind. With a minimum segment of 3, a distance of 3 is refused (9 <= 9)
    // and 4 is accepted.
    const Point& last = points_[pointCount_ > 1 ? 1 : 0];
    lastDistanceSquared_ = (x - last.x) * (x - last.x) + (y - last.y) * (y - last.y);
    if (lastDistanceSquared_ <= minimumSquared_)
    {
        return;
    }
    // Copies from the tail forwards so that no point is overwritten before it has moved. The
    // oldest point drops off, and the old head becomes point 1, fixed where it stood.
    for (int i = pointCount_ - 1; i > 0; --i)
    {
        points_[static_cast<std::size_t>(i)] = points_[static_cast<std::size_t>(i - 1)];
    }
    lastHeading_ = heading;
    points_[0] = Point{x,
                       y,
                       true,
                       0.0f,
                       std::sin(heading * kDegreesToRadians),
                       std::cos(heading * kDegreesToRadians)};
}

void GUI_TrailRibbon::Clear()
{
    for (int i = 0; i < pointCount_; ++i)
    {
        points_[static_cast<std::size_t>(i)].alive = false;
        points_[static_cast<std::size_t>(i)].age = 0.0f;
    }
}

void GUI_TrailRibbon::Render()
{
    Build();
    if (quadsDrawn_ > 0)
    {
        GlobalVertexBuffer().AddVertices(quads_.data(), quadsDrawn_ * 4);
    }
}

void GUI_TrailRibbon::Build()
{
    walked_ = 0;
    quadsDrawn_ = 0;
    anyAlive_ = false;
    for (int i = 0; i < pointCount_; ++i)
    {
        anyAlive_ = anyAlive_ || points_[static_cast<std::size_t>(i)].alive;
    }
    if (!anyAlive_)
    {
        return;
    }
    const GUI_Map& map = GetBattleMap();
    // Half the ribbon's width in pixels: width 4 at zoom 0.5 gives 1.
    const float k = width_ * map.zoom / 2.0f;
    const float right = static_cast<float>(ScreenSize().width) + kScreenMargin;
    const float bottom = static_cast<float>(ScreenSize().height) + kScreenMargin;
    bool havePrevious = false;
    int previousAlpha = 255;
    GVertex previousLeft{};
    GVertex previousRight{};
    for (int i = 0; i < pointCount_; ++i)
    {
        Point& p = points_[static_cast<std::size_t>(i)];
        if (!p.alive)
        {
            continue;
        }
        ++walked_;
        const float sx = map.ToScreenX(p.x);
        const float sy = map.ToScreenY(p.y);
        // Points beyond the margin add no quad but stay alive until they outlive the lifetime, as
        // the camera may return to them. The previous edge is left alone, so the next visible
        // point joins straight to the last visible one.
        if (sx < -kScreenMargin || sy < -kScreenMargin || sx > right || sy > bottom)
        {
            if (p.age > lifetime)
            {
                p.alive = false;
            }
            continue;
        }
        const float f = p.age / lifetime;
        // Age 750 of 1500 gives 255 - 127 = 128. From the full lifetime on, alpha is exactly 0,
        // the value that the cut-off tests below rely on.
        int alpha = f < 1.0f ? 255 - static_cast<int>(std::clamp(f, 0.0f, 1.0f) * 255.0f) : 0;
        uint32_t colour = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu;
        // Without head fade the head is opaque at any age, so the ribbon stays bright at its
        // owner.
        if (i == 0 && !headFade)
        {
            colour = 0xFFFFFFFFu;
            alpha = 255;
        }
        if (havePrevious && previousAlpha == 0)
        {
            // The walk ended at a fully faded point: everything behind it goes too.
            p.alive = false;
            break;
        }
        if (alpha == 0)
        {
            p.alive = false; // still drawn this frame
        }
        // Rotates an offset by the heading stored with the point, then moves it to the point's
        // screen position; a heading of 0 leaves the offset as it is.
        const auto turned = [&](float u, float v, GVertex& out)
        {
            out.x = sx + u * p.cosine - v * p.sine;
            out.y = sy + u * p.sine + v * p.cosine;
            out.color = colour;
        };
        GVertex* q = &quads_[static_cast<std::size_t>(quadsDrawn_) * 4];
        // Reusing the last quad's far corners and colours closes the seam at bends and blends the
        // fade along the strip. The first quad has no neighbour and is a square of side 2k around
        // its own point.
        if (havePrevious)
        {
            q[0].x = previousLeft.x, q[0].y = previousLeft.y, q[0].color = previousLeft.color;
            q[1].x = previousRight.x, q[1].y = previousRight.y, q[1].color = previousRight.color;
        }
        else
        {
            turned(-k, -k, q[0]);
            turned(k, -k, q[1]);
        }
        turned(-k, k, q[2]);
        turned(k, k, q[3]);
        previousLeft = q[2];
        previousRight = q[3];
        previousAlpha = alpha;
        havePrevious = true;
        // At most one quad is made per point, so the count cannot pass the room in the quad array.
        ++quadsDrawn_;
        // A fading head that has gone fully transparent ends the ribbon, so the points behind it
        // are not walked.
        if (i == 0 && headFade && alpha == 0)
        {
            break;
        }
    }
}
