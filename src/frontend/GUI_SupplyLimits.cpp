/*
 * Lists a scenario's supply limits as strips in one or two columns, with a scroller when they do
 * not all fit. The constructor sizes the dialog from the number of limits, after which BuildStrips
 * makes the strips and decides on the scroller, and LayoutStrips places those in view. That order
 * matters, since the layout depends on the client rectangle, the strips and the scroller. Later,
 * Draw repeats the layout when the scroller has moved, and RefreshStrips renews the usage counts
 * of the open dialog.
 */
#include "frontend/GUI_SupplyLimits.h"

#include <algorithm>

#include "data/SIM_Scenario.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GUI_SupplyLimitStrip.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
int CeilDiv(int a, int b)
{
    // Rounds up, for a of 0 or more and b above 0: 5 strips in 2 columns need (5 + 2 - 1) / 2 = 3
    // rows.
    return (a + b - 1) / b;
}
} // namespace

// The dialog keeps pointers to the scenario and the fleet, so both must outlive it.
GUI_SupplyLimits::GUI_SupplyLimits(SIM_Scenario& shown, int shownForm,
                                   const SIM_DeployedFleet* usedBy)
    : GUI_Dialog(true), scenario(&shown), form(shownForm), fleet(usedBy)
{
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    const int n = static_cast<int>(shown.supplyLimits.size());
    const bool deployment = form == kDeploymentForm;
    // This must follow the same rule as columns below, or the height would be worked out for the
    // wrong number of rows.
    const int c = deployment && W <= 1500 ? 1 : 2;
    int dialogHeight = CeilDiv(n, c) * kRowPitch + 70;
    // Whole rows are taken off until 100 pixels of the screen stay free. With H = 768 and 20 rows,
    // 870 shrinks in steps of 40 to 630.
    while (H - 100 < dialogHeight)
        dialogHeight -= kRowPitch;
    if (deployment)
    {
        columns = W > 1500 ? 2 : 1;
        const int dialogWidth = columns * 290 + 40;
        const int top = H / 2 - dialogHeight / 2;
        PlaceElement(*this, W - dialogWidth, top, W, top + dialogHeight);
    }
    else
    {
        columns = 2;
        PlaceElement(*this, 0, 0, 620, dialogHeight);
        CentreOnScreen();
        MakeModal();
    }
    // The client rectangle must be brought up to date after the dialog is placed and before the
    // strips are built and laid out from it.
    UpdateClientRect();
    SetTitle("SUPPLY_LIMIT_TITLE");
    AddToWindowManager();
    BuildStrips();
    LayoutStrips();
    // The fleet and the map below keep reacting to the mouse.
    takesMouse = false;
    SetName("SUPPLYLIMITS");
    if (deployment)
        GetTutorial().LaunchTutorial("SUPPLYLIMITS_DEPLOY");
}

void GUI_SupplyLimits::BuildStrips()
{
    DeleteWindowRows(strips);
    // Strips live here and are shown as children only while placed.
    for (const auto& limit : scenario->supplyLimits)
    {
        // Limits for unknown module types get no strip, so the strip's own assertion on the type
        // is not reached.
        if (!SIM_ShipModuleType::GetModuleType(limit->name, false))
            continue;
        auto* strip = MakeChildWindow<GUI_SupplyLimitStrip>(limit->name, limit->count, form, fleet);
        strips.push_back(strip);
    }
    const int room = clientRect.bottom - clientRect.top - 8;
    const int rowsNeeded = CeilDiv(static_cast<int>(strips.size()), columns);
    if (room / kRowPitch >= rowsNeeded)
    {
        if (scroller)
        {
            // The local pointer takes ownership and destroys the scroller at the end of the block.
            // The member must be cleared, as LayoutStrips tests it.
            std::unique_ptr<GUI_WindowBase> gone = RemoveChildWindow(scroller);
            scroller = nullptr;
        }
    }
    else if (!scroller)
    {
        scroller = MakeChildWindow<GUI_ScrollingWindow>();
        PlaceElement(*scroller, clientRect.right - 20, clientRect.top + 4, clientRect.right - 4,
                     clientRect.bottom - 4);
    }
}

void GUI_SupplyLimits::LayoutStrips()
{
    const int right = clientRect.right - (scroller ? 24 : 4);
    const int left = clientRect.left + 4;
    const int middle = (left + right) / 2;
    int y = clientRect.top + 4;
    // The scroller counts rows, so row 3 in two columns starts at strip 6, which keeps the pairs
    // together.
    const int first = scroller ? scroller->firstLine * columns : 0;
    int rowsPlaced = 0;
    bool secondOfPair = false;
    for (size_t j = 0; j < strips.size(); ++j)
    {
        GUI_SupplyLimitStrip* strip = strips[j];
        // A strip is 38 high, so the last one placed ends at least 6 above the client area's
        // bottom.
        const bool shown = static_cast<int>(j) >= first && y <= clientRect.bottom - 44;
        strip->visible = shown;
        if (!shown)
            continue;
        if (columns == 1)
        {
            PlaceElement(*strip, left, y, right, y + 38);
            y += kRowPitch;
            ++rowsPlaced;
        }
        else if (!secondOfPair)
        {
            PlaceElement(*strip, left, y, middle - 2, y + 38);
            // A row counts from its left strip, so an odd last strip still has one: 5 strips make
            // 3 rows.
            ++rowsPlaced;
            secondOfPair = true;
        }
        else
        {
            PlaceElement(*strip, middle + 2, y, right, y + 38);
            y += kRowPitch;
            secondOfPair = false;
        }
    }
    if (scroller)
        scroller->SetLines(static_cast<float>(CeilDiv(static_cast<int>(strips.size()), columns)),
                           static_cast<float>(rowsPlaced));
}

void GUI_SupplyLimits::RefreshStrips()
{
    if (!Live())
        return;
    for (GUI_SupplyLimitStrip* strip : Live()->strips)
        strip->UpdateInUse();
}

void GUI_SupplyLimits::Draw()
{
    if (!visible)
        return;
    if (scroller && scroller->changed)
    {
        scroller->changed = false;
        LayoutStrips();
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    DrawChildWindows();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.Flush();
}

GUI_SupplyLimits* OpenSupplyLimits(SIM_Scenario* scenario, int form, const SIM_DeployedFleet* fleet)
{
    ReportAssertFailure(scenario != nullptr, "GUI_SupplyLimits", 22);
    // The open dialog closes even when the scenario is null, in which case none replaces it.
    GUI_SupplyLimits::CloseLive();
    if (!scenario)
        return nullptr;
    return GetWindowManager().Open<GUI_SupplyLimits>(*scenario, form, fleet);
}
