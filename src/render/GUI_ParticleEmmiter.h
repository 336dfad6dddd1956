#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/GVertex.h"

class GUI_ParticleConfig;
class GUI_ParticleEmmiter;
class GUI_ParticleEmmiterGroup;

// One particle of an emitter's fixed array; nothing is allocated per particle.
struct GUI_Particle
{
    GUI_ParticleEmmiter* owner = nullptr;
    bool alive = false;
    float vx = 0.0f;
    float vy = 0.0f;
    float alphaFalloff = 0.0f;
    float sizeFalloff = 0.0f;
    float speedFalloff = 0.0f;
    float spin = 0.0f;
    float size = 0.0f;
    float alpha = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float screenX = 0.0f;
    float screenY = 0.0f;
    GVertex* vertices = nullptr;
    float angle = 0.0f;
    float sine = 0.0f;
    float cosine = 1.0f;
    float age = 0.0f;
};

class GUI_ParticleEmmiterBase
{
public:
    virtual void Render() = 0;
    virtual ~GUI_ParticleEmmiterBase() = default;
};

// A spray of one particle configuration at one world point. Its particle and vertex arrays
// are sized once by the configuration's maximum and reused, so a restarted emitter (from a
// pool) allocates nothing.
class GUI_ParticleEmmiter : public GUI_ParticleEmmiterBase
{
public:
    GUI_ParticleEmmiter(const std::string& name, float x, float y, float biasX, float biasY);

    // Update, draw (one batch, one flush) and emit.
    void Render() override;
    // The same without drawing, for sprays that are off screen or hidden by zoom.
    void UpdateOnly();
    void Restart(float x, float y, float biasX, float biasY);

    bool IsActive() const { return active; }
    int Capacity() const { return capacity; }
    int LiveCount() const { return liveCount; }
    int UsedSlots() const { return usedSlots; }
    const std::vector<GUI_Particle>& Particles() const { return particles; }

    GUI_ParticleConfig* config = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float velocityRotation = 0.0f;
    float scale = 1.0f;
    float alphaMultiplier = 1.0f;
    GUI_ParticleEmmiterGroup* group = nullptr;
    float age = 0.0f;
    bool active = true;
    float rateMultiplier = 1.0f;
    float biasX = 0.0f;
    float biasY = 0.0f;

private:
    void Spawn(int slot);
    void SpawnInitialBurst();
    // Ages and moves one live particle; false when it died.
    bool UpdateParticle(GUI_Particle& p, float step);
    void DrawParticle(GUI_Particle& p, float step);
    void Advance(bool draw);
    void ControlEmission();
    void Emit();

    std::vector<GUI_Particle> particles;
    int usedSlots = 0;
    int capacity = 0;
    std::vector<GVertex> vertices;
    float accumulator = 0.0f;
    int liveCount = 0;
    int additive = 0;
};

std::unique_ptr<GUI_ParticleEmmiter> CreateParticleEmmiter(const std::string& name, float x,
                                                           float y, float biasX, float biasY);

// Fire-and-forget sprays: started with one call, drawn by UpdateParticleEffects until they
// finish, then kept in a pool by configuration name for the next call.
void SpawnParticleEffect(const std::string& name, float x, float y, float biasX, float biasY);
void UpdateParticleEffects();
void DeleteParticleEffects();
int CountActiveParticleEffects();
int CountPooledParticleEffects();
