/*
 * Keeps an editable screen layout of a ship design's module slots. Rebuild must come first: it
 * places the hull's slots around the picture centre and fills them from the design. Drop then
 * moves modules between slots, the query methods read the result, and WriteInto turns it back into
 * the design's slot list. Slots point into the hull's own slot list and at module types, so both
 * must stay alive and in place until the next Rebuild.
 */
#include "fleet/DesignBlueprintSlots.h"

#include <cmath>

#include "data/SIM_DesignSlot.h"
#include "data/SIM_HullSlot.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/TextFunctions.h"

bool DesignBlueprintSlots::Fits(const SIM_ShipModuleType& module, const SIM_HullSlot& slot)
{
    // The rule works one way: a turret module needs a turret slot, while a turret slot takes a
    // module of another type too.
    return module.slotType != SIM_SlotType::TURRET || slot.type == SIM_SlotType::TURRET;
}

void DesignBlueprintSlots::Rebuild(const SIM_ShipDesign& design, float centreX, float centreY,
                                   float pictureSide)
{
    slots_.clear();
    hull_ = design.hull;
    scale_ = 0.0f;
    VLT_ASSERT(design.hull != nullptr);
    // Without a hull the layout stays empty: lookups find no slot, a drop is discarded and
    // TurretFor returns nothing.
    if (design.hull == nullptr)
    {
        return;
    }
    const SIM_ShipHull& hull = *design.hull;
    // Slot positions are world offsets from the hull centre; the picture spans the width.
    const float scale = hull.width > 0.0f ? pictureSide / hull.width : 0.0f;
    scale_ = scale;
    for (const SIM_HullSlot& hullSlot : hull.slots)
    {
        Slot slot;
        slot.hullSlot = &hullSlot;
        // With a picture side of 512 and a hull width of 256 the scale is 2, so a slot at x = -20
        // around centre 400 lands at 360. A hull without width has scale 0, which puts its slots
        // on the centre.
        slot.centreX = centreX + hullSlot.x * scale;
        slot.centreY = centreY + hullSlot.y * scale;
        for (const auto& [x, y] : hullSlot.turretPoints)
        {
            slot.hardpoints.emplace_back(centreX + x * scale, centreY + y * scale);
        }
        slots_.push_back(std::move(slot));
    }
    for (const SIM_DesignSlot& placed : design.slots)
    {
        bool matched = false;
        for (Slot& slot : slots_)
        {
            // Modules are matched by the slot's own index, not by list position, so the design may
            // hold them in another order and leave out empty slots.
            if (slot.hullSlot->index == placed.slotIndex)
            {
                slot.module = placed.moduleType;
                matched = true;
                break;
            }
        }
        VLT_ASSERT(matched);
    }
}

void DesignBlueprintSlots::SetModule(std::size_t index, SIM_ShipModuleType* module)
{
    // An index out of range is ignored; a null module empties the slot.
    if (index < slots_.size())
    {
        slots_[index].module = module;
    }
}

bool DesignBlueprintSlots::HasEmptySlot() const
{
    for (const Slot& slot : slots_)
    {
        if (slot.module == nullptr)
        {
            return true;
        }
    }
    return false;
}

std::optional<std::size_t> DesignBlueprintSlots::SlotAt(float x, float y) const
{
    const float half = kSlotSize / 2.0f;
    for (std::size_t i = 0; i < slots_.size(); ++i)
    {
        const Slot& slot = slots_[i];
        // The right and bottom edges are excluded, so of two slots that touch, a point on the
        // shared edge hits one.
        if (x >= slot.centreX - half && x < slot.centreX + half && y >= slot.centreY - half &&
            y < slot.centreY + half)
        {
            return i;
        }
    }
    return std::nullopt;
}

DesignBlueprintSlots::DropResult DesignBlueprintSlots::Drop(SIM_ShipModuleType& module,
                                                            std::optional<std::size_t> source,
                                                            float mouseX, float mouseY, float iconX,
                                                            float iconY)
{
    // The slot under the mouse decides first. Even when it refuses the module, the search for a
    // nearby slot below is not tried.
    if (const std::optional<std::size_t> under = SlotAt(mouseX, mouseY))
    {
        if (Fits(module, *slots_[*under].hullSlot))
        {
            Place(module, source, *under);
            return {DropOutcome::Placed, under};
        }
        // A module dragged out of a slot goes back there; one without a source slot leaves the
        // layout as it was.
        if (source)
        {
            SetModule(*source, &module);
        }
        return {DropOutcome::Refused, under};
    }
    std::optional<std::size_t> nearest;
    float nearestDistance = 9999.0f;
    for (std::size_t i = 0; i < slots_.size(); ++i)
    {
        if (!Fits(module, *slots_[i].hullSlot))
        {
            continue;
        }
        // Snapping measures from the dragged icon's position, not from the mouse, which was used
        // for the direct hit above.
        const float distance = std::hypot(slots_[i].centreX - iconX, slots_[i].centreY - iconY);
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            nearest = i;
        }
    }
    // Only the nearest fitting slot counts: an occupied one in front of a free one does
    // not let the module through.
    if (nearest && slots_[*nearest].module == nullptr && nearestDistance < kSnapDistance)
    {
        Place(module, source, *nearest);
        return {DropOutcome::Placed, nearest};
    }
    // No slot is changed here, so a module that the caller has already taken out of its slot stays
    // out of the design.
    return {DropOutcome::Discarded, std::nullopt};
}

void DesignBlueprintSlots::Place(SIM_ShipModuleType& module, std::optional<std::size_t> source,
                                 std::size_t target)
{
    if (target >= slots_.size())
    {
        return;
    }
    SIM_ShipModuleType* occupant = slots_[target].module;
    // Dropping onto an occupied slot swaps the two modules if the occupant fits the source slot. A
    // turret displaced by a module from a plain slot does not fit there and is overwritten. The
    // source slot is not emptied here in that case, nor when the target was free.
    if (source && *source < slots_.size() && *source != target && occupant != nullptr &&
        Fits(*occupant, *slots_[*source].hullSlot))
    {
        slots_[*source].module = occupant;
    }
    slots_[target].module = &module;
}

std::optional<DesignBlueprintSlots::TurretLook>
DesignBlueprintSlots::TurretFor(const SIM_ShipModuleType& module) const
{
    // Fighters get no turret look, whatever their modules name.
    if (hull_ == nullptr || hull_->GetClass() == SIM_ShipClass::FIGHTER)
    {
        return std::nullopt;
    }
    const std::string& key = module.GetConfig().GetString("turret_sprite");
    if (key.empty())
    {
        return std::nullopt;
    }
    // The race is looked up by name at each call, without making a missing one fatal; a null race
    // then ends in the same empty result as a missing mapping.
    const SIM_Race* race = SIM_Race::GetRace(hull_->GetRaceName(), false);
    VLT_ASSERT(race != nullptr);
    const SIM_TurretMapping* mapping = race != nullptr ? race->FindTurretMapping(key) : nullptr;
    VLT_ASSERT(mapping != nullptr && !mapping->sprite.empty());
    if (mapping == nullptr || mapping->sprite.empty())
    {
        return std::nullopt;
    }
    // The configured size is in hull units, so it takes the scale of the slot positions: 16 at
    // scale 2 is drawn 32 wide. Without an entry it is 0.
    return TurretLook{mapping->sprite, scale_ * module.GetConfig().GetFloat("turretsize", 0.0f)};
}

float DesignBlueprintSlots::GetModuleEffectiveness(const SIM_ShipModuleType& module) const
{
    const float e = module.stack_effectiveness;
    // Exactly 1 means that stacking costs nothing, so counting can be skipped.
    if (e == 1.0f)
    {
        return 1.0f;
    }
    int count = 0;
    for (const Slot& slot : slots_)
    {
        // Copies are counted by class name, so two module objects of the same class stack.
        if (slot.module != nullptr && slot.module->classname == module.classname)
        {
            ++count;
        }
    }
    // Each further copy multiplies by e once more: with e = 0.9, three copies give 0.9 * 0.9 =
    // 0.81 for each of them. The first copy is free, and a module not placed yet also gives 1.
    return count <= 1 ? 1.0f : std::pow(e, static_cast<float>(count - 1));
}

std::string DesignBlueprintSlots::TooltipText(std::size_t index,
                                              const std::string& effectivenessCaption) const
{
    if (index >= slots_.size() || slots_[index].module == nullptr)
    {
        return std::string();
    }
    const SIM_ShipModuleType& module = *slots_[index].module;
    // The factor is shown as a percentage, so 0.81 appears as "81.00%" before the caption.
    return FormatText("%s [%.2f%% %s]", module.guiname.c_str(),
                      GetModuleEffectiveness(module) * 100.0f, effectivenessCaption.c_str());
}

void DesignBlueprintSlots::WriteInto(SIM_ShipDesign& design) const
{
    // The old list is replaced as a whole, so modules removed from the layout also vanish from the
    // design.
    design.slots.clear();
    for (const Slot& slot : slots_)
    {
        if (slot.module == nullptr)
        {
            continue;
        }
        // Position and turret points are copied from the hull slot in hull units, not from the
        // scaled screen values.
        SIM_DesignSlot placed;
        placed.moduleType = slot.module;
        placed.x = slot.hullSlot->x;
        placed.y = slot.hullSlot->y;
        placed.slotIndex = slot.hullSlot->index;
        placed.turretPoints = slot.hullSlot->turretPoints;
        design.slots.push_back(std::move(placed));
    }
    // Runs after the loop, once the slot list is complete.
    design.CalculateStats();
}
