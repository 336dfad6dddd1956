/*
 * Imitates a ship beside its owner to draw shots that do it no harm. The constructor copies the
 * owner's design, size and strength once; Launch then chooses an offset and lists the decoy among
 * the fleet's live ships, Follow holds it at that offset, and Recall unlists it. Code that reads
 * the live list therefore sees the decoy just between Launch and Recall.
 */
#include "battle/SIM_DecoyShip.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_ShipModule.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/MathFunctions.h"

namespace
{
}

SIM_DecoyShip::SIM_DecoyShip(SIM_Battle& battle, SIM_Ship& owner, SIM_ShipModule* projectorModule)
    : SIM_Ship(battle), projector(projectorModule), ownerShip(&owner)
{
    // The owner's fleet and design, without joining the fleet's lists.
    fleet = owner.fleet;
    design = owner.design;
    race = owner.race;
    playerShip = owner.playerShip;
    width = owner.width;
    height = owner.height;
    size = std::max(width, height);
    integrity = 1.0f;
    strength = owner.strength;
    moduleHitPoints = owner.strength;
    x = owner.x;
    y = owner.y;
    SetAngle(owner.heading);
}

SIM_DecoyShip::~SIM_DecoyShip()
{
    // The decoy forgets its fleet before the ship's own clean-up runs.
    if (fleet != nullptr)
    {
        fleet->UnlistShip(*this);
        fleet = nullptr;
    }
}

bool SIM_DecoyShip::TakeDamage(SIM_ShipModule* source, float damage, float armourPenetration,
                               float shieldPenetration, const SIM_ShipTargetData* hitPoint,
                               float directionX, float directionY, bool ignoreShields,
                               SIM_ShipModule* bookedTo)
{
    // Credits the projector with the shot's full damage; zero or negative damage is not booked.
    if (projector != nullptr && damage > 0.0f)
    {
        projector->AddStatPrevented(damage);
    }
    return false;
}

void SIM_DecoyShip::Launch()
{
    const float w = ownerShip->width;
    // With width 40 and a roll of 0.5 the distance is 60. Heading 0 points to negative y, so it
    // gives the offset (0, -60), and heading 90 gives (60, 0).
    const float g = w + w * GetBattle().GetRandom().Next();
    const float a = ChooseDirection() * kDegreesToRadians;
    offsetX = g * std::sin(a);
    offsetY = -g * std::cos(a);
    deployed = true;
    // A second launch without a recall must not list the ship twice.
    if (fleet != nullptr &&
        std::find(fleet->liveShips.begin(), fleet->liveShips.end(), this) == fleet->liveShips.end())
    {
        fleet->ListShip(*this);
    }
    hologramState = HologramState::FADING_IN;
    hologramTimer = 0.0f;
}

void SIM_DecoyShip::Recall()
{
    deployed = false;
    if (fleet != nullptr)
    {
        fleet->UnlistShip(*this);
    }
    hologramState = HologramState::FADING_OUT;
    hologramTimer = 0.0f;
}

float SIM_DecoyShip::ChooseDirection() const
{
    const SIM_Ship* strongest = nullptr;
    if (fleet != nullptr && fleet->enemy != nullptr)
    {
        for (const SIM_Ship* ship : fleet->enemy->liveShips)
        {
            // Of equally strong enemies the first in the list is kept.
            if (strongest == nullptr || ship->strength > strongest->strength)
            {
                strongest = ship;
            }
        }
    }
    if (strongest == nullptr)
    {
        return GetBattle().GetRandom().Next() * 360.0f;
    }
    float heading = GetAngleBetween(x, y, strongest->x, strongest->y) +
                    GetBattle().GetRandom().Next() * 90.0f - 45.0f;
    // Bearing 10 with a roll of 0.1 gives 10 + 9 - 45 = -26; fmod keeps the sign, so 360 is added
    // for 334.
    heading = std::fmod(heading, 360.0f);
    if (heading < 0.0f)
    {
        heading += 360.0f;
    }
    return heading;
}

void SIM_DecoyShip::Follow()
{
    speed = ownerShip->speed;
    // The offset is not turned with the owner's heading.
    x = ownerShip->x + offsetX;
    y = ownerShip->y + offsetY;
    SetAngle(ownerShip->heading);
}
