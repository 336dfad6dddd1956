#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SIM_HullSlot;
class SIM_ShipDesign;
class SIM_ShipHull;
class SIM_ShipModuleType;

// The designer's working copy of a design's modules: one entry per hull slot, in the hull's
// order, with the slot's centre on screen. The blueprint window draws it; everything the
// player can do with modules on it (the fit rule, drops, swaps, removal, stacking) lives here
// so that it can be checked without a screen.
class DesignBlueprintSlots
{
public:
    struct Slot
    {
        const SIM_HullSlot* hullSlot = nullptr;
        SIM_ShipModuleType* module = nullptr;
        float centreX = 0.0f;
        float centreY = 0.0f;
        // The slot's turret points on screen; a turret module is drawn on each of them, or
        // on the slot centre when there are none.
        std::vector<std::pair<float, float>> hardpoints;
    };

    // How the module on a slot looks in the view of the real ship.
    struct TurretLook
    {
        std::string texture;
        // Side in pixels on the hull picture.
        float size = 0.0f;
    };

    enum class DropOutcome
    {
        Placed,
        // The module does not fit the slot under the mouse; a module taken from a slot went
        // back there.
        Refused,
        // Released away from every slot: a module taken from a slot is thereby removed.
        Discarded,
    };

    struct DropResult
    {
        DropOutcome outcome = DropOutcome::Discarded;
        std::optional<std::size_t> target;
    };

    // Side of a slot window in pixels, and how near an empty slot a release still snaps.
    static constexpr float kSlotSize = 44.0f;
    static constexpr float kSnapDistance = 50.0f;

    // A turret module needs a turret slot; every other module fits any slot.
    static bool Fits(const SIM_ShipModuleType& module, const SIM_HullSlot& slot);

    // One slot per hull slot, placed on a hull picture of the given side centred at
    // (centreX, centreY), filled with the design's modules. Modules whose slot index names
    // no hull slot are reported and left out.
    void Rebuild(const SIM_ShipDesign& design, float centreX, float centreY, float pictureSide);
    void Clear() { slots_.clear(); }

    const std::vector<Slot>& Slots() const { return slots_; }
    void SetModule(std::size_t index, SIM_ShipModuleType* module);
    bool HasEmptySlot() const;
    // The slot whose 44-pixel window holds the point (left and top inside).
    std::optional<std::size_t> SlotAt(float x, float y) const;

    // The end of a drag: the mouse was released at (mouseX, mouseY) with the dragged icon's
    // centre at (iconX, iconY). `source` is the slot the module was taken from, if any.
    DropResult Drop(SIM_ShipModuleType& module, std::optional<std::size_t> source, float mouseX,
                    float mouseY, float iconX, float iconY);
    // Puts the module on the target; a module already there moves to the source slot when
    // it fits there, else it is lost.
    void Place(SIM_ShipModuleType& module, std::optional<std::size_t> source, std::size_t target);

    // The turret the module shows on this hull's picture: none on a fighter hull or for a
    // module without a turret sprite; the picture is sized from the module's turretsize.
    std::optional<TurretLook> TurretFor(const SIM_ShipModuleType& module) const;

    // Stacking: modules of one implementation class weaken each other.
    float GetModuleEffectiveness(const SIM_ShipModuleType& module) const;
    // "name [81.00% caption]" for the module on a slot; empty for an empty slot.
    std::string TooltipText(std::size_t index, const std::string& effectivenessCaption) const;

    // The design's module list becomes the filled slots in slot order; totals recomputed.
    void WriteInto(SIM_ShipDesign& design) const;

private:
    std::vector<Slot> slots_;
    const SIM_ShipHull* hull_ = nullptr;
    // Pixels of the hull picture per world unit.
    float scale_ = 0.0f;
};
