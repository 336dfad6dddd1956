/*
 * Loads explosion recipes from text files and turns them into running emitter groups.
 * FindExplosionConfig fills a shared list on first use; CreateExplosionGroup looks the recipe up
 * there, then either restarts a pooled group or fills a new one. The preload functions take that
 * same path and hand each group straight to the pool. Both preload entry points switch the global
 * ReuseEmmiterGroups off for their work and leave it true.
 */
#include "render/GUI_ExplosionConfig.h"

#include <cstdio>

#include "app/ModSupport.h"
#include "engine/ErrorFunctions.h"
#include "engine/GFileList.h"
#include "engine/GIniSection.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_ParticleEmmiterGroup.h"

std::vector<std::unique_ptr<GUI_ExplosionConfig>>& GUI_ExplosionConfig::AllConfigs()
{
    static std::vector<std::unique_ptr<GUI_ExplosionConfig>> configs;
    return configs;
}

void GUI_ExplosionConfig::Read(const std::string& path)
{
    GIniSection config;
    config.Load(path, "config");
    MinZoomLOD = config.GetFloat("MinZoomLOD", 0.0f);
    MaxZoomLOD = config.GetFloat("MaxZoomLOD", 0.0f);
    VisibleCheckRadius = config.GetFloat("VisibleCheckRadius", 0.0f);
    ConfigName = config.GetString("ConfigName");
    GIniSection emmiters;
    emmiters.Load(path, "emmiters");
    for (const GIniSection::Pair& pair : emmiters.Pairs())
    {
        // The key alone names an emitter configuration; its value is ignored. A leading '/'
        // comments a line out.
        if (!pair.key.empty() && pair.key.front() != '/')
        {
            // Names are appended without clearing, so Read expects a fresh object.
            emmiterNames.push_back(pair.key);
        }
    }
}

void GUI_ExplosionConfig::LoadAll()
{
    // The list owns the configs, so pointers from FindExplosionConfig dangle after this.
    DeleteAll();
    GFileList files;
    files.FindFiles("data/explosions/*.txt");
    GetModSupport().FindFilesInInstallPaths(&files, "data/explosions/*.txt");
    for (const std::string& path : files.Names())
    {
        auto config = std::make_unique<GUI_ExplosionConfig>();
        config->Read(path);
        AllConfigs().push_back(std::move(config));
    }
}

void GUI_ExplosionConfig::DeleteAll()
{
    AllConfigs().clear();
}

GUI_ExplosionConfig* FindExplosionConfig(const std::string& name)
{
    if (GUI_ExplosionConfig::AllConfigs().empty())
    {
        GUI_ExplosionConfig::LoadAll();
    }
    for (const auto& config : GUI_ExplosionConfig::AllConfigs())
    {
        // Matches ConfigName, not the file name. Of two configs with the same name, the one loaded
        // earlier wins.
        if (config->ConfigName == name)
        {
            return config.get();
        }
    }
    char message[128];
    std::snprintf(message, sizeof(message), "Failed to find %s", name.c_str());
    FatalError("GUI_Explosion", 102, message);
}

GUI_ParticleEmmiterGroup* CreateExplosionGroup(const std::string& configName, float x, float y,
                                               float dx, float dy)
{
    const GUI_ExplosionConfig* config = FindExplosionConfig(configName);
    GUI_ParticleEmmiterGroup* group = CreateParticleEmmiterGroup(configName, x, y, dx, dy);
    // Zoom limits and emitters are set below for a new group alone; a reused group must still
    // carry its own.
    if (group->HasEmmiters())
    {
        return group; // a pooled group, restarted
    }
    for (const std::string& name : config->emmiterNames)
    {
        if (!group->AddEmmiter(CreateParticleEmmiter(name, x, y, dx, dy)))
        {
            break; // names after the eighth are not used
        }
    }
    group->smallestZoom = config->MinZoomLOD;
    group->largestZoom = config->MaxZoomLOD;
    group->visibleCheckRadius = config->VisibleCheckRadius;
    return group;
}

void PreloadExplosionGroups(GUI_ExplosionType type, int count)
{
    const std::string configName(ExplosionTypeRow(type).configName);
    for (int i = 0; i < count; ++i)
    {
        CreateExplosionGroup(configName, 0.0f, 0.0f, 0.0f, 0.0f)->ReturnToPool();
    }
}

void PreloadExplosions()
{
    // With reuse on, each pass would get back the group just pooled, so 80 passes would build one
    // group rather than 80.
    ReuseEmmiterGroups = false;
    using T = GUI_ExplosionType;
    PreloadExplosionGroups(T::SMALL, 80);
    PreloadExplosionGroups(T::SMALL2, 80);
    PreloadExplosionGroups(T::FRIGATEBREAKUP, 8);
    PreloadExplosionGroups(T::FRIGATE, 8);
    PreloadExplosionGroups(T::FIGHTER_DESTROYED, 8);
    // This type shares the config "exp_small" with SMALL, so that pool receives 80 + 16 = 96
    // groups.
    PreloadExplosionGroups(T::DESTRUCTION_PLACED, 16);
    PreloadExplosionGroups(T::ANGLED_DEBRIS, 8);
    PreloadExplosionGroups(T::MEDIUM2, 8);
    ReuseEmmiterGroups = true;
}

bool PreloadExplosionIdle()
{
    for (int i = 0; i < kExplosionTypeCount; ++i)
    {
        const auto type = static_cast<GUI_ExplosionType>(i);
        const std::string configName(ExplosionTypeRow(type).configName);
        // Counting is by config name, so types sharing a config share its four groups. Types
        // without a config are skipped.
        if (configName.empty() || CountPooledEmmiterGroups(configName) >= 4)
        {
            continue;
        }
        ReuseEmmiterGroups = false;
        PreloadExplosionGroups(type, 1);
        ReuseEmmiterGroups = true;
        // One group per call keeps the idle step short; the next call scans again from type 0.
        return true;
    }
    return false;
}
