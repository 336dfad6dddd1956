#pragma once

class BaseSprite;
class CTexturedSprite;
class GUI_ShipDamage;
class SIM_Ship;

// The whole ship as one picture: its hull and damage marks drawn unturned into the top-left
// corner of "rt_ship", for the views that lay the ship on screen in their own way (the warp
// slides and fades it). The picture keeps the hull's proportions and shrinks to fit the
// target when the ship is larger on screen than the target.
class GUI_ShipPicture
{
public:
    static constexpr float kTargetSide = 512.0f;
    // The battle texture slot of "rt_ship".
    static constexpr int kTargetSlot = 12;

    // Draws the picture at that scale (pixels per world unit); false when there is no
    // device or target, and nothing was drawn.
    bool Draw(const SIM_Ship& ship, const CTexturedSprite& hull, GUI_ShipDamage* damage,
              float scale);
    // Lays the picture over a sprite already placed on screen, with the sprite's colours,
    // and appends it to the global batch.
    void DrawOver(const BaseSprite& placed) const;

    // The share of the target the picture covers, across and down.
    float ScaleU() const { return scaleU_; }

private:
    float scaleU_ = 0.0f;
    float scaleV_ = 0.0f;
};
