/*
 * Shows a modal summary of a battle's most and least damaging ship designs and weapon modules.
 * Build totals the damage events and creates four strips, LayoutStrips stacks them in the client
 * box, and OnOk closes the dialog and moves a waiting tutorial on. The totals are taken once, in
 * the constructor, so the text does not change while the dialog is open.
 */
#include "battleui/GUI_StatsSummary.h"

#include "battle/SIM_Battle.h"
#include "battleui/GUI_BattleStatsScreen.h"
#include "battleui/GUI_StatsBrowser.h"
#include "battleui/GUI_StatsSummaryStrip.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"

GUI_StatsSummary::GUI_StatsSummary() : GUI_Dialog(false)
{
    // The height adds up to 276; the 180 in it is four strips of 45, the step used in
    // LayoutStrips, so the two have to change together.
    SetRect(0, 0, 500, 46 + 40 + 180 + 10);
    CentreOnScreen();
    bottomBorder = 40.0f;
    UpdateClientRect();
    Build();
    // Needs the strips made by Build and the client box set by UpdateClientRect, so it comes after
    // both.
    LayoutStrips();
    auto* ok = MakeButton<GUI_ButtonText>(&OnOk, "GUI_STATS_SUMMARY_OK", 0);
    ok->SetRect(static_cast<float>(rect.left + 100), static_cast<float>(rect.bottom - 30),
                static_cast<float>(rect.right - 100), static_cast<float>(rect.bottom - 10));
    SetTitle("GUI_STATS_SUMMARY_TITLE");
    // Tutorial steps point at the summary.
    SetName("STATS_SUMMARY");
    MakeModal();
}

GUI_StatsSummary::~GUI_StatsSummary() = default;

GUI_StatsSummary* GUI_StatsSummary::Create()
{
    return GUI_StatsSummary::Reopen();
}

void GUI_StatsSummary::OnOk(intptr_t)
{
    GUI_StatsSummary::CloseLive();
    // The graphs are explained once the summary no longer stands over them.
    GUI_Tutorial& tutorial = GetTutorial();
    // The next tutorial starts only if one was waiting for this dialog to close; otherwise OK does
    // nothing more than close it.
    if (tutorial.IsWaitingFor("CLOSESTATSSUMMARY"))
    {
        tutorial.SetWaitFor("");
        tutorial.LaunchTutorial("STATISTICS_GRAPHS");
    }
}

// Creates the strips in a fixed order, designs before modules and most before least. All four are
// made even when nothing was found, because LayoutStrips uses each pointer.
void GUI_StatsSummary::Build()
{
    SIM_Battle* battle = GetBattleStatsScreen().Battle();
    if (battle != nullptr)
    {
        totals.Build(battle->GetStatsDatabase().DamageEvents(), battle->GetPlayerFleet());
    }
    struct Row
    {
        const char* captionKey;
        bool found;
        const std::string* name;
        bool design;
    };
    const StatsSummaryTotals::Extremes& designs = totals.Designs();
    const StatsSummaryTotals::Extremes& modules = totals.Modules();
    // The rows point at names inside totals, which must not be rebuilt while this table is in use.
    const Row rows[4] = {
        {"GUI_STATS_SUMMARY_MOST_DAMAGING_DESIGN", designs.mostFound, &designs.most, true},
        {"GUI_STATS_SUMMARY_LEAST_DAMAGING_DESIGN", designs.leastFound, &designs.least, true},
        {"GUI_STATS_SUMMARY_MOST_DAMAGING_MOD", modules.mostFound, &modules.most, false},
        {"GUI_STATS_SUMMARY_LEAST_DAMAGING_MOD", modules.leastFound, &modules.least, false},
    };
    for (std::size_t i = 0; i < 4; ++i)
    {
        const Row& row = rows[i];
        GUI_StatsSummaryStrip* strip = MakeChildWindow<GUI_StatsSummaryStrip>();
        strips[i] = strip;
        strip->caption = GetString(row.captionKey);
        // The unknown text is set first, so a row without a result, or whose name finds no design
        // or module, still has something to show.
        strip->text = GetString("GUI_STATS_SUMMARY_UNKNOWN");
        if (!row.found)
        {
            continue;
        }
        // Designs and modules are looked up in separate tables by name, and their pictures differ:
        // a design shows its hull's sprite, a module its own icon.
        if (row.design)
        {
            const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(*row.name);
            VLT_ASSERT(design != nullptr);
            if (design != nullptr)
            {
                strip->text = design->guiname;
                if (design->hull != nullptr)
                {
                    strip->SetIcon(design->hull->GetSprite());
                }
            }
        }
        else
        {
            const SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType(*row.name, true);
            VLT_ASSERT(type != nullptr);
            if (type != nullptr)
            {
                strip->text = type->guiname;
                strip->SetIcon(type->GetIcon());
            }
        }
    }
}

void GUI_StatsSummary::LayoutStrips()
{
    for (std::size_t i = 0; i < strips.size(); ++i)
    {
        // With the client box starting at 100 the strips begin at 105, 150, 195 and 240, each
        // touching the next.
        const int top = clientRect.top + 5 + 45 * static_cast<int>(i);
        strips[i]->SetRect(static_cast<float>(clientRect.left + 5), static_cast<float>(top),
                           static_cast<float>(clientRect.right - 5), static_cast<float>(top + 45));
    }
}

void GUI_StatsSummary::Draw()
{
    // Shares the browser's drawing routine, so both statistics dialogs keep the same look.
    GUI_StatsBrowser::DrawStatsDialog(*this);
}
