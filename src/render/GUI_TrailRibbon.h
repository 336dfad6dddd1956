#pragma once
#include <array>

#include "engine/GVertex.h"

// A fading ribbon of up to 96 points behind an engine or a missile. The head follows its
// owner every frame; a point is committed each time the owner has gone further than the
// minimum segment length; points fade out over the lifetime and the walk that draws them
// cuts the tail at the first fully faded point. Fixed arrays: nothing is allocated in play.
class GUI_TrailRibbon
{
public:
    static constexpr int kMaxPoints = 96;

    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;
        bool alive = false;
        float age = 0.0f;
        float sine = 0.0f;
        float cosine = 1.0f;
    };

    GUI_TrailRibbon();
    // Band picks one of the four ribbon styles in the quarters of the contrail texture.
    void Setup(int band, float pointCount, float width, float minimumSegment);
    void AgePoints(float ms);
    void AddPoint(float heading, float x, float y);
    // Moves the head (point 0) without committing a point.
    void MoveHead(float x, float y);
    // Appends the quads to the global batch; the caller binds the texture and flushes.
    void Render();
    // Walks the points and builds this frame's quads (Quads, QuadsDrawn x 4 vertices) without
    // drawing them.
    void Build();
    const GVertex* Quads() const { return quads_.data(); }
    void Clear();

    const Point& GetPoint(int i) const { return points_[static_cast<std::size_t>(i)]; }
    int PointCount() const { return pointCount_; }
    int QuadsDrawn() const { return quadsDrawn_; }
    bool AnyAlive() const { return anyAlive_; }
    float lifetime = 1500.0f;
    bool headFade = false;

private:
    std::array<Point, kMaxPoints> points_{};
    std::array<GVertex, kMaxPoints * 4> quads_{};
    float bandU0_ = 0.5f;
    float bandU1_ = 1.0f;
    float bandV0_ = 0.05f;
    float bandV1_ = 0.45f;
    float width_ = 1.5f;
    float minimumSquared_ = 9.0f;
    float lastDistanceSquared_ = 0.0f;
    float lastHeading_ = 0.0f;
    int pointCount_ = 0;
    int walked_ = 0;
    int quadsDrawn_ = 0;
    bool anyAlive_ = false;
};
