#pragma once
#include <memory>
#include <string>
#include <vector>

class CLoadedTexture;
class GIniSection;

// One kind of particle spray, read from a file of data/particleconfigs: velocities, sizes,
// fading, scatter, emission rate and time, atlas frames and spin. Every particle is drawn
// from "particles.dds", an atlas of 8 x 4 frames.
class GUI_ParticleConfig
{
public:
    static constexpr int kMaxParticles = 256;

    virtual ~GUI_ParticleConfig() = default;

    // Fills the fields from the section "config" (missing keys take their defaults).
    void Read(const GIniSection& section);
    // The capacity every emitter of this configuration gets (0 .. 256).
    int ComputeMaxParticles() const;

    CLoadedTexture* texture = nullptr;
    std::string name;
    std::string textureName = "particles.dds";
    std::string type;
    float minXVelocity = 0.0f;
    float maxXVelocity = 0.0f;
    float minYVelocity = 0.0f;
    float maxYVelocity = 0.0f;
    float minSize = 0.0f;
    float maxSize = 0.0f;
    float alphaFalloff = 0.0f;
    float sizeFalloff = 0.0f;
    float speedFalloff = 0.0f;
    float xScatter = 0.0f;
    float yScatter = 0.0f;
    float particlesPerSecond = 0.0f;
    int initialParticles = 0;
    float lifetime = 0.0f;
    float maxSpinSpeed = 0.0f;
    float minSpinSpeed = 0.0f;
    int firstFrame = 0;
    int lastFrame = 0;
    int frameSpan = 0;
    int angled = 0;
    float biasScalar = 1.0f;
    int maxParticles = 0;
};

// Loads the folder on first use; a name no file defines ends the program.
GUI_ParticleConfig* FindParticleConfig(const std::string& name);
// Reads data/particleconfigs/*.txt of the install folder and every extra install path.
void LoadParticleConfigs();
void DeleteParticleConfigs();
// Every loaded configuration, in load order (tests add their own here).
std::vector<std::unique_ptr<GUI_ParticleConfig>>& AllParticleConfigs();
// Marks the folder as read, so FindParticleConfig only searches what is listed.
void SetParticleConfigsLoaded(bool loaded);
