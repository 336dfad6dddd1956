/*
 * Checks how a blueprint's slots accept, refuse, swap, snap and report modules. The tests register
 * module types, make a hull from a list of slot types, lay its slots out on the hull picture with
 * Rebuild, and then fill them through SetModule or Drop. Drop takes the source slot, the mouse
 * position and then the centre of the dragged icon, and the tests move those two points apart to
 * tell a hit on a slot window from a snap to a slot nearby. WriteInto carries the result to the
 * design, and Rebuild reads a design's modules back into slots.
 */
#include "FleetFixture.h"

#include "fleet/DesignBlueprintSlots.h"

namespace
{
using Outcome = DesignBlueprintSlots::DropOutcome;
constexpr SIM_SlotType S = SIM_SlotType::STANDARD;
constexpr SIM_SlotType T = SIM_SlotType::TURRET;

// The hull picture is 256 pixels centred at (500, 300), so slot i's centre is at
// x = 404 + 64 i, y = 300.
class BlueprintTest : public FleetFixture
{
protected:
    // The picture is as wide as the 256-wide hull, so offsets are not scaled and neighbouring
    // centres stay 64 pixels apart.
    void Build(const std::vector<SIM_SlotType>& types)
    {
        MakeHull(types);
        slots_.Rebuild(*design_, 500.0f, 300.0f, 256.0f);
    }
    // Slot 2 gives 404 + 128 = 532. This holds only for the picture that Build lays out; with
    // another centre or size the expected numbers must be worked out anew.
    static float X(int slot) { return 404.0f + 64.0f * static_cast<float>(slot); }
    SIM_ShipModuleType* At(std::size_t i) const { return slots_.Slots()[i].module; }

    DesignBlueprintSlots slots_;
};
} // namespace

TEST_F(BlueprintTest, FitRuleTurretModulesNeedTurretSlots)
{
    SIM_ShipModuleType& gun = AddModule("gun", "SIM_Weapon", "", true);
    SIM_ShipModuleType& plate = AddModule("plate", "SIM_ArmourModule");
    Build({S, T});
    struct Case
    {
        SIM_ShipModuleType* module;
        int slot;
        Outcome outcome;
    };
    const Case cases[] = {
        {&gun, 0, Outcome::Refused},
        {&gun, 1, Outcome::Placed},
        {&plate, 0, Outcome::Placed},
        {&plate, 1, Outcome::Placed},
    };
    for (const Case& c : cases)
    {
        // The design itself still holds no modules, so rebuilding from it empties the blueprint
        // for each case. Without this the plate would meet the gun left in slot 1 by an earlier
        // case, and the test would cover replacing instead of fitting.
        slots_.Rebuild(*design_, 500.0f, 300.0f, 256.0f);
        // No source slot means the module comes from the picker, so a refused gun has nowhere to
        // return to and the slot must stay empty.
        const auto result =
            slots_.Drop(*c.module, std::nullopt, X(c.slot), 300.0f, X(c.slot), 300.0f);
        EXPECT_EQ(result.outcome, c.outcome) << c.module->name << " on slot " << c.slot;
        EXPECT_EQ(At(static_cast<std::size_t>(c.slot)),
                  c.outcome == Outcome::Placed ? c.module : nullptr);
    }
}

TEST_F(BlueprintTest, RefusedDropReturnsModuleToItsSourceSlot)
{
    SIM_ShipModuleType& gun = AddModule("gun", "SIM_Weapon", "", true);
    Build({S, T});
    // The player picked the gun up from slot 1 (the slot is empty while it is dragged).
    const auto result = slots_.Drop(gun, 1, X(0) + 10.0f, 305.0f, X(0), 300.0f);
    // The mouse at (414, 305) is off slot 0's centre but still in its window, so the drop is
    // judged against that standard slot and the gun is refused.
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(At(0), nullptr);
    EXPECT_EQ(At(1), &gun);
}

TEST_F(BlueprintTest, DropOnOccupiedSlotSwapsUnlessTurretWouldLandOnStandardSlot)
{
    SIM_ShipModuleType& gun = AddModule("gun", "SIM_Weapon", "", true);
    SIM_ShipModuleType& plate = AddModule("plate", "SIM_ArmourModule");
    SIM_ShipModuleType& shield = AddModule("shield", "SIM_ShieldModule");
    Build({S, T, T});

    // Plate from slot 0 onto the shield in slot 1: they swap.
    slots_.SetModule(1, &shield);
    // The source slot is given as 0 although the plate was never set there: during a drag the
    // source is empty, and Drop only needs to know where a displaced module may go.
    slots_.Drop(plate, 0, X(1), 300.0f, X(1), 300.0f);
    EXPECT_EQ(At(0), &shield);
    EXPECT_EQ(At(1), &plate);

    // Plate from slot 0 onto the gun in slot 2: the gun cannot go to the standard slot 0.
    slots_.SetModule(0, nullptr);
    slots_.SetModule(2, &gun);
    // The shield that the first swap left in slot 0 was cleared above, because the source of a
    // drag has to be empty.
    slots_.Drop(plate, 0, X(2), 300.0f, X(2), 300.0f);
    // The gun is dropped from the blueprint altogether instead of blocking the plate, so no slot
    // holds it afterwards.
    EXPECT_EQ(At(0), nullptr);
    EXPECT_EQ(At(2), &plate);

    // From the picker onto an occupied slot: the occupant is replaced.
    slots_.Drop(shield, std::nullopt, X(2), 300.0f, X(2), 300.0f);
    EXPECT_EQ(At(2), &shield);
    EXPECT_EQ(At(0), nullptr);
}

TEST_F(BlueprintTest, ReleaseSnapsToNearestEmptyFittingSlotUnderFiftyPixels)
{
    SIM_ShipModuleType& plate = AddModule("plate", "SIM_ArmourModule");
    SIM_ShipModuleType& other = AddModule("other", "SIM_ArmourModule");
    Build({S, S, S, S});
    const float y = 300.0f;
    const float mouseY = 400.0f; // below every slot window
    struct Case
    {
        // Distance of the icon's centre below slot 1. The x values match, so this is the whole
        // distance: 49 snaps and 50 does not, which makes the limit exclusive.
        float iconDy;
        bool occupyNearest;
        Outcome outcome;
    };
    // In the last case slots 0 and 2 are empty but 64 pixels to the side and 30 up, about 70.7
    // pixels away. That is past the limit, so the module is discarded and not moved on to a
    // neighbour.
    const Case cases[] = {
        {49.0f, false, Outcome::Placed},
        {50.0f, false, Outcome::Discarded},
        {30.0f, true, Outcome::Discarded},
    };
    for (const Case& c : cases)
    {
        slots_.Rebuild(*design_, 500.0f, 300.0f, 256.0f);
        if (c.occupyNearest)
        {
            slots_.SetModule(1, &other);
        }
        // The icon is centred straight below slot 1, nearer to it than to any other.
        const auto result = slots_.Drop(plate, std::nullopt, X(1), mouseY, X(1), y + c.iconDy);
        EXPECT_EQ(result.outcome, c.outcome) << c.iconDy;
        EXPECT_EQ(At(1),
                  c.occupyNearest ? &other : (c.outcome == Outcome::Placed ? &plate : nullptr));
        EXPECT_EQ(At(0), nullptr);
        EXPECT_EQ(At(2), nullptr);
    }
}

TEST_F(BlueprintTest, ModuleTakenFromSlotAndDroppedNowhereLeavesTheDesign)
{
    SIM_ShipModuleType& plate = AddModule("plate", "SIM_ArmourModule");
    Build({S, S});
    slots_.SetModule(0, &plate);
    slots_.SetModule(0, nullptr); // picked up
    // The point (10, 10) is far from both slots. Unlike a refusal, a discard does not put the
    // module back in source slot 0, and this is how a player removes a module.
    EXPECT_EQ(slots_.Drop(plate, 0, 10.0f, 10.0f, 10.0f, 10.0f).outcome, Outcome::Discarded);
    slots_.WriteInto(*design_);
    EXPECT_TRUE(design_->slots.empty());
    EXPECT_TRUE(slots_.HasEmptySlot());
}

TEST_F(BlueprintTest, EffectivenessTooltipStacksByClassname)
{
    SIM_ShipModuleType& a = AddModule("a", "SIM_ArmourModule", "stack_effectiveness = 0.9");
    SIM_ShipModuleType& b = AddModule("b", "SIM_ArmourModule", "stack_effectiveness = 0.9");
    SIM_ShipModuleType& plain = AddModule("plain", "SIM_CrewModule");
    Build({S, S, S, S});
    slots_.SetModule(0, &a);
    slots_.SetModule(1, &a);
    slots_.SetModule(2, &b); // another type of the same class stacks too
    slots_.SetModule(3, &plain);
    // Three modules share the armour class, and each is scaled by 0.9 for both of the others: 0.9
    // x 0.9 = 0.81. The crew module has no other of its class and stays at 100.
    EXPECT_EQ(slots_.TooltipText(0, "effective"), "Module a [81.00% effective]");
    EXPECT_EQ(slots_.TooltipText(2, "effective"), "Module b [81.00% effective]");
    EXPECT_EQ(slots_.TooltipText(3, "effective"), "Module plain [100.00% effective]");

    slots_.SetModule(1, nullptr);
    // With slot 1 emptied only one other armour module is left, so a single factor of 0.9 remains.
    EXPECT_EQ(slots_.TooltipText(0, "effective"), "Module a [90.00% effective]");
    EXPECT_EQ(slots_.TooltipText(1, "effective"), "");
}

TEST_F(BlueprintTest, RebuildPlacesSlotsOnHullPictureAndWritesDesignInSlotOrder)
{
    SIM_ShipModuleType& plate = AddModule("plate", "SIM_ArmourModule", "weight = 4");
    SIM_ShipModuleType& gun = AddModule("gun", "SIM_Weapon", "weight = 6", true);
    MakeHull({S, T, S});
    // A 128-pixel picture of the 256-wide hull halves every offset.
    slots_.Rebuild(*design_, 100.0f, 50.0f, 128.0f);
    ASSERT_EQ(slots_.Slots().size(), 3u);
    // At full size slot 0 lies 96 pixels left of the picture's centre and slot 2 lies 32 to its
    // right. Halved, that is 100 - 48 = 52 and 100 + 16 = 116.
    EXPECT_FLOAT_EQ(slots_.Slots()[0].centreX, 52.0f);
    EXPECT_FLOAT_EQ(slots_.Slots()[2].centreX, 116.0f);
    // Here the window reaches 22 pixels from the centre. Its top edge belongs to it and its bottom
    // edge does not, as the next check shows.
    EXPECT_EQ(slots_.SlotAt(52.0f + 21.9f, 50.0f - 22.0f), std::optional<std::size_t>(0));
    EXPECT_EQ(slots_.SlotAt(52.0f, 50.0f + 22.0f), std::nullopt);

    // Slot 2 is filled before slot 1 on purpose, so the written order can only come from the slot
    // indices.
    slots_.SetModule(2, &plate);
    slots_.SetModule(1, &gun);
    slots_.WriteInto(*design_);
    ASSERT_EQ(design_->slots.size(), 2u);
    EXPECT_EQ(design_->slots[0].moduleType, &gun);
    EXPECT_EQ(design_->slots[0].slotIndex, 1);
    EXPECT_EQ(design_->slots[1].slotIndex, 2);
    // WriteInto also brings the design's totals up to date: 4 for the plate and 6 for the gun.
    EXPECT_FLOAT_EQ(design_->weight, 10.0f);

    DesignBlueprintSlots again;
    // Modules return by their slot index and not by their place in the list: the first entry goes
    // to slot 1, and slot 0 stays empty.
    again.Rebuild(*design_, 100.0f, 50.0f, 128.0f);
    EXPECT_EQ(again.Slots()[1].module, &gun);
    EXPECT_EQ(again.Slots()[2].module, &plate);
    EXPECT_EQ(again.Slots()[0].module, nullptr);
}
