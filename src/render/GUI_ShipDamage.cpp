/*
 * Keeps the damage marks and repair bot swarms of one drawn ship. Hits and damage brought into the
 * battle add marks, the drawing passes move them on in time, and a mark that has finished is
 * dropped once the pass is over. Repair work compares the marks still showing with what the ship's
 * integrity warrants and sends a bot only when there are too many. The swarms are built with a
 * reference to this object, so they are destroyed before the marks.
 */
#include "render/GUI_ShipDamage.h"

#include <algorithm>

#include "battle/SIM_RepairModule.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/CLoadedTexture.h"
#include "engine/ErrorFunctions.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_DamageSprite.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_RepairBotSwarm.h"

namespace
{
const SIM_ShipHull* HullOf(const SIM_Ship& ship)
{
    return ship.design ? ship.design->hull : nullptr;
}
} // namespace

GUI_ShipDamage::GUI_ShipDamage(SIM_Ship& ship, GUI_RenderObject& drawnShip) : ship_(ship)
{
    const SIM_ShipHull* hull = HullOf(ship);
    if (hull != nullptr)
    {
        std::string name = hull->GetDamageTexture();
        const std::string sprite = hull->GetSprite();
        // A fighter takes its damage texture from its own sprite: the last four characters are cut
        // as the extension, so "wasp.dds" gives "wasp_sprite.dds". A name of four characters or
        // fewer would leave nothing in front and keeps the hull's damage texture instead.
        if (ship.IsFighter() && sprite.size() > 4)
        {
            name = sprite.substr(0, sprite.size() - 4) + "_sprite.dds";
        }
        if (!name.empty())
        {
            LoadTexture(name, texture_);
        }
    }
    for (const auto& module : ship.modules)
    {
        // One swarm is made for each repair module, which lets ShowRepairWork find the right one
        // by the module's address.
        if (auto* repair = dynamic_cast<SIM_RepairModule*>(module.get()))
        {
            swarms_.push_back(std::make_unique<GUI_RepairBotSwarm>(*repair, ship, *this));
            GUI_RenderObject::AttachToParent(*swarms_.back(), drawnShip);
        }
    }
}

GUI_ShipDamage::~GUI_ShipDamage()
{
    // The bots leave their marks before the marks go.
    swarms_.clear();
    marks_.clear();
}

void GUI_ShipDamage::AddDamageSprite(const SIM_ShipTargetData& point, float dirX, float dirY)
{
    for (const auto& mark : marks_)
    {
        // Points are compared by address, so two points with equal values still get a mark each.
        if (&mark->Point() == &point)
        {
            return;
        }
    }
    marks_.push_back(std::make_unique<GUI_DamageSprite>(point, ship_, dirX, dirY));
}

void GUI_ShipDamage::AddShownDamage(const SIM_ShipTargetData& point)
{
    marks_.push_back(std::make_unique<GUI_DamageSprite>(point, ship_, 0.0f, 0.0f));
    marks_.back()->ShowAtOnce();
}

void GUI_ShipDamage::ShowPriorDamage(float healthFraction)
{
    const SIM_ShipHull* hull = HullOf(ship_);
    VLT_ASSERT(hull != nullptr);
    if (hull == nullptr)
    {
        return;
    }
    // The fraction is cut, not rounded: 10 targets at health 0.75 give 2.5, so 2 marks. Full
    // health gives 0, and health above 1 a negative number that the loop's first test stops.
    int n = static_cast<int>(static_cast<float>(hull->targets.size()) * (1.0f - healthFraction));
    for (const auto& point : hull->targets)
    {
        if (n <= 0)
        {
            break;
        }
        // A point without a rectangle is passed over without using up the count, so the marks move
        // on to later points.
        if (point->hasRect)
        {
            AddShownDamage(*point);
            --n;
        }
    }
}

void GUI_ShipDamage::ShowRepairWork(const SIM_ShipModule& module)
{
    // Only the damage points that carry a mark can show one.
    const int warranted =
        static_cast<int>(static_cast<float>(CountDamagePoints()) * (1.0f - ship_.integrity));
    // With 8 damage points at integrity 0.5, 4 marks are warranted, and a bot is launched only
    // when a fifth is showing.
    if (CountUnrepairedDamage() <= warranted)
    {
        return;
    }
    for (const auto& swarm : swarms_)
    {
        if (&swarm->Module() == &module)
        {
            swarm->LaunchBot();
            return;
        }
    }
}

int GUI_ShipDamage::CountUnrepairedDamage() const
{
    return static_cast<int>(
        std::count_if(marks_.begin(), marks_.end(),
                      [](const auto& mark)
                      {
                          // Marks in other states are left out, so one that has moved past SHOWN
                          // no longer calls for another bot.
                          return mark->GetState() == GUI_DamageSprite::State::NEW ||
                                 mark->GetState() == GUI_DamageSprite::State::SHOWN;
                      }));
}

int GUI_ShipDamage::CountDamagePoints() const
{
    const SIM_ShipHull* hull = HullOf(ship_);
    if (hull == nullptr)
    {
        return 0;
    }
    return static_cast<int>(std::count_if(hull->targets.begin(), hull->targets.end(),
                                          [](const auto& point) { return point->hasRect; }));
}

GUI_DamageSprite* GUI_ShipDamage::PickShownDamageSprite()
{
    std::vector<GUI_DamageSprite*> shown;
    for (const auto& mark : marks_)
    {
        if (mark->GetState() == GUI_DamageSprite::State::SHOWN)
        {
            shown.push_back(mark.get());
        }
    }
    // Leaving here also keeps the remainder below from dividing by zero.
    if (shown.empty())
    {
        return nullptr;
    }
    const std::size_t i = static_cast<std::size_t>(GetEffectRandom().NextInt()) % shown.size();
    return shown[i];
}

void GUI_ShipDamage::ClearDamageSprites()
{
    marks_.clear();
}

void GUI_ShipDamage::RemoveFinished()
{
    // Erasing destroys the sprite, so a pointer from PickShownDamageSprite is good only while its
    // mark stays in the list.
    std::erase_if(marks_, [](const auto& mark)
                  { return mark->GetState() == GUI_DamageSprite::State::FINISHED; });
}

void GUI_ShipDamage::DrawDamageSprites(float dt)
{
    if (marks_.empty())
    {
        return;
    }
    SetBatchTexture(&texture_);
    for (const auto& mark : marks_)
    {
        mark->Draw(dt);
    }
    // Removal waits for the end of the loop, since erasing inside it would invalidate the iterator
    // in use.
    RemoveFinished();
}

void GUI_ShipDamage::UpdateDamageSpritesHidden(float dt)
{
    for (const auto& mark : marks_)
    {
        mark->Advance(dt);
    }
    RemoveFinished();
}

void GUI_ShipDamage::UpdateDamageSparks(bool hidden)
{
    for (const auto& mark : marks_)
    {
        mark->UpdateSparks(hidden);
    }
}

void GUI_ShipDamage::DrawDamageMarks(float scale, float centreX, float centreY)
{
    if (marks_.empty())
    {
        return;
    }
    SetBatchTexture(&texture_);
    for (const auto& mark : marks_)
    {
        // This pass takes no time step and removes nothing, so a finished mark may still be in the
        // list and has to be stepped over.
        if (mark->GetState() != GUI_DamageSprite::State::FINISHED)
        {
            mark->DrawMark(scale, centreX, centreY);
        }
    }
    // Sends the marks now, while the view they were placed for is still the one being drawn.
    GlobalVertexBuffer().Flush();
}
