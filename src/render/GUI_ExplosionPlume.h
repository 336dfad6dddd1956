#pragma once
#include <memory>
#include <vector>

#include "render/GUI_RenderObject.h"

class GUI_ParticleEmmiter;

// One burning plume thrown out of a dying ship: a head that flies off along a curving
// heading, slowing and fading, trailing the smoke of "plume" and the fire of "plumeburn".
// Small plumes show only when zoomed in. Plumes outlive their ship, so they are not its
// children: a class-wide list owns them and the frame draws the ones under the wrecks before
// the ships and the rest after them.
class GUI_ExplosionPlume : public GUI_RenderObject
{
public:
    GUI_ExplosionPlume(float speedFactor, float heading, float x, float y, bool under);
    ~GUI_ExplosionPlume() override;

    void Render() override;
    bool IsFinished() const;
    bool IsUnder() const { return under_; }
    float Heading() const;

    static std::vector<std::unique_ptr<GUI_ExplosionPlume>>& AllPlumes();
    // Draws the plumes under (or over) the ships.
    static void RenderAll(bool under);
    static void DeleteFinished();
    static void DeleteAll() { AllPlumes().clear(); }

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
    float startHeading_ = 0.0f;
    float turnRate_ = 0.0f;
    float currentSpeed_ = 0.0f;
    float initialSpeed_ = 0.0f;
    float elapsed_ = 0.0f;
    std::unique_ptr<GUI_ParticleEmmiter> smoke_;
    std::unique_ptr<GUI_ParticleEmmiter> fire_;
    float life_ = 0.0f;
    float startDelay_ = 0.0f;
    bool started_ = false;
    float scale_ = 1.0f;
    bool under_ = false;
};

// A ring of plumes around (x, y) for a ship last drawn drawnWidth pixels wide; answers how
// many it made (none below 8 pixels).
int CreateExplosionPlumes(float drawnWidth, float x, float y);
