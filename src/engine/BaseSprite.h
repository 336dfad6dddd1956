#pragma once
#include <array>
#include <cstdint>

#include "engine/GVertex.h"

// One textured quad of four pre-transformed vertices with a centre, size, angle and colour.
// Vertices: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right (at angle 0), drawn as a
// strip of two triangles.
class BaseSprite
{
public:
    BaseSprite();
    virtual ~BaseSprite() = default;
    BaseSprite(const BaseSprite&) = default;
    BaseSprite& operator=(const BaseSprite&) = default;

    // For unturned sprites: strictly inside the quad.
    virtual bool IsInside(float x, float y);
    // Centres the quad on (x, y), turned by the angle unless the no-rotate flag is set.
    virtual void SetPosition(float x, float y);
    // The same with the angle truncated to whole degrees.
    virtual void SetPositionFast(float x, float y);
    // Opens the scene when needed and draws the quad when it is on the screen.
    virtual void Draw();
    // Draws a copy of the (unturned) quad cut to the rectangle.
    virtual void DrawClipped(float left, float top, float right, float bottom);
    // For a picture clear outside a ring (a gauge, a glow): draws only the part of the quad
    // within the ring of that centre and radii in screen pixels (an inner radius of 0 for a
    // disc), widened by what texture filtering at pixelsPerTexel may smear over its edges:
    // the pixels Draw would change, and fewer covered. Draws the whole quad while the device's
    // layer shortcuts are off or the corners differ in colour. No on-screen test.
    virtual void DrawInRing(float centreX, float centreY, float innerRadius, float outerRadius,
                            float pixelsPerTexel);

    void SetPositionSinCos(float x, float y, float sine, float cosine);
    void SetColor(int alpha, int red, int green, int blue);
    void SetColor(uint32_t argb);
    void SetTextureCoords(float leftU, float topV, float rightU, float bottomV);
    // Picks a cell of a square sprite sheet of cellCount cells.
    static void SetFrame(int cellIndex, BaseSprite& sprite, int cellCount);
    bool IsOnScreen() const;
    void DrawBoundsOutline(uint32_t color);
    void DrawBoundsFilled(uint32_t color);

    float angle = 0.0f;
    bool noRotate = false;
    float width = 0.0f;
    float height = 0.0f;
    std::array<GVertex, 4> vertices;

protected:
    static void DrawStrip(const std::array<GVertex, 4>& quad);
    void PlaceTurned(float x, float y, float sine, float cosine);
};
