/*
 * Lets the player rename a ship by typing or by drawing a name from a chosen list. Both ways end
 * in ApplyName, which writes to the deployed ship behind the icon or, without an icon, hands the
 * text to the callback. Draw finds edits and scrolling by polling, so a typed name takes effect at
 * the next draw. The button callbacks reach the dialog through Live(), and both open functions
 * close the previous dialog first.
 */
#include "fleet/GUI_RandomShipName.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_DeployedShip.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipNameGenerator.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_ShipNameList.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"

namespace
{
void OnRandom(intptr_t)
{
    if (GUI_RandomShipName::Live() != nullptr)
    {
        GUI_RandomShipName::Live()->DrawRandomName();
    }
}

void OnNameOk(intptr_t)
{
    if (GUI_RandomShipName* dialog = GUI_RandomShipName::Live())
    {
        // Text typed since the last Draw has not been applied yet, so it is taken over before the
        // dialog goes. The deletion is queued because this runs inside the callback of the
        // dialog's own button.
        dialog->ApplyName();
        GetWindowManager().QueueDelete(dialog);
    }
}
} // namespace

GUI_RandomShipName::GUI_RandomShipName(const std::string& name,
                                       std::function<void(const std::string&)> rename)
    : GUI_RandomShipName(nullptr, name)
{
    onRename = std::move(rename);
}

GUI_RandomShipName::GUI_RandomShipName(GUI_DeploymentIcon& renamed)
    : GUI_RandomShipName(&renamed, renamed.ship != nullptr ? renamed.ship->name : std::string())
{
}

GUI_RandomShipName::GUI_RandomShipName(GUI_DeploymentIcon* renamed, const std::string& name)
    : GUI_Dialog(true), icon(renamed)
{
    const std::size_t n = GetShipNameGenerator().GetLists().size();
    // The lists stand two to a line of 28 pixels: 5 lists make 3 lines and a height of 3 * 28 +
    // 122 = 206.
    const float h = 28.0f * std::ceil(static_cast<float>(n) / 2.0f) + 122.0f;
    SetRect(0, 0, 600, h);
    CentreOnScreen();
    UpdateClientRect();
    SetTitle("CHOOSE_RANDOM_SHIP_NAME_TITLE");
    const float l = static_cast<float>(clientRect.left);
    const float t = static_cast<float>(clientRect.top);
    const float r = static_cast<float>(clientRect.right);
    const float b = static_cast<float>(clientRect.bottom);
    const float centre = static_cast<float>(rect.left + rect.right) / 2.0f;
    scroll = MakeChildWindow<GUI_ScrollingWindow>();
    scroll->SetRect(r - 24, t + 10, r - 4, b - 54);
    // BuildRows reads the window's rectangles and the scroll bar, so both have to be set up before
    // this call.
    BuildRows();
    randomButton = MakeButton<GUI_ButtonText>(&OnRandom, "RANDOM_SHIP_NAME", 0);
    randomButton->SetRect(l + 10, b - 24, centre - 10, b - 4);
    okButton = MakeButton<GUI_ButtonText>(&OnNameOk, "HULLPICKER_OK", 0);
    okButton->SetRect(centre + 10, b - 24, r - 10, b - 4);
    currentName = name;
    textField = MakeChildWindow<GUI_TextEditWindow>(currentName, 128);
    textField->SetRect(l + 10, b - 48, r - 10, b - 28);
}

void GUI_RandomShipName::BuildRows()
{
    // The old rows go; the selection starts again at the first new row, so it never names
    // a row that was rebuilt away.
    DeleteWindowRows(rows);
    selectedRow = nullptr;
    const auto& lists = GetShipNameGenerator().GetLists();
    const float centre = static_cast<float>(rect.left + rect.right) / 2.0f;
    float y = static_cast<float>(clientRect.top + 10);
    // The scroll bar counts lines, not lists: with firstLine at 3 the lists 0 to 5 are skipped.
    const int first = 2 * (scroll != nullptr ? scroll->firstLine : 0);
    int leftRows = 0;
    bool rightColumn = false;
    for (std::size_t i = 0; i < lists.size(); ++i)
    {
        if (static_cast<int>(i) < first)
        {
            continue;
        }
        // No row starts lower than this, which keeps the space of the text field and the buttons
        // free.
        if (!(y <= static_cast<float>(clientRect.bottom - 52)))
        {
            break;
        }
        auto* row = MakeChildWindow<GUI_ShipNameList>(lists[i]->GetName());
        if (!rightColumn)
        {
            row->SetRect(static_cast<float>(clientRect.left + 10), y, centre - 20, y + 25);
            ++leftRows;
        }
        else
        {
            row->SetRect(centre - 10, y, static_cast<float>(clientRect.right - 30), y + 25);
            // Only the right cell moves y on, so the two cells of a line share the same height.
            y += 28;
        }
        rightColumn = !rightColumn;
        rows.push_back(row);
    }
    if (selectedRow == nullptr && !rows.empty())
    {
        selectedRow = rows.front();
    }
    if (scroll != nullptr)
    {
        const float total = std::ceil(static_cast<float>(lists.size()) / 2.0f);
        scroll->SetLines(total, static_cast<float>(leftRows));
        // With 7 lists there are 4 lines; if 3 of them fit, the last allowed first line is 1. It
        // is 0 when all fit.
        scroll->maxFirstLine = std::max(0, static_cast<int>(total) - leftRows);
    }
}

void GUI_RandomShipName::ApplyName()
{
    if (textField == nullptr)
    {
        return;
    }
    if (icon == nullptr)
    {
        currentName = textField->GetText();
        if (onRename)
        {
            onRename(currentName);
        }
        return;
    }
    // Once currentName equals the field's text, Draw sees no difference and does not apply the
    // same edit again.
    currentName = textField->GetText();
    if (icon->ship != nullptr)
    {
        icon->ship->name = currentName;
        // The details panel keeps its own copy of the title, which is replaced only while it shows
        // this very ship.
        if (GUI_DeploymentDetails::Live() != nullptr &&
            GUI_DeploymentDetails::Live()->ship == icon->ship)
        {
            GUI_DeploymentDetails::Live()->titleText = currentName;
        }
        // The tooltip contains the name, so it is made anew with each rename.
        icon->tooltip = std::make_unique<GUI_Tooltip>(
            currentName + " (" + (icon->design != nullptr ? icon->design->guiname : "") + ")", 30);
    }
}

void GUI_RandomShipName::DrawRandomName()
{
    if (selectedRow == nullptr || textField == nullptr)
    {
        return;
    }
    textField->SetText(GetShipNameGenerator().GetName(selectedRow->name, false));
    ApplyName();
}

void GUI_RandomShipName::Draw()
{
    // Rows are rebuilt before anything is drawn, so this frame already shows the new scroll
    // position.
    if (scroll != nullptr && scroll->changed)
    {
        scroll->changed = false;
        BuildRows();
    }
    if (textField != nullptr && textField->GetText() != currentName)
    {
        ApplyName();
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace);
    DrawButtons();
    DrawChildWindows();
}

void OpenRandomShipNameForIcon(GUI_DeploymentIcon* icon)
{
    // This comes before the null check, so a null icon just closes an open dialog.
    CloseRandomShipName();
    if (icon != nullptr)
    {
        GetWindowManager().Open<GUI_RandomShipName>(*icon);
    }
}

void OpenRandomShipNameFor(const std::string& name, std::function<void(const std::string&)> rename)
{
    CloseRandomShipName();
    GetWindowManager().Open<GUI_RandomShipName>(name, std::move(rename));
}

void CloseRandomShipName()
{
    GUI_RandomShipName::ForgetAndCloseLive();
}
