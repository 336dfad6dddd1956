#include "battle/SIM_DecoyShip.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_DecoyProjector.h"
#include "battle/SIM_Fleet.h"
#include "engine/GRandom.h"
#include "engine/MathFunctions.h"

namespace
{
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
}

SIM_DecoyShip::SIM_DecoyShip(SIM_DecoyProjector& owner)
    : SIM_Ship(owner.ship->GetBattle()), projector(&owner), ownerShip(owner.ship)
{
    // The owner's fleet and design, without joining the fleet's lists or the ships in battle.
    fleet = ownerShip->fleet;
    playerShip = ownerShip->playerShip;
    design = ownerShip->design;
    width = ownerShip->width;
    height = ownerShip->height;
    size = std::max(width, height);
    integrity = 1.0f;
    strength = ownerShip->strength;
    moduleHitPoints = ownerShip->strength;
    x = ownerShip->x;
    y = ownerShip->y;
    SIM_Ship::SetAngle(ownerShip->heading);
}

SIM_DecoyShip::~SIM_DecoyShip()
{
    // Out of the live list, then the ship's own clean-up runs without a fleet.
    if (fleet != nullptr && !GetBattle().IsResetting())
    {
        std::erase(fleet->liveShips, this);
    }
    fleet = nullptr;
}

void SIM_DecoyShip::Render(const SIM_BattleFrame& frame)
{
    speed = ownerShip->speed;
    x = ownerShip->x + offsetX;
    y = ownerShip->y + offsetY;
    SIM_Ship::SetAngle(ownerShip->heading);
}

float SIM_DecoyShip::ChooseDirection() const
{
    const SIM_Ship* strongest = nullptr;
    if (fleet != nullptr && fleet->enemy != nullptr)
    {
        for (const SIM_Ship* ship : fleet->enemy->liveShips)
        {
            if (strongest == nullptr || ship->strength > strongest->strength)
            {
                strongest = ship;
            }
        }
    }
    if (strongest == nullptr)
    {
        return GRandom::Next() * 360.0f;
    }
    float a = GetAngleBetween(x, y, strongest->x, strongest->y) + GRandom::Next() * 90.0f - 45.0f;
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

void SIM_DecoyShip::Launch()
{
    const float w = ownerShip->width;
    const float g = w + w * GRandom::Next();
    const float a = ChooseDirection();
    offsetX = g * std::sin(a * kDegreesToRadians);
    offsetY = -g * std::cos(a * kDegreesToRadians);
    x = ownerShip->x + offsetX;
    y = ownerShip->y + offsetY;
    deployed = true;
    outOfPlay = false;
    if (fleet != nullptr &&
        std::find(fleet->liveShips.begin(), fleet->liveShips.end(), this) == fleet->liveShips.end())
    {
        fleet->liveShips.push_back(this);
    }
}

void SIM_DecoyShip::Recall()
{
    deployed = false;
    outOfPlay = true;
    if (fleet != nullptr)
    {
        std::erase(fleet->liveShips, this);
    }
}

void SIM_DecoyShip::Park()
{
    Recall();
}
