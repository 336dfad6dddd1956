#pragma once
#include <memory>
#include <string>
#include <vector>

#include "render/GUI_ExplosionType.h"

class GUI_ParticleEmmiterGroup;

// One explosion of data/explosions: the particle configurations fired together (at most 8
// used) and the zoom window and culling margin of their emitter group.
class GUI_ExplosionConfig
{
public:
    virtual ~GUI_ExplosionConfig() = default;

    // Reads sections "config" and "emmiters" of one file.
    void Read(const std::string& path);

    // Replaces every config by those of data/explosions/*.txt, install folder first.
    static void LoadAll();
    static void DeleteAll();
    static std::vector<std::unique_ptr<GUI_ExplosionConfig>>& AllConfigs();

    float MinZoomLOD = 0.0f;
    float MaxZoomLOD = 0.0f;
    float VisibleCheckRadius = 0.0f;
    std::vector<std::string> emmiterNames;
    std::string ConfigName;
};

// Loads the configs when none is loaded; a name no config carries ends the program.
GUI_ExplosionConfig* FindExplosionConfig(const std::string& name);
// A running group of the config's emitters at (x, y) with direction (dx, dy).
GUI_ParticleEmmiterGroup* CreateExplosionGroup(const std::string& configName, float x, float y,
                                               float dx, float dy);
// Builds count new groups of the type's config straight into the pool.
void PreloadExplosionGroups(GUI_ExplosionType type, int count);
// The first battle of a run: the common explosions built ahead of time.
void PreloadExplosions();
// Idle work: tops the first config with fewer than 4 pooled groups up by one; false when
// every config has 4.
bool PreloadExplosionIdle();
