#pragma once
#include <cstdint>

#include "battle/SIM_Ship.h"

// The ship-shaped decoy a decoy projector puts out near its ship: it keeps its place beside
// the owner, draws enemy fire while it is deployed (it is in its fleet's live list then), and
// cannot be damaged. Owned by the battle, made and deleted for its projector; never in the
// fleet's ships or the ships in battle.
class SIM_DecoyShip : public SIM_Ship
{
public:
    // The hologram the screen draws: fading in, shown, fading out, done.
    enum class HologramState : std::int32_t
    {
        FADING_IN = 0,
        SHOWN = 1,
        FADING_OUT = 2,
        DONE = 3,
    };

    SIM_DecoyShip(SIM_Battle& battle, SIM_Ship& owner, SIM_ShipModule* projector);
    ~SIM_DecoyShip() override;

    bool IsDecoy() const override { return true; }
    // Takes nothing; the projector's record books the shot it drew.
    bool TakeDamage(SIM_ShipModule* source, float damage, float armourPenetration,
                    float shieldPenetration, const SIM_ShipTargetData* hitPoint, float directionX,
                    float directionY, bool ignoreShields,
                    SIM_ShipModule* bookedTo = nullptr) override;
    void SlowUpdate(float dt) override {}
    void Update(const SIM_BattleFrame& frame) override {}

    // Out beside the owner, 1 to 2 hull widths away toward the strongest enemy.
    void Launch();
    void Recall();
    // A heading toward the enemy's strongest live ship, give or take 45 degrees; any heading
    // without one.
    float ChooseDirection() const;
    // Every frame from its projector: the owner's speed, place (plus the offset) and heading.
    void Follow();

    bool deployed = false;
    SIM_ShipModule* projector = nullptr;
    SIM_Ship* ownerShip = nullptr;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    HologramState hologramState = HologramState::FADING_IN;
    float hologramTimer = 0.0f;
};
