#pragma once
#include <memory>
#include <string>

#include "render/GUI_RenderObject.h"

class GUI_ParticleEmmiter;
class SIM_Ship;

// Smoke or flames pouring from a damaged point of a hull: a particle spray that follows its
// ship-local point, runs at full strength for the first half of its lifetime and fades over
// the second (lifetime -1 never ends), thins out when the ship is slow, and hides while the
// ship is cloaked, warping in or gone. A child of its drawn ship (child layer 2).
class GUI_ShipEmmiter : public GUI_RenderObject
{
public:
    GUI_ShipEmmiter(SIM_Ship& ship, const std::string& config, float lifetime, float localX,
                    float localY, float dirX, float dirY);
    ~GUI_ShipEmmiter() override;

    void Render() override;

    float LocalX() const { return localX_; }
    float LocalY() const { return localY_; }
    float Age() const { return age_; }
    bool Expired() const { return expired_; }
    // The opacity the spray was last given (zoom alpha x intensity).
    float Intensity() const { return intensity_; }

private:
    SIM_Ship& ship_;
    float localX_ = 0.0f;
    float localY_ = 0.0f;
    float lifetime_ = -1.0f;
    float age_ = 0.0f;
    bool expired_ = false;
    float intensity_ = 1.0f;
    std::unique_ptr<GUI_ParticleEmmiter> emmiter_;
};
