/*
 * Reads the particle spray descriptions from text files and keeps them in one list for the whole
 * program. The first FindParticleConfig loads the folder unless configsLoaded is already set, and
 * later calls only search the list. Read fills a configuration and ends by working out how many
 * particles an emitter must hold. Emitters keep the pointer they were given, so they must be gone
 * before the list is cleared or loaded again.
 */
#include "render/GUI_ParticleConfig.h"

#include <cmath>
#include <cstdlib>

#include "app/ModSupport.h"
#include "engine/CLoadedTexture.h"
#include "engine/ErrorFunctions.h"
#include "engine/GFileList.h"
#include "engine/GIniSection.h"

namespace
{
bool configsLoaded = false;

int FrameValue(const GIniSection& section, const char* key)
{
    // Only the first 63 characters count, and text that does not start with a number gives 0.
    return std::atoi(section.GetString(key).substr(0, 63).c_str());
}
} // namespace

std::vector<std::unique_ptr<GUI_ParticleConfig>>& AllParticleConfigs()
{
    // Holding each configuration by pointer keeps its address fixed while the list grows.
    static std::vector<std::unique_ptr<GUI_ParticleConfig>> configs;
    return configs;
}

void SetParticleConfigsLoaded(bool loaded)
{
    configsLoaded = loaded;
}

void GUI_ParticleConfig::Read(const GIniSection& section)
{
    name = section.GetString("Name");
    textureName = "particles.dds";
    minXVelocity = section.GetFloat("MinXVelocity", 0.0f);
    maxXVelocity = section.GetFloat("MaxXVelocity", 0.0f);
    minYVelocity = section.GetFloat("MinYVelocity", 0.0f);
    maxYVelocity = section.GetFloat("MaxYVelocity", 0.0f);
    minSize = section.GetFloat("MinSize", 0.0f);
    maxSize = section.GetFloat("MaxSize", 0.0f);
    alphaFalloff = section.GetFloat("AlphaFalloff", 0.0f);
    sizeFalloff = section.GetFloat("SizeFalloff", 0.0f);
    speedFalloff = section.GetFloat("SpeedFalloff", 0.0f);
    xScatter = section.GetFloat("XScatter", 0.0f);
    yScatter = section.GetFloat("YScatter", 0.0f);
    particlesPerSecond = section.GetFloat("ParticlesPerSecond", 0.0f);
    initialParticles = static_cast<int>(section.GetFloat("InitialParticles", 0.0f));
    lifetime = section.GetFloat("Lifetime", 0.0f);
    type = section.GetString("Type");
    firstFrame = FrameValue(section, "UVFrame");
    lastFrame = FrameValue(section, "UVFrameLast");
    minSpinSpeed = section.GetFloat("MinSpinSpeed", 0.0f);
    maxSpinSpeed = section.GetFloat("MaxSpinSpeed", 0.0f);
    biasScalar = section.GetFloat("BiasScalar", 1.0f);
    angled = section.GetFloat("IsAngled", 0.0f) != 0.0f ? 1 : 0;
    frameSpan = lastFrame - firstFrame;
    ReportAssertFailure(!type.empty(), "GUI_Particles", 153);
    // This comes last because it uses the rate, lifetime, falloff and size read above.
    maxParticles = ComputeMaxParticles();
}

int GUI_ParticleConfig::ComputeMaxParticles() const
{
    float n = 0.0f;
    if (lifetime > -1.0f)
    {
        // With 10 initial particles, 50 per second and a lifetime of 2000 ms this gives 10 + 1 +
        // 100 = 111.
        n = static_cast<float>(initialParticles) + 1.0f +
            std::trunc(particlesPerSecond * lifetime / 1000.0f);
    }
    else
    {
        // A spray that never stops holds as many particles as live at once: step one
        // particle's life in 12 ms steps, for at most ten seconds.
        float t = 0.0f;
        float opacity = 1.0f;
        float size = maxSize;
        while (t < 10000.0f)
        {
            // With alphaFalloff 0.25 and a size that stays large enough, opacity drops below 0 on
            // the fifth step, at 60 ms. At 125 particles per second and none at the start, that
            // makes 7.5, cut to 7, plus 1 = 8.
            opacity -= alphaFalloff;
            size -= sizeFalloff;
            t += 12.0f;
            if (opacity < 0.0f || size < 0.5f)
            {
                break;
            }
        }
        n = std::trunc(t / 1000.0f * particlesPerSecond + static_cast<float>(initialParticles)) +
            1.0f;
    }
    if (n < 0.0f)
    {
        return 0;
    }
    // The limit is compared as a float, so a huge value is never cast to int.
    return n > static_cast<float>(kMaxParticles) ? kMaxParticles : static_cast<int>(n);
}

void DeleteParticleConfigs()
{
    AllParticleConfigs().clear();
    configsLoaded = false;
}

void LoadParticleConfigs()
{
    DeleteParticleConfigs();
    GFileList files;
    files.FindFiles("data/particleconfigs/*.txt");
    GetModSupport().FindFilesInInstallPaths(&files, "data/particleconfigs/*.txt");
    for (const std::string& path : files.Names())
    {
        GIniSection section;
        section.Load(path, "config");
        auto config = std::make_unique<GUI_ParticleConfig>();
        config->Read(section);
        LoadTexture(config->textureName, config->texture);
        AllParticleConfigs().push_back(std::move(config));
    }
    configsLoaded = true;
}

GUI_ParticleConfig* FindParticleConfig(const std::string& name)
{
    if (!configsLoaded)
    {
        LoadParticleConfigs();
    }
    // If two files use the same name, the one loaded first is found.
    for (const auto& config : AllParticleConfigs())
    {
        if (config->name == name)
        {
            return config.get();
        }
    }
    FatalError("GUI_Particles", 56, "Particle config not found");
}
