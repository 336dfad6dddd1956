#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/SIM_MapObject.h"

class SIM_ECMBeamModule;
class SIM_Fleet;
class SIM_MissileModule;
class SIM_PointDefenceModule;
class SIM_Ship;
class SIM_ShipModule;
class SIM_ShipModuleType;
class SIM_ShipTargetData;
struct SIM_BattleFrame;

enum class SIM_MissileWarhead : std::int32_t
{
    EXPLOSIVE = 0,
    SHIELD_DISRUPTOR = 1,
    DUMMY = 2,
    RADIATION = 3,
    ECMSHOCK = 4,
};

enum class SIM_MissileGuidance : std::int32_t
{
    DIRECT = 0,
    SPLINE = 1,
    TWO_STAGE = 2,
};

// A guided projectile, the one missile of its launcher, reused for every shot. It was rolled
// to hit or miss at launch; it turns toward its target point at a limited rate, flies at a
// fixed speed (per millisecond of battle time) until its fuel (a flight distance) is spent,
// and hits when it reaches the point or the target's raised shield bubble. Its warhead
// decides what the hit does. It may release submunitions near the target, which are missiles
// of their own. After a flight its trail (or smoke) fades; the launcher waits for that.
class SIM_Missile : public SIM_MapObject
{
public:
    static constexpr int kMaxSubmunitions = 18;
    static constexpr int kSplineWaypoints = 6;

    SIM_Missile() = default;
    ~SIM_Missile() override;
    SIM_Missile(const SIM_Missile&) = delete;
    SIM_Missile& operator=(const SIM_Missile&) = delete;

    // True for the warhead texts a module file may name.
    static bool IsKnownWarhead(const std::string& text);

    void InitFromType(SIM_ShipModuleType* moduleType, SIM_MissileModule* owner);
    void Launch(SIM_Ship* ship, const SIM_ShipTargetData* point, float fromX, float fromY);
    bool IsReady() const;
    // Steps the flight (when active), then the fading trail, then the submunitions.
    void Render(const SIM_BattleFrame& frame) override;
    void Update(const SIM_BattleFrame& frame);
    void HitTarget();
    void Deactivate();
    void Explode();
    // The hull, armour or shield damage its warhead would deal on a hit while in flight
    // (0 for warheads that deal none, and once it is spent): what stopping it prevents.
    float GetWarheadDamage() const
    {
        return active && (warhead == SIM_MissileWarhead::EXPLOSIVE ||
                          warhead == SIM_MissileWarhead::RADIATION)
                   ? damage
                   : 0.0f;
    }
    // A submunition that can do no harm: a decoy that never strikes, or a dummy warhead.
    bool IsHarmlessDecoy() const
    {
        return submunition && (!submunitionsLive || warhead == SIM_MissileWarhead::DUMMY);
    }
    void Scramble();
    void ReturnToSender();
    void AddJammer(SIM_ECMBeamModule* ecmBeam);
    void ReleaseDecoys();
    void BuildSplinePath(float tx, float ty);
    void SteerTowards(float tx, float ty, const SIM_BattleFrame& frame);
    void MoveForward();
    void UpdateSplinePath(const SIM_BattleFrame& frame);
    void UpdateTwoStage(const SIM_BattleFrame& frame);
    void PickWanderPoint();
    // A launcher that draws its own missile steps it here instead of in the missile pass.
    void DrawWithLauncher(const SIM_BattleFrame& frame) { Render(frame); }
    // Forgets the ship (it is being deleted): a flight at it ends quietly.
    void ForgetShip(const SIM_Ship& other);
    void TargetPointInWorld(float& wx, float& wy) const;

    bool active = false;
    bool trailVisible = false;
    SIM_Ship* targetShip = nullptr;
    const SIM_ShipTargetData* targetPoint = nullptr;
    float speed = 0.0f;
    float damage = 0.0f;
    float armourPenetration = 0.0f;
    float shieldPenetration = 0.0f;
    float step = 0.0f;
    float rangeSq = 9999.0f;
    float fuelLeft = 0.0f;
    float fuel = 0.0f;
    float turnRate = 0.0f;
    float turnSpeed = 0.0f;
    float wanderX = 0.0f;
    float wanderY = 0.0f;
    float width = 0.0f;
    float length = 0.0f;
    bool scrambled = false;
    float wanderTimer = 0.0f;
    float scrambledTimer = 0.0f;
    // The ECM beams jamming it; told when its flight ends.
    std::vector<SIM_ECMBeamModule*> jammers;
    float trailFadeTime = 0.0f;
    // Battle ms since the flight ended; the battle view expires the trail by it.
    float trailAge = 0.0f;
    bool willHit = false;
    SIM_MissileModule* launcher = nullptr;
    SIM_ShipModuleType* type = nullptr;
    std::array<std::unique_ptr<SIM_Missile>, kMaxSubmunitions> submunitions;
    bool hasDecoys = false;
    bool decoysReleased = false;
    float decoyReleaseRangeSq = 0.0f;
    SIM_PointDefenceModule* engagedBy = nullptr;
    bool hasFlare = false;
    bool submunitionsLive = false;
    SIM_MissileGuidance guidance = SIM_MissileGuidance::DIRECT;
    std::array<float, kSplineWaypoints> waypointX{};
    std::array<float, kSplineWaypoints> waypointY{};
    std::int32_t waypointIndex = 0;
    float trackedX = 0.0f;
    float trackedY = 0.0f;
    // The smoke trail of a spline missile: emitting while it flies.
    bool smokeEmitting = false;
    SIM_Fleet* ownerFleet = nullptr;
    SIM_MissileWarhead warhead = SIM_MissileWarhead::EXPLOSIVE;
    bool terminal = false;
    bool submunition = false;
    float shockDuration = 0.0f;
    float ecmStrength = 0.0f;
    float radiationDamage = 0.0f;
    float radiationDecay = 0.0f;
    bool drawnWithLauncher = false;
    float launchHeading = 0.0f;
    float flareSize = 16.0f;
    std::int32_t flareCell = 0;
    std::int32_t submunitionCount = 0;
    bool canBeReturned = false;
    float stageDelay = 0.0f;
    float firstStageSpeed = 0.0f;
    float secondStageSpeed = 0.0f;
    std::int32_t stageSeparated = 0;
    float secondStageTurnSpeed = 0.0f;

private:
    void LeaveLists();
    void BookFuelMiss();
};
