/*
 * Opens the supply-limit list in its details and deployment forms, and the editor that changes the
 * limits, then reads the fields of the strips they show. The scenario comes either from the shared
 * data or from LimitedScenario, which builds one in memory. A strip stands for one module type's
 * limit; in the deployment form it also weighs the fleet's usage against that limit when
 * RefreshStrips runs. The editor works on entries of its own, so the scenario's limits change only
 * at Save.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FrontendDataFixture.h"
#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "frontend/GUI_FrontendHooks.h"
#include "frontend/GUI_OptionsSlider.h"
#include "frontend/GUI_SupplyLimitEditor.h"
#include "frontend/GUI_SupplyLimitEditorStrip.h"
#include "frontend/GUI_SupplyLimitStrip.h"
#include "frontend/GUI_SupplyLimits.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"

namespace
{
struct RecordingHooks final : GUI_FrontendHooks
{
    void SupplyLimitsSaved() override { ++saves; }
    void CampaignRaceSelectorClosed() override {}
    int saves = 0;
};
} // namespace

class SupplyLimitsTest : public FrontendDataFixture
{
protected:
    // A scenario whose limits name the first n module types.
    SIM_Scenario& LimitedScenario(int n)
    {
        // A second call replaces the scenario, so a reference returned by an earlier call must no
        // longer be used.
        scenario_ = std::make_unique<SIM_Scenario>();
        scenario_->name = "limits";
        int k = 0;
        for (SIM_ShipModuleType* type : SIM_ShipModuleType::AllModuleTypes.Items())
        {
            // With n = 0 the loop stops before the first limit. With fewer than n module types it
            // just runs out, which is why the test for 25 asserts the size.
            if (k == n)
                break;
            // Each type's limit is its index: n = 3 gives the first three types the limits 0, 1
            // and 2.
            scenario_->AddSupplyLimit(type->name, k++);
        }
        return *scenario_;
    }
    void TearDown() override
    {
        // The windows were opened over the scenario's address, so they go before the scenario is
        // freed.
        GetWindowManager().DeleteAllWindows();
        scenario_.reset();
        FrontendDataFixture::TearDown();
    }
    std::unique_ptr<SIM_Scenario> scenario_;
};

TEST_F(SupplyLimitsTest, TheDetailsFormIsACentredModalTwoColumnListThatShowsNoUsage)
{
    SIM_Scenario& convoy = Scenario("skirmish_convoy");
    GUI_SupplyLimits* dialog = OpenSupplyLimits(&convoy, GUI_SupplyLimits::kDetailsForm);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->modal);
    EXPECT_EQ(dialog->columns, 2);
    EXPECT_EQ(dialog->width, 620);
    // (1024 - 620) / 2 puts the left edge at 202.
    EXPECT_EQ(dialog->rect.left, (1024 - 620) / 2);
    ASSERT_EQ(dialog->strips.size(), convoy.supplyLimits.size());
    const GUI_SupplyLimitStrip& first = *dialog->strips[0];
    EXPECT_EQ(first.limitText, "2 " + GetString("SUPPLY_UNITS"));
    EXPECT_TRUE(first.inUseText.empty());
    EXPECT_EQ(first.rect.top, dialog->strips[1]->rect.top) << "a pair shares a row";
    EXPECT_FALSE(dialog->strips[0]->OnClick(first.GetCentreX(), first.GetCentreY()))
        << "strips of the details form ignore clicks";
}

TEST_F(SupplyLimitsTest, OneUnitIsSingular)
{
    for (auto [count, key] :
         {std::pair{0, "SUPPLY_UNITS"}, std::pair{1, "SUPPLY_UNIT"}, std::pair{2, "SUPPLY_UNITS"}})
        EXPECT_EQ(GUI_SupplyLimitStrip::LimitText(count),
                  std::to_string(count) + " " + GetString(key));
}

TEST_F(SupplyLimitsTest, TwentyFiveLimitsNeedAScrollBarOnAShortScreen)
{
    SIM_Scenario& scenario = LimitedScenario(25);
    ASSERT_EQ(scenario.supplyLimits.size(), 25u);
    GUI_SupplyLimits* dialog = OpenSupplyLimits(&scenario, GUI_SupplyLimits::kDetailsForm);
    ASSERT_NE(dialog, nullptr);
    // 13 rows need 590 px; 768 - 100 leaves 668, so it fits and needs no scroll bar.
    EXPECT_EQ(dialog->height, 590);
    EXPECT_EQ(dialog->scroller, nullptr);

    // The low height holds only for the opening call. It is put back before the next ASSERT, which
    // could leave the test with the shared size changed.
    ScreenSize().height = 600;
    dialog = OpenSupplyLimits(&scenario, GUI_SupplyLimits::kDetailsForm);
    ScreenSize().height = 768;
    ASSERT_NE(dialog, nullptr);
    // 600 - 100 leaves 500: 590 goes to 550, 510 and then 470, the first height that fits.
    EXPECT_EQ(dialog->height, 470) << "shrunk by 40 px steps to fit 500";
    ASSERT_NE(dialog->scroller, nullptr);
    const int visibleRows = static_cast<int>(dialog->scroller->visibleLines);
    EXPECT_LT(visibleRows, 13);
    // The scroller counts rows, not strips: 25 strips in two columns are 13 rows, the last holding
    // a single strip.
    EXPECT_EQ(dialog->scroller->maxFirstLine, 13 - visibleRows);
    dialog->scroller->ScrollDown();
    dialog->Draw();
    EXPECT_FALSE(dialog->strips[0]->visible);
    EXPECT_FALSE(dialog->strips[1]->visible);
    EXPECT_TRUE(dialog->strips[2]->visible) << "one row down shows the second pair first";
}

TEST_F(SupplyLimitsTest, TheDeploymentFormCountsTheFleetAgainstEachLimit)
{
    SIM_Scenario& convoy = Scenario("skirmish_convoy");
    SIM_DeployedFleet fleet;
    GUI_SupplyLimits* dialog = OpenSupplyLimits(&convoy, GUI_SupplyLimits::kDeploymentForm, &fleet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->modal);
    EXPECT_EQ(dialog->columns, 1) << "a 1024 px screen";
    EXPECT_EQ(dialog->width, 330);
    EXPECT_EQ(dialog->rect.right, 1024);

    struct Case
    {
        int used;
        int limit;
        float ratio;
        const char* tooltip;
    };
    // 4 of 4 is still enough. 1 of 0 has the same ratio as 0 of 0 but is not enough, so the ratio
    // alone cannot choose the tooltip.
    for (Case c :
         {Case{5, 4, 1.25f, "SUPPLIES_NOTENOUGH_TOOLTIP"}, Case{2, 4, 0.5f, "SUPPLIES_OK_TOOLTIP"},
          Case{4, 4, 1.0f, "SUPPLIES_OK_TOOLTIP"}, Case{0, 0, 0.0f, "SUPPLIES_OK_TOOLTIP"},
          Case{1, 0, 0.0f, "SUPPLIES_NOTENOUGH_TOOLTIP"}})
    {
        GUI_SupplyLimitStrip& strip = *dialog->strips[0];
        strip.limit = c.limit;
        // The assignment drops the previous case's count, and the strip is compared only after
        // RefreshStrips has run.
        fleet.usage = {SIM_SupplyLimit(strip.moduleType->name, c.used)};
        GUI_SupplyLimits::RefreshStrips();
        EXPECT_FLOAT_EQ(strip.useRatio, c.ratio) << c.used << " of " << c.limit;
        EXPECT_EQ(strip.inUseText, std::to_string(c.used) + " " + GetString("SUPPLIES_INUSE"));
        ASSERT_NE(strip.tooltip, nullptr);
        EXPECT_EQ(strip.tooltip->lines.front(), GetString(c.tooltip));
        strip.Draw(); // a limit of 0 draws no fill rather than dividing by it
    }
    // A click on a strip is taken (what it selects is the deployment screen's test).
    GUI_SupplyLimitStrip& strip = *dialog->strips[0];
    EXPECT_TRUE(strip.OnClick(strip.GetCentreX(), strip.GetCentreY()));
}

TEST_F(SupplyLimitsTest, ALimitNamingAMissingModuleGetsNoStrip)
{
    SIM_Scenario scenario;
    scenario.AddSupplyLimit("no_such_module", 3);
    scenario.AddSupplyLimit("cruiser_missile", 2);
    GUI_SupplyLimits* dialog = OpenSupplyLimits(&scenario, GUI_SupplyLimits::kDetailsForm);
    ASSERT_NE(dialog, nullptr);
    // The unknown name was added first, so strip 0 belongs to the second limit: a strip's index
    // need not be its limit's index.
    ASSERT_EQ(dialog->strips.size(), 1u);
    EXPECT_EQ(dialog->strips[0]->moduleType->name, "cruiser_missile");
}

TEST_F(SupplyLimitsTest, TheEditorKeepsItsCopiesUntilSave)
{
    SIM_Scenario& scenario = LimitedScenario(3);
    GUI_SupplyLimitEditor* editor = OpenSupplyLimitEditor(&scenario);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->modal);
    ASSERT_EQ(editor->entries.size(), SIM_ShipModuleType::AllModuleTypes.Count());
    // LimitedScenario(3) limited types 0 to 2, so entry 1 holds 1. Entry 3 is the first type
    // without a limit, and -1 stands for unlimited.
    EXPECT_EQ(editor->entries[1]->limit, 1);
    EXPECT_EQ(editor->entries[3]->limit, -1);

    // Unlimited -> limited at 0, and the slider's far right end is 100.
    GUI_SupplyLimitEditorStrip* strip = nullptr;
    // The strip is found through the entry it edits, so the test does not depend on where the
    // strip stands in the list.
    for (GUI_SupplyLimitEditorStrip* shown : editor->strips)
        if (shown->entry == editor->entries[3].get())
            strip = shown;
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->unlimited);
    const GUIRect mode = strip->ModeButtonRect();
    strip->OnClick(static_cast<float>(mode.left + 2), static_cast<float>(mode.top + 2));
    EXPECT_FALSE(strip->unlimited);
    EXPECT_EQ(strip->valueText, "0");
    // The value is set without a mouse drag, and the entry is read after a Draw: 1.0 gives 100.
    strip->slider->value = 1.0f;
    strip->Draw();
    EXPECT_EQ(strip->entry->limit, 100);
    EXPECT_EQ(scenario.GetSupplyLimit(editor->entries[3]->moduleType->name), -1)
        << "nothing reaches the scenario before SAVE";

    // Declared before the installed hook, so it is destroyed after the hook has been taken out
    // again.
    RecordingHooks hooks;
    ScopedHook<GUI_FrontendHooks> installed(FrontendHooks(), hooks);
    editor->Save();
    EXPECT_EQ(hooks.saves, 1) << "the scenario editor hears of it";
    EXPECT_EQ(GUI_SupplyLimitEditor::Live(), nullptr);
    // The three limits from the start plus the new one; types left unlimited add nothing.
    EXPECT_EQ(scenario.supplyLimits.size(), 4u);
    // Save has closed the editor, so the name comes from the registry and not from the editor's
    // entries.
    EXPECT_EQ(scenario.GetSupplyLimit(SIM_ShipModuleType::AllModuleTypes.Items()[3]->name), 100);
}

TEST_F(SupplyLimitsTest, TheEditorFiltersBySizeClassAndCategory)
{
    SIM_Scenario& scenario = LimitedScenario(0);
    GUI_SupplyLimitEditor* editor = OpenSupplyLimitEditor(&scenario);
    ASSERT_NE(editor, nullptr);
    // Index 2 is the fighter class, and the toggle unticks its box.
    editor->ToggleClassFilter(2);
    EXPECT_FALSE(editor->classBoxes[2]->ticked);
    for (GUI_SupplyLimitEditorStrip* strip : editor->strips)
        EXPECT_NE(strip->entry->moduleType->size, SIM_ShipClass::FIGHTER);
    for (int category = 0; category < 4; ++category)
        editor->ToggleCategoryFilter(category);
    EXPECT_TRUE(editor->strips.empty());
    // An empty list must give 0 here, not a negative last line.
    EXPECT_EQ(editor->scroller->maxFirstLine, 0);
}
