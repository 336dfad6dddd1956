/*
 * Keeps every emitter group in one of two lists, active or pooled, and moves it between them by
 * splicing list nodes, so a group's address stays the same until it is deleted.
 * CreateParticleEmmiterGroup takes a group from the pool by name or makes an empty one. Render
 * recomputes the group's active flag from its emitters, and ReleaseFinished later reads that flag
 * to pool the group. ReleaseFinished pools groups without a parent too, so a new group has to be
 * attached before the next call.
 */
#include "render/GUI_ParticleEmmiterGroup.h"

#include <algorithm>
#include <list>

#include "render/GUI_Map.h"
#include "render/GUI_ParticleEmmiter.h"

bool ReuseEmmiterGroups = true;

namespace
{
using GroupList = std::list<std::unique_ptr<GUI_ParticleEmmiterGroup>>;

GroupList& ActiveGroups()
{
    static GroupList groups;
    return groups;
}

GroupList& PooledGroups()
{
    static GroupList groups;
    return groups;
}

GroupList::iterator FindIn(GroupList& list, const GUI_ParticleEmmiterGroup* group)
{
    return std::find_if(list.begin(), list.end(),
                        [group](const auto& owned) { return owned.get() == group; });
}

void Detach(GUI_ParticleEmmiterGroup& group)
{
    if (GUI_RenderObject* parent = group.GetParent())
    {
        GUI_RenderObject::DetachFromParent(group, *parent);
    }
}
} // namespace

GUI_ParticleEmmiterGroup::GUI_ParticleEmmiterGroup(std::string groupName)
    : name(std::move(groupName))
{
    childLayer = 2;
    smallestZoom = 0.0f;
    largestZoom = 0.0f;
    zoomAlpha = 1.0f;
}

GUI_ParticleEmmiterGroup::~GUI_ParticleEmmiterGroup()
{
    // The parent must not keep a link to a group that is being destroyed.
    Detach(*this);
}

// The emitter must not be null, since its group pointer is set before the move. When no slot is
// free, the emitter is destroyed with the parameter.
bool GUI_ParticleEmmiterGroup::AddEmmiter(std::unique_ptr<GUI_ParticleEmmiter> emmiter)
{
    for (auto& slot : emmiters)
    {
        if (slot == nullptr)
        {
            emmiter->group = this;
            slot = std::move(emmiter);
            return true;
        }
    }
    return false;
}

void GUI_ParticleEmmiterGroup::Restart(float newX, float newY, float biasX, float biasY)
{
    x = newX;
    y = newY;
    for (auto& emmiter : emmiters)
    {
        if (emmiter != nullptr)
        {
            emmiter->Restart(newX, newY, biasX, biasY);
        }
    }
    active = true;
}

void GUI_ParticleEmmiterGroup::Render()
{
    bool visible = true;
    if (visibleCheckRadius > 0.0f && GetBattleMap().IsOffScreen(x, y, visibleCheckRadius))
    {
        visible = false;
    }
    // Called even when the group is already off screen, because the call also refreshes zoomAlpha.
    if (!UpdateZoomAlpha())
    {
        visible = false;
    }
    // Rebuilt from false in each Render: one active emitter keeps the group active, while a group
    // with no emitters turns inactive at once.
    active = false;
    for (auto& emmiter : emmiters)
    {
        if (emmiter == nullptr)
        {
            continue;
        }
        if (visible)
        {
            emmiter->alphaMultiplier = zoomAlpha;
            emmiter->Render();
        }
        else
        {
            emmiter->UpdateOnly();
        }
        active = active || emmiter->IsActive();
    }
}

void GUI_ParticleEmmiterGroup::ReturnToPool()
{
    GroupList& activeList = ActiveGroups();
    auto it = FindIn(activeList, this);
    // A group that is already pooled is not found here and is only detached.
    if (it != activeList.end())
    {
        PooledGroups().splice(PooledGroups().end(), activeList, it);
    }
    Detach(*this);
}

void GUI_ParticleEmmiterGroup::ReleaseFinished()
{
    // Collected first, because ReturnToPool moves nodes out of the list this loop walks.
    std::vector<GUI_ParticleEmmiterGroup*> finished;
    for (const auto& group : ActiveGroups())
    {
        // A group whose ship went away is drawn by nobody: it goes back as if finished.
        if (!group->active || group->GetParent() == nullptr)
        {
            finished.push_back(group.get());
        }
    }
    for (GUI_ParticleEmmiterGroup* group : finished)
    {
        group->ReturnToPool();
    }
}

void GUI_ParticleEmmiterGroup::ReleaseAll()
{
    // The parked groups leave their ships: a ship deleted before the group's next use must
    // not be reached through it.
    for (const auto& group : ActiveGroups())
    {
        Detach(*group);
    }
    // Active flags stay as they were; Restart sets them again on reuse. Placed at the front, these
    // groups are found before older pooled ones of the same name.
    PooledGroups().splice(PooledGroups().begin(), ActiveGroups());
}

void GUI_ParticleEmmiterGroup::DeleteAll()
{
    ActiveGroups().clear();
    PooledGroups().clear();
}

int GUI_ParticleEmmiterGroup::CountActive()
{
    return static_cast<int>(ActiveGroups().size());
}

GUI_ParticleEmmiterGroup* CreateParticleEmmiterGroup(const std::string& name, float x, float y,
                                                     float biasX, float biasY)
{
    GroupList& pool = PooledGroups();
    if (ReuseEmmiterGroups)
    {
        auto it = std::find_if(pool.begin(), pool.end(),
                               [&name](const auto& group) { return group->name == name; });
        if (it != pool.end())
        {
            GUI_ParticleEmmiterGroup* group = it->get();
            group->Restart(x, y, biasX, biasY);
            // The splice leaves the iterator and the raw pointer valid; only the owning list
            // changes.
            ActiveGroups().splice(ActiveGroups().end(), pool, it);
            return group;
        }
    }
    // A new group gets only its name and position. The caller can tell it from a reused one by
    // HasEmmiters and fill it.
    auto group = std::make_unique<GUI_ParticleEmmiterGroup>(name);
    group->x = x;
    group->y = y;
    GUI_ParticleEmmiterGroup* raw = group.get();
    ActiveGroups().push_back(std::move(group));
    return raw;
}

int CountPooledEmmiterGroups(const std::string& name)
{
    return static_cast<int>(std::count_if(PooledGroups().begin(), PooledGroups().end(),
                                          [&name](const auto& g) { return g->name == name; }));
}
