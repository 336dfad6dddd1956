#pragma once
#include "battle/SIM_Ship.h"

class SIM_DecoyProjector;

// The ship-shaped decoy a decoy projector puts out beside its ship: it flies with its owner
// at an offset, draws enemy fire (it is in its fleet's live list while deployed) and cannot
// be damaged. It never joins the fleet's ship list or the ships in battle; the projector owns
// it and parks it between launches.
class SIM_DecoyShip : public SIM_Ship
{
public:
    explicit SIM_DecoyShip(SIM_DecoyProjector& projector);
    ~SIM_DecoyShip() override;

    // Follows the owner: its speed, its position plus the offset, its heading.
    void Render(const SIM_BattleFrame& frame) override;
    bool IsDecoy() const override { return true; }
    bool TakeDamage(SIM_ShipModule* source, float damage, float armourPenetration,
                    float shieldPenetration, const SIM_ShipTargetData* hitPoint, float directionX,
                    float directionY, bool ignoreShields) override
    {
        return false;
    }
    void SlowUpdate(float dt) override {}
    void Update(const SIM_BattleFrame& frame) override {}

    // Out beside the owner, toward the strongest enemy ship give or take 45 degrees.
    void Launch();
    void Recall();
    // Out of play and out of the live list (at set-up and when the projector is destroyed).
    void Park();
    float ChooseDirection() const;

    bool deployed = false;
    SIM_DecoyProjector* projector = nullptr;
    SIM_Ship* ownerShip = nullptr;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};
