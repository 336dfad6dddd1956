#pragma once

class SIM_ShipModule;
class SIM_ShipTargetData;
struct SIM_BattleFrame;

// What the drawn side of one ship decides for the simulation: when a warp ends, when a dying
// ship's break-up is over, which layer the ship is drawn in, and how big and whether raised
// its shield bubble is. The battle screen's drawn ship implements it when the battle is
// drawn; SIM_HeadlessDrawnShip implements the same rules when it is not. Owned by its ship.
class SIM_DrawnShip
{
public:
    virtual ~SIM_DrawnShip() = default;

    // Builds what the ship looks like from its design (after the modules' Initialise).
    virtual void InitFromDesign() = 0;
    // The ship starts the battle in place (it does not warp in).
    virtual void StartWarpIn(float clock) = 0;
    // The ship leaves: the warp effect runs backwards and ends with the ship retreated.
    virtual void StartWarpOut() = 0;
    // The drawing pass of one frame: runs the warp while the ship warps, otherwise the
    // ship's module pass (the ship's Render) in the states that have one.
    virtual void Render(const SIM_BattleFrame& frame) = 0;
    // Every frame of an active ship: applies a pending change of draw layer.
    virtual void UpdateDrawLayer() = 0;
    // Every frame of a dying ship: the timed break-up; destroys the ship when it is over.
    virtual void UpdateDestruction(const SIM_BattleFrame& frame) = 0;
    // The ship started dying: the break-up clock starts.
    virtual void BeginDestruction() = 0;
    // 0 is drawn beneath the larger ships (fighters), 1 above.
    virtual int GetDrawLayer() const = 0;
    // The layer the ship moves to at its next draw-layer update (a fighter heading for its
    // carrier slips beneath it), and back to the ship's default layer.
    virtual void SetWantedDrawLayer(int layer) = 0;
    virtual void ResetWantedDrawLayer() = 0;
    virtual float GetShieldRadius() const = 0;
    // The bubble exists (the ship's shield was up when it was built) and is raised.
    virtual bool IsShieldRaised() const = 0;

    // The shield bubble as the simulation drives it. Raised is cleared when the shield
    // collapses or fails and set again when it comes back.
    virtual void SetShieldRaised(bool raised) = 0;
    // The shield's strength reached 0: raised is cleared and the collapse plays.
    virtual void StartShieldCollapse() = 0;
    // The shield absorbed or stopped a hit: the bubble flashes.
    virtual void FlashShield() {}
    // A shot stopped by the shield at the world point (size 3 for projectiles).
    virtual void AddShieldImpact(float size, float x, float y) {}
    // A shot that got through the raised shield at the world point.
    virtual void ShowPenetratingHit(float x, float y) {}

    // Hit effects with nothing for the simulation to decide. The points are hull damage
    // points and may be null.
    virtual void ShowHullImpact(const SIM_ShipTargetData* point, float damage, float directionX,
                                float directionY)
    {
    }
    virtual void AddArmourGlow(const SIM_ShipTargetData* point) {}
    virtual void AddRadiationMark(const SIM_ShipTargetData* point) {}
    // A destroyed ship stops smoking and burning.
    virtual void ClearDamageEmitters() {}
    // Damage marks and repair drones: the repair step of that module worked, and a fighter
    // mended in its carrier shows no marks.
    virtual void ShowRepairWork(const SIM_ShipModule& repairModule) {}
    virtual void ClearDamageMarks() {}
    // The ship entered the battle with damage carried from earlier battles, at that health
    // fraction: the marks of the missing health show from the start.
    virtual void ShowPriorDamage(float healthFraction) {}
    // An ECM shock began (its crackle starts once however often it is renewed) and ended
    // or the ship began to die (the crackle stops); a smart bomb went off at the ship, its
    // pulse that radius (world units) for 500 ms.
    virtual void StartECMShock() {}
    virtual void StopECMShock() {}
    virtual void StartSmartBomb(float radius) {}
    // An explosion of the numbered type attached to the ship at the world point (x, y),
    // moved by (dx, dy) with the ship.
    virtual void CreateAttachedExplosion(int type, float x, float y, float dx, float dy) {}
};
