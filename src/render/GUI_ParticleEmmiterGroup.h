#pragma once
#include <array>
#include <memory>
#include <string>

#include "render/GUI_RenderObject.h"

class GUI_ParticleEmmiter;

// Up to eight emitters that start and finish together under one name (an explosion), drawn
// as a child of a drawn ship. Finished groups go to a pool by name and are restarted from
// there, so explosions in battle rarely allocate. The class-wide lists own every group.
class GUI_ParticleEmmiterGroup : public GUI_RenderObject
{
public:
    static constexpr int kMaxEmmiters = 8;

    explicit GUI_ParticleEmmiterGroup(std::string groupName);
    ~GUI_ParticleEmmiterGroup() override;

    void Render() override;
    void Restart(float x, float y, float biasX, float biasY);
    // Moves the group from the active list to the pool and detaches it from its parent.
    void ReturnToPool();
    // Puts the emitter into the first free slot; false when all eight are taken.
    bool AddEmmiter(std::unique_ptr<GUI_ParticleEmmiter> emmiter);
    bool HasEmmiters() const { return emmiters[0] != nullptr; }

    // Pools every group that finished.
    static void ReleaseFinished();
    // Parks every active group in the pool (the battle screen is left).
    static void ReleaseAll();
    // Deletes every group, active or pooled.
    static void DeleteAll();
    static int CountActive();

    std::array<std::unique_ptr<GUI_ParticleEmmiter>, kMaxEmmiters> emmiters;
    std::string name;
    bool active = true;
    float visibleCheckRadius = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
};

// While false, CreateParticleEmmiterGroup makes new groups (the explosion preload).
extern bool ReuseEmmiterGroups;

// A pooled group of that name restarted at (x, y), or a new empty one; either is active.
GUI_ParticleEmmiterGroup* CreateParticleEmmiterGroup(const std::string& name, float x, float y,
                                                     float biasX, float biasY);
int CountPooledEmmiterGroups(const std::string& name);
