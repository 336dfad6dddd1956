/*
 * Checks the ship designer's blueprint and its module picker on real game data. A registered
 * cruiser design with turrets is shown in the designer; the tests then drive the fade between
 * schematic and ship view, mouse clicks on slots, module drags and the picker's drawing. They read
 * the outcome from the blueprint's state, from slot colours or from pixels of a drawn frame. The
 * designer, the module types and the picker are shared objects, so changes to a module's lock or a
 * slot's module are put back.
 */
#include <algorithm>

#include "DesignerFixture.h"
#include "data/SIM_DesignSlot.h"
#include "data/SIM_HullSlot.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/CTexturedSprite.h"
#include "engine/D3DEngine.h"
#include "fleet/GUI_ModulePicker.h"
#include "fleet/GUI_ModulePickerIcon.h"
#include "fleet/GUI_ShipBlueprint.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "gui/GUI_ButtonBase.h"

namespace
{
// The blueprint's two views and the picker's batches, on the install's own data.
class BlueprintShipViewTest : public DesignerFixture
{
protected:
    // A module without this setting has no turret picture; an empty string stands for that.
    static bool HasTurret(const SIM_ShipModuleType& module)
    {
        return !module.GetConfig().GetString("turret_sprite").empty();
    }
    // A registered cruiser design with a turret module on a slot that has turret points.
    static const SIM_ShipDesign* CruiserWithTurrets()
    {
        for (const SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
        {
            // Designs without a file path or a hull are passed over; the hull test has to come
            // before its class is read.
            if (design->filePath.empty() || design->hull == nullptr ||
                design->hull->GetClass() != SIM_ShipClass::CRUISER)
                continue;
            // One placed module that has both a turret picture and turret points is enough. Either
            // one alone would leave nothing to draw.
            for (const SIM_DesignSlot& placed : design->slots)
                if (placed.moduleType != nullptr && HasTurret(*placed.moduleType) &&
                    !placed.turretPoints.empty())
                    return design;
        }
        return nullptr;
    }
    // The designer showing such a design.
    GUI_ShipBlueprint& ShowCruiser()
    {
        GUI_ShipDesignGUI& designer = GetShipDesignGUI();
        designer.Activate();
        const SIM_ShipDesign* cruiser = CruiserWithTurrets();
        // This check does not stop the helper, so a missing cruiser is reported here and a null
        // design goes on to SetDesign.
        EXPECT_NE(cruiser, nullptr) << "the starter designs have a cruiser with turrets";
        designer.SetDesign(cruiser);
        return *designer.Blueprint();
    }
    // Sum of the colour channels over a small square, to tell whether anything was drawn.
    uint64_t Patch(float x, float y)
    {
        // Adds red, green and blue over 5 by 5 pixels and leaves alpha out, so opaque black comes
        // to exactly 0.
        uint64_t sum = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
            {
                const uint32_t p = Pixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
                sum += (p & 0xFFu) + ((p >> 8) & 0xFFu) + ((p >> 16) & 0xFFu);
            }
        return sum;
    }
};
} // namespace

TEST_F(BlueprintShipViewTest, ModeButtonFadesToTheShipAndBackAndTheShipIgnoresTheMouse)
{
    GUI_ShipBlueprint& blueprint = ShowCruiser();
    ASSERT_NE(blueprint.ModeButton(), nullptr);
    EXPECT_EQ(blueprint.View(), BlueprintView::Blueprint);
    EXPECT_EQ(blueprint.ViewAlpha(), 0.0f);

    blueprint.ModeButton()->Activate();
    EXPECT_EQ(blueprint.View(), BlueprintView::FadingToShip);
    // A full fade takes 250, so 125 brings the alpha to 0.5. The slots still answer the mouse
    // until the ship view is reached.
    blueprint.UpdateView(125.0);
    EXPECT_FLOAT_EQ(blueprint.ViewAlpha(), 0.5f);
    EXPECT_TRUE(blueprint.SlotsActive());
    // A press during the fade turns it round from the start.
    blueprint.ModeButton()->Activate();
    EXPECT_EQ(blueprint.View(), BlueprintView::FadingToBlueprint);
    // The way back needs the full 250 even though the first fade was half done.
    blueprint.UpdateView(250.0);
    EXPECT_EQ(blueprint.View(), BlueprintView::Blueprint);
    EXPECT_EQ(blueprint.ViewAlpha(), 0.0f);

    blueprint.ModeButton()->Activate();
    blueprint.UpdateView(250.0);
    EXPECT_EQ(blueprint.View(), BlueprintView::Ship);
    EXPECT_EQ(blueprint.ViewAlpha(), 1.0f);
    EXPECT_FALSE(blueprint.SlotsActive());

    // In the ship view the slots neither give up nor lose their modules.
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    // The loop keeps the last slot with a module. The pointer leads into the blueprint's own list,
    // so reading filled->module later shows what the clicks have done.
    const DesignBlueprintSlots::Slot* filled = nullptr;
    for (const DesignBlueprintSlots::Slot& slot : blueprint.Slots().Slots())
        if (slot.module != nullptr)
            filled = &slot;
    ASSERT_NE(filled, nullptr);
    const SIM_ShipModuleType* module = filled->module;
    // A right click would take the module out in the schematic. In the ship view it reports false,
    // and neither click may mark the design as modified.
    EXPECT_FALSE(blueprint.OnRightClick(filled->centreX, filled->centreY));
    blueprint.OnClick(filled->centreX, filled->centreY);
    EXPECT_EQ(filled->module, module);
    EXPECT_FALSE(designer.modified);

    blueprint.ModeButton()->Activate();
    EXPECT_EQ(blueprint.View(), BlueprintView::FadingToBlueprint);
    // The fade back has to finish first; then the same right click removes the module and marks
    // the design as modified.
    blueprint.UpdateView(250.0);
    EXPECT_TRUE(blueprint.OnRightClick(filled->centreX, filled->centreY));
    EXPECT_EQ(filled->module, nullptr);
    EXPECT_TRUE(designer.modified);
}

TEST_F(BlueprintShipViewTest, ShipViewDrawsTheTurretsOfItsModulesOverBlack)
{
    GUI_ShipBlueprint& blueprint = ShowCruiser();
    DesignBlueprintSlots& slots = blueprint.Slots();
    std::optional<std::size_t> turretSlot;
    for (std::size_t i = 0; i < slots.Slots().size(); ++i)
    {
        const DesignBlueprintSlots::Slot& slot = slots.Slots()[i];
        // The slot needs a module with a turret and at least one hardpoint, as the pixel test
        // below looks at the first hardpoint.
        if (slot.module != nullptr && HasTurret(*slot.module) && !slot.hardpoints.empty())
            turretSlot = i;
    }
    ASSERT_TRUE(turretSlot);
    const DesignBlueprintSlots::Slot& slot = slots.Slots()[*turretSlot];
    const auto [tx, ty] = slot.hardpoints.front();
    // A corner of the client area, away from the hull.
    const float cornerX = static_cast<float>(blueprint.rect.left + 14);
    const float cornerY = static_cast<float>(blueprint.rect.bottom - 14);

    DesignerFrame();
    EXPECT_GT(Patch(cornerX, cornerY), 0u) << "the schematic lies on a lit panel";

    blueprint.OnModeButton();
    // The full fade in one step, so the next frame shows the ship view alone, without a mix of
    // both views.
    blueprint.UpdateView(250.0);
    ASSERT_EQ(blueprint.View(), BlueprintView::Ship);
    DesignerFrame();
    EXPECT_EQ(Patch(cornerX, cornerY), 0u) << "the real ship lies on black";
    // This sum is taken with the module in place and compared with the same spot after it is
    // removed. A frame has to be drawn after a change before its pixels are read.
    const uint64_t withTurret = Patch(tx, ty);
    KeepShot("shipview.bmp", "VELTRANE_KEEP_SHIPVIEW_SHOT");

    // The slot is a reference into the list and loses its module on the next line, so the pointer
    // is kept for putting it back.
    SIM_ShipModuleType* module = slot.module;
    slots.SetModule(*turretSlot, nullptr);
    DesignerFrame();
    EXPECT_NE(Patch(tx, ty), withTurret) << "the turret is drawn on its turret point";
    slots.SetModule(*turretSlot, module);
}

TEST_F(BlueprintShipViewTest, TurretLookComesFromTheHullsRaceAndIsScaledToThePicture)
{
    const SIM_ShipDesign* cruiser = CruiserWithTurrets();
    ASSERT_NE(cruiser, nullptr);
    const SIM_ShipHull& hull = *cruiser->hull;
    DesignBlueprintSlots slots;
    const float side = 500.0f;
    slots.Rebuild(*cruiser, 300.0f, 400.0f, side);
    // One factor turns hull units into picture units. With a hull 250 wide it would be 500 / 250 =
    // 2, and a turret point at x 10 would land at 300 + 10 * 2 = 320.
    const float scale = side / hull.width;

    // Every turret point of the hull lands on the picture as the slot centres do.
    for (std::size_t i = 0; i < hull.slots.size(); ++i)
    {
        const SIM_HullSlot& hullSlot = hull.slots[i];
        const DesignBlueprintSlots::Slot& slot = slots.Slots()[i];
        // The slots follow the order of the hull's slots, and their hardpoints the order of its
        // turret points, so both can be compared by index.
        ASSERT_EQ(slot.hardpoints.size(), hullSlot.turretPoints.size());
        for (std::size_t k = 0; k < hullSlot.turretPoints.size(); ++k)
        {
            EXPECT_FLOAT_EQ(slot.hardpoints[k].first,
                            300.0f + hullSlot.turretPoints[k].first * scale);
            EXPECT_FLOAT_EQ(slot.hardpoints[k].second,
                            400.0f + hullSlot.turretPoints[k].second * scale);
        }
    }

    // The race comes from the hull, not from the module, so one module type can look different on
    // the hulls of two races.
    const SIM_Race* race = SIM_Race::GetRace(hull.GetRaceName(), false);
    ASSERT_NE(race, nullptr);
    int turrets = 0, plain = 0;
    for (SIM_ShipModuleType* module : SIM_ShipModuleType::AllModuleTypes.Items())
    {
        // The design is a cruiser, so modules of other sizes are left aside.
        if (module->size != SIM_ShipClass::CRUISER)
            continue;
        const std::optional<DesignBlueprintSlots::TurretLook> look = slots.TurretFor(*module);
        if (!HasTurret(*module))
        {
            EXPECT_FALSE(look) << module->name;
            ++plain;
            continue;
        }
        ASSERT_TRUE(look) << module->name;
        const std::string& key = module->GetConfig().GetString("turret_sprite");
        EXPECT_EQ(look->texture, race->GetTurretSprite(key)) << module->name;
        // The turret grows with the picture by the same factor as the slot positions, which keeps
        // its proportion to the hull.
        EXPECT_FLOAT_EQ(look->size, scale * module->GetConfig().GetFloat("turretsize", 0.0f));
        ++turrets;
    }
    // Both counts must be above 0, or one of the two branches would have passed without testing a
    // module.
    EXPECT_GT(turrets, 0);
    EXPECT_GT(plain, 0);

    // A fighter shows no turrets, whatever its modules.
    for (const SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        if (design->hull == nullptr || design->hull->GetClass() != SIM_ShipClass::FIGHTER)
            continue;
        DesignBlueprintSlots fighter;
        fighter.Rebuild(*design, 300.0f, 400.0f, side);
        for (SIM_ShipModuleType* module : SIM_ShipModuleType::AllModuleTypes.Items())
            EXPECT_FALSE(fighter.TurretFor(*module)) << module->name;
        // One fighter design is enough for this check.
        break;
    }
}

TEST_F(BlueprintShipViewTest, PickerDimsSlotsAPickerModuleCannotTakeButNotForASlotsModule)
{
    GUI_ShipBlueprint& blueprint = ShowCruiser();
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    SIM_ShipModuleType* turretModule = nullptr;
    for (SIM_ShipModuleType* module : SIM_ShipModuleType::AllModuleTypes.Items())
        if (module->slotType == SIM_SlotType::TURRET && module->size == SIM_ShipClass::CRUISER)
            turretModule = module;
    ASSERT_NE(turretModule, nullptr);

    // No source slot and a true flag mark a module taken from the picker. Slots of another type
    // are then dimmed, while turret slots keep the colour for a fit.
    designer.BeginModuleDrag(*turretModule, std::nullopt, true);
    int dimmed = 0, lit = 0;
    for (const DesignBlueprintSlots::Slot& slot : blueprint.Slots().Slots())
    {
        const bool turretSlot = slot.hullSlot->type == SIM_SlotType::TURRET;
        EXPECT_EQ(blueprint.SlotColour(slot),
                  turretSlot ? GUI_ShipBlueprint::kFitColour : GUI_ShipBlueprint::kNoFitColour);
        (turretSlot ? lit : dimmed) += 1;
    }
    // Without slots of both kinds the comparison above would have covered just one colour.
    EXPECT_GT(dimmed, 0);
    EXPECT_GT(lit, 0);

    // The same module picked up from a slot leaves every slot lit.
    designer.BeginModuleDrag(*turretModule, std::size_t{0}, false);
    for (const DesignBlueprintSlots::Slot& slot : blueprint.Slots().Slots())
        EXPECT_EQ(blueprint.SlotColour(slot), GUI_ShipBlueprint::kFitColour);
    designer.BeginModuleDrag(*turretModule, std::nullopt, false);
}

TEST_F(BlueprintShipViewTest, PickerIconsQueueIntoFourBatchesThatItsDrawEmpties)
{
    ShowCruiser();
    GUI_ModulePicker* picker = GUI_ModulePicker::Live();
    ASSERT_NE(picker, nullptr);
    picker->SelectTab(ModulePickerTab::All);
    ASSERT_FALSE(picker->Modules().empty());
    SIM_ShipModuleType* lockedType = picker->Modules().front();
    // Locks the module type itself, which the game data shares, so the lock is taken off again at
    // the end of the test.
    lockedType->GetUnlockable().SetLocked(true);
    // The tab is selected again after the lock has changed, and the icons used below are fetched
    // after that.
    picker->SelectTab(ModulePickerTab::All);
    ASSERT_FALSE(picker->Icons().empty());

    std::size_t hex = 0, square = 0, locked = 0;
    for (GUI_ModulePickerIcon* icon : picker->Icons())
    {
        // Drawing an icon puts its sprites into the picker's batches, sorted by kind: a frame by
        // shape, a module picture and, if locked, a padlock. The counts kept here must match the
        // batch sizes.
        icon->Draw();
        (icon->Hexagonal() ? hex : square) += 1;
        locked += icon->Locked() ? 1 : 0;
    }
    EXPECT_GT(hex, 0u);
    EXPECT_GT(square, 0u);
    // At least one, since other modules in the list may be locked too.
    EXPECT_GE(locked, 1u);
    EXPECT_EQ(picker->Batch(PickerBatch::HexFrames).size(), hex);
    EXPECT_EQ(picker->Batch(PickerBatch::SquareFrames).size(), square);
    EXPECT_EQ(picker->Batch(PickerBatch::ModuleIcons).size(), hex + square);
    EXPECT_EQ(picker->Batch(PickerBatch::Padlocks).size(), locked);
    // Each icon's own sprites, its frame in the batch of its shape.
    for (GUI_ModulePickerIcon* icon : picker->Icons())
    {
        const auto& frames =
            picker->Batch(icon->Hexagonal() ? PickerBatch::HexFrames : PickerBatch::SquareFrames);
        // The batches hold addresses of sprites that belong to the icons, so the icons must live
        // until the picker has drawn.
        EXPECT_NE(std::find(frames.begin(), frames.end(), &icon->FrameSprite()), frames.end());
    }

    ResetDrawCalls();
    // The picker's own draw leaves the batches empty. Entries left behind would be drawn again
    // next frame and could point to icons that are gone.
    picker->Draw();
    for (int b = 0; b < GUI_ModulePicker::kBatchCount; ++b)
        EXPECT_TRUE(picker->Batch(static_cast<PickerBatch>(b)).empty()) << b;
    lockedType->GetUnlockable().SetLocked(false);
}
