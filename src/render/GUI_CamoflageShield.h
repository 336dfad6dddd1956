#pragma once
#include <array>

#include "engine/GVertex.h"

class CTexturedSprite;
class GUI_ShipDamage;
class SIM_Ship;

// The cloak's look: the ship is drawn unturned into "rt_ship" and that picture is laid on the
// screen as a 5 x 5 mesh whose inner points ripple with the cloak's shimmer, at the cloak's
// visibility. Drawn by the drawn ship in place of its hull while the cloak is not fully down.
class GUI_CamoflageShield
{
public:
    static constexpr int kCells = 5;
    static constexpr int kPoints = kCells + 1;

    explicit GUI_CamoflageShield(SIM_Ship& ship);

    // Draws the cloaked hull (its sprite as the drawn ship placed it this frame) with the
    // ship's damage marks, when it has any, and advances the ripple by dt ms; nothing when the
    // hull is off screen. The marks go into the same picture, so they fade with the hull.
    void Render(const CTexturedSprite& hull, float screenX, float screenY, float dt,
                GUI_ShipDamage* damage = nullptr);
    // The ripple alone: each phase moves on by dt / 100 radians.
    void AnimateGrid(float dt);

    // The share of rt_ship the ship's picture covered, across and down.
    float ScaleU() const { return scaleU_; }
    float ScaleV() const { return scaleV_; }
    // Mesh points in the ship's frame, -0.5 .. 0.5 of its size, row by row.
    const std::array<float, kPoints * kPoints>& PointX() const { return pointX_; }
    const std::array<float, kPoints * kPoints>& PointY() const { return pointY_; }
    const std::array<GVertex, kCells * kCells * 4>& Cells() const { return cells_; }

private:
    // The hull, unturned, with its marks and turrets, into the top-left corner of rt_ship;
    // false when it cannot.
    bool DrawShipToTarget(const CTexturedSprite& hull, float width, float height,
                          GUI_ShipDamage* damage);

    SIM_Ship& ship_;
    std::array<float, kPoints * kPoints> phase_{};
    std::array<float, kPoints * kPoints> pointX_{};
    std::array<float, kPoints * kPoints> pointY_{};
    std::array<GVertex, kCells * kCells * 4> cells_{};
    float distortion_ = 0.0f;
    float scaleU_ = 1.0f;
    float scaleV_ = 1.0f;
};
