#pragma once

struct SIM_BattleFrame;

// Anything with a place and a heading on the battle map (ships, bullets, plasma, limpets).
// Headings are degrees, 0 pointing to -y and growing clockwise.
class SIM_MapObject
{
public:
    virtual ~SIM_MapObject() = default;
    virtual void SetAngle(float degrees) { heading = degrees; }
    // The per-frame step the drawing pass runs (for a ship: its module pass).
    virtual void Render(const SIM_BattleFrame& frame) {}

    float x = 0.0f;
    float y = 0.0f;
    float heading = 0.0f;
};
