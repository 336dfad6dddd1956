/*
 * Shows one module type as a card below the module picker, with its icon, a description that types
 * itself out and a row for each data item. A module arrives through the constructor or
 * FollowDesign, and both go through SetModule, which swaps the icon, title and rows and restarts
 * the typing timer. Draw advances that timer and uses it to decide how much of the description to
 * show. The window takes its position from the picker, so the picker has to be open first.
 */
#include "fleet/GUI_ModuleDetails.h"

#include <algorithm>

#include "data/SIM_DesignSlot.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/Colours.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "fleet/GUI_DataItem.h"
#include "fleet/GUI_ModulePicker.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "fleet/ModuleCard.h"

namespace
{
constexpr int kIconBottom = 70; // below the client top
} // namespace

GUI_ModuleDetails::GUI_ModuleDetails() : GUI_Dialog(false)
{
    timer_.Start();
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    const GUI_ModulePicker* picker = designer.Picker();
    ReportAssertFailure(picker != nullptr, "GUI_ModuleDetails", 177);
    if (picker != nullptr)
    {
        const float top = static_cast<float>(picker->rect.bottom);
        // The card ends 768 below the picker's top or 45 above the screen's bottom, whichever is
        // higher up. With a picker 413 high at y 0, a 1080-high screen gives 413 + 768 - 413 =
        // 768, and a 720-high one gives 675.
        const float bottom = std::min(top + 768.0f - static_cast<float>(picker->height),
                                      static_cast<float>(ScreenSize().height - 45));
        SetRect(static_cast<float>(picker->rect.left), top, static_cast<float>(picker->rect.right),
                bottom);
    }
    BringToFront();
    UpdateClientRect();
    // This title stands only until SetModule replaces it with the module's name, so it has to be
    // set first.
    SetTitle("SHIP_DESIGN_MODULEDETAILS_TITLE");
    icon_.width = 56.0f;
    icon_.height = 56.0f;
    icon_.SetPosition(static_cast<float>(clientRect.left + 37),
                      static_cast<float>(clientRect.top + 42));

    SIM_ShipDesign* design = designer.CurrentDesign();
    ReportAssertFailure(design != nullptr, "GUI_ModuleDetails", 197);
    // A null design is fine here, as OpeningModule then falls back to the crew module.
    SIM_ShipModuleType* shown = OpeningModule(design);
    if (shown != nullptr)
    {
        // SetModule also lays out the rows, so it needs the client rectangle computed above.
        SetModule(*shown);
    }
    boxTexture = "border_depth.dds";

    const int iconBottom = clientRect.top + kIconBottom;
    header_ = {clientRect.left + 8, clientRect.top + 8, clientRect.right - 8, iconBottom + 12};
    // The layout may use fewer rectangles than the array holds; the count is kept so that Draw
    // passes on just the filled ones.
    rowRectCount_ = LayOutModuleCardRows(rowRects_, clientRect.left + 5, clientRect.right - 5,
                                         iconBottom + 13, clientRect.bottom - 18);
    SetName("SHIPDESIGN_MODULEDETAILS");
}

GUI_ModuleDetails* GUI_ModuleDetails::Create()
{
    return GUI_ModuleDetails::Reopen();
}

SIM_ShipModuleType* GUI_ModuleDetails::OpeningModule(const SIM_ShipDesign* design)
{
    SIM_ShipModuleType* shown = nullptr;
    // Only the first slot is looked at. If it holds no module, the crew module is used even when a
    // later slot has one.
    if (design != nullptr && !design->slots.empty())
    {
        shown = design->slots.front().moduleType;
    }
    if (shown == nullptr)
    {
        shown = SIM_ShipModuleType::GetModuleType("cruiser crew", true);
    }
    return shown;
}

void GUI_ModuleDetails::FollowDesign(const SIM_ShipDesign& design)
{
    // The offer includes locked modules, so a locked one can stay on show. A module of another
    // size class is not in it and drops out below.
    const std::vector<SIM_ShipModuleType*> offered =
        GUI_ModulePicker::OfferedModules(design, ModulePickerTab::All);
    SIM_ShipModuleType* shown = module_;
    if (std::find(offered.begin(), offered.end(), shown) == offered.end())
    {
        shown = nullptr;
    }
    if (shown == nullptr && !design.slots.empty())
    {
        shown = design.slots.front().moduleType;
    }
    // A bare hull (a new one) shows the first module the picker offers for it.
    if (shown == nullptr && !offered.empty())
    {
        shown = offered.front();
    }
    if (shown == nullptr)
    {
        shown = OpeningModule(&design);
    }
    if (shown == nullptr)
    {
        return;
    }
    // This also holds when the shown module fell out of the offer but one of the fallbacks led
    // back to it.
    if (shown == module_)
    {
        // Same module: only its picture follows the design, the description is not retyped.
        icon_.ChangeTexture(shown->GetIconForDesign(&design));
        return;
    }
    SetModule(*shown);
}

void GUI_ModuleDetails::SetModule(SIM_ShipModuleType& type)
{
    module_ = &type;
    icon_.ChangeTexture(type.GetIconForDesign(GetShipDesignGUI().CurrentDesign()));
    SetTitle(type.guiname);
    // The old rows go before new ones are made, so rows_ lists just the current module's rows.
    DeleteWindowRows(rows_);
    for (const SIM_ModuleDataItem& item : type.GetDataItems())
    {
        GUI_DataItem* row = static_cast<GUI_DataItem*>(AddChildWindow(AddDataItem(type, item)));
        rows_.push_back(row);
    }
    LayoutRows();
    // Restarting the timer makes the new description type out from its beginning.
    timer_.Start();
}

// Fills the left column downwards, then carries on at the top of the right one. Rows are 18 high
// and 20 apart, and the switch comes when another would pass the client bottom. With a client from
// y 0 to 200, rows start at 84, 104, 124, 144 and 164; the next, 184, is past 182, so the sixth
// goes to the right column at 84.
void GUI_ModuleDetails::LayoutRows()
{
    const int mid = (rect.left + rect.right) / 2;
    const int first = clientRect.top + kIconBottom + 14;
    int y = first;
    bool secondColumn = false;
    for (GUI_DataItem* row : rows_)
    {
        const int left = secondColumn ? mid + 2 : clientRect.left + 2;
        const int right = secondColumn ? clientRect.right - 2 : mid - 2;
        row->SetRect(static_cast<float>(left), static_cast<float>(y), static_cast<float>(right),
                     static_cast<float>(y + 18));
        y += 20;
        if (!secondColumn && y > clientRect.bottom - 18)
        {
            secondColumn = true;
            y = first;
        }
    }
}

void GUI_ModuleDetails::Draw()
{
    GUI_Dialog::Draw();
    DrawModuleCard(
        clientRect, header_, interlace_, icon_,
        std::span<const GUIRect>(rowRects_).first(static_cast<std::size_t>(rowRectCount_)));
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    timer_.Update();
    if (module_ != nullptr)
    {
        // The whole description is fetched each frame and cut to the typed length; substr accepts
        // a length beyond the end.
        const std::string description = module_->GetDescription();
        const std::string shown = description.substr(
            0, ModuleCardTypedLength(description.size(), timer_.accumulatedTime));
        const float iconRight = static_cast<float>(clientRect.left + 37) + icon_.width / 2.0f;
        const float iconTop = static_cast<float>(clientRect.top + 42) - icon_.height / 2.0f;
        // The width is set so that the text ends 10 short of the client's right edge: with a
        // client from x 0 to 430 the icon ends at 65, the text starts at 75 and is 345 wide,
        // ending at 420.
        text.DrawWrappedTextStr(shown, iconRight + 10.0f, iconTop - 6.0f,
                                static_cast<float>(clientRect.right - 20) - iconRight, kWhite);
    }
    DrawChildWindows();
    text.Flush();
}
