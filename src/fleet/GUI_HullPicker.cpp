/*
 * Builds, draws and runs the dialog in which a hull is chosen. The constructor lays out the list,
 * panel and picture, fills the hull list and makes a first selection; a click on a row then
 * changes it, and OK hands it on and closes the window. Whether a callback was given sets the
 * mode: with one, no hull counts as locked and OK calls it, and without one OK changes the hull in
 * the ship designer. The scroll bar's first line links drawing and clicking, which both use it to
 * turn a shown row into an index in the list.
 */
#include "fleet/GUI_HullPicker.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "data/SIM_ShipHull.h"
#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/GUI_HullData.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "fleet/HullPickerList.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"
#include "platform/KeyCodes.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
constexpr uint32_t kLockedText = 0xFFC0C0C0u;
constexpr int kGuiSoundBeep = 4;
} // namespace

GUI_HullPicker::GUI_HullPicker(bool everyRace, PickedCallback onPicked)
    : GUI_Dialog(true), onPicked_(std::move(onPicked))
{
    SetRect(0, 0, 900, 320);
    CentreOnScreen();
    SetTitle("SHIP_DESIGN_HULLPICKER_TITLE");
    SetName("HULLPICKER");
    // The list, panel, picture and button below are all placed from clientRect, so it has to be
    // brought up to date after the window is sized and centred.
    UpdateClientRect();
    list_ = {clientRect.left, clientRect.top, clientRect.left + 290, clientRect.bottom};
    // The panel is 300 wide and stops 35 above the client bottom, which leaves a strip for the
    // 20-high OK button under it.
    panel_ = {list_.right + 10, list_.top, list_.right + 310, clientRect.bottom - 35};
    preview_.width = 256.0f;
    preview_.height = 256.0f;
    // The position is the picture's centre: 10 pixels of gap plus half of 256 gives 138, which
    // matches the black square Draw fills from panel_.right + 10 to panel_.right + 266.
    preview_.SetPosition(static_cast<float>(panel_.right + 138),
                         static_cast<float>(list_.top + 128));
    okButton = MakeButton<GUI_ButtonText>(&OnOk, "HULLPICKER_OK", 0);
    okButton->SetTooltip(GetString("HULLPICKER_OK_TOOLTIP"), 60);
    okButton->SetRect(static_cast<float>(panel_.left + 10),
                      static_cast<float>(clientRect.bottom - 20),
                      static_cast<float>(panel_.right - 10), static_cast<float>(clientRect.bottom));
    okButton->enabled = false;
    lock_.width = kLockSide;
    lock_.height = kLockSide;
    lock_.SetTexture("module_locked.dds");
    scroll = MakeChildWindow<GUI_ScrollingWindow>();
    scroll->SetRect(static_cast<float>(list_.right - 16), static_cast<float>(list_.top + 2),
                    static_cast<float>(list_.right - 2), static_cast<float>(list_.bottom - 4));
    data = MakeChildWindow<GUI_HullData>();
    data->SetRect(static_cast<float>(panel_.left + 10), static_cast<float>(panel_.top + 20),
                  static_cast<float>(panel_.right - 10), static_cast<float>(panel_.bottom));
    MakeModal();
    // The list must be filled before SelectHull runs, because that reads it to label the OK button
    // when there is no hull.
    hulls = HullPickerList::FromGame(everyRace, static_cast<bool>(onPicked_));
    // The visible count is capped at the list's length, so 3 hulls in a list with room for 10 give
    // 3 lines of which 3 show.
    scroll->SetLines(static_cast<float>(hulls.size()),
                     static_cast<float>(std::min(VisibleRows(), static_cast<int>(hulls.size()))));
    SelectHull(onPicked_ && !hulls.empty() ? hulls.front() : HullPickerList::FirstUnlocked(hulls));
    // The step tells a ship designer how to choose a hull; the hull editor's picker has no
    // ship to build.
    if (!onPicked_)
        GetTutorial().LaunchTutorial("HULLPICKER");
    GetUsageMetrics().SetFlag("hullpicker", true);
}

GUI_HullPicker* OpenHullPicker(bool everyRace, GUI_HullPicker::PickedCallback onPicked)
{
    return GUI_HullPicker::Reopen(everyRace, std::move(onPicked));
}

// Makes a hull the current one and brings the OK button, picture and data panel into line with it.
// It needs okButton, data and hulls to be set up already. Null is accepted: the picture and data
// are then left as they were, and Draw skips the picture.
void GUI_HullPicker::SelectHull(SIM_ShipHull* hull)
{
    selected = hull;
    // Without a selectable hull OK has nothing to pass on, so it stays off; it reads "Locked"
    // for a locked hull, and when every hull listed is locked.
    const bool locked = hull != nullptr ? IsLocked(*hull) : !hulls.empty();
    okButton->enabled = hull != nullptr && !locked;
    okButton->SetText(locked ? "HULLPICKER_LOCKED" : "HULLPICKER_OK");
    if (hull != nullptr)
    {
        preview_.ChangeTexture(hull->GetSprite());
        data->SetHull(*hull);
    }
}

// Works out where a row's parts go without drawing, so the result depends on the arguments alone.
// For a strip from x 5 to 270 the caption starts at 15; unlocked it may run to 266, which is 251
// pixels, while a padlock centred at 251 cuts that to 237, which is 222 pixels.
GUI_HullPicker::StripLook GUI_HullPicker::LookOfStrip(const GUIRect& strip, const std::string& name,
                                                      bool locked, const LibTextRenderer& text)
{
    StripLook look;
    look.locked = locked;
    look.captionX = static_cast<float>(strip.left + 10);
    look.lockX = static_cast<float>(strip.right - 19);
    look.lockY = static_cast<float>(strip.top + strip.bottom) / 2.0f;
    // The caption stops a few pixels short of the padlock, or of the strip's end.
    look.captionRight =
        locked ? look.lockX - kLockSide / 2.0f - 4.0f : static_cast<float>(strip.right - 4);
    look.caption = name;
    if (static_cast<float>(text.GetTextWidth(look.caption)) > look.captionRight - look.captionX)
    {
        text.TruncateText(look.captionRight - look.captionX, look.caption);
    }
    return look;
}

// Rows repeat every 22 pixels and are 20 high, leaving a gap of 2. Row 3 spans list_.top + 70 to
// list_.top + 90. The row counts from the first one shown, not from the start of hulls.
GUIRect GUI_HullPicker::StripRect(int shownRow) const
{
    const int top = list_.top + 4 + shownRow * kRowHeight;
    return {list_.left + 5, top, list_.right - 20, top + 20};
}

// Whole rows only: a list 250 high gives 224 / 22 = 10. The lower bound of 1 keeps a very low list
// from ending up with no row at all.
int GUI_HullPicker::VisibleRows() const
{
    return std::max(1, (list_.bottom - list_.top - 26) / kRowHeight);
}

void GUI_HullPicker::Draw()
{
    GUI_Dialog::Draw();
    D3DEngine& engine = GetD3DEngine();
    engine.DrawFilledRect(0xFF000000u,
                          GRect{panel_.right + 10, list_.top, panel_.right + 266, list_.top + 256});
    // The black square is filled even with nothing selected, so the picture's place stays visible.
    if (selected != nullptr)
    {
        preview_.Draw();
    }
    DrawBox(GUI_BattleTextures::kDialogClient, 32, 1, true, panel_.left, panel_.top, panel_.right,
            panel_.bottom);
    DrawBox(GUI_BattleTextures::kDialogClient, 32, 1, true, list_.left, list_.top, list_.right,
            list_.bottom);
    DrawInterlace(panel_.left, panel_.top, panel_.right, panel_.bottom);
    DrawInterlace(list_.left, list_.top, list_.right, list_.bottom);

    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    DrawButtons();
    // The rows are drawn from the bar's first line every frame, so a move needs nothing more.
    scroll->changed = false;
    const int rows = VisibleRows();
    const int first = scroll->firstLine;
    // Stops at the end of the hulls or after the last row that fits, whichever comes first.
    for (int i = first; i < static_cast<int>(hulls.size()) && i < first + rows; ++i)
    {
        const SIM_ShipHull* hull = hulls[static_cast<std::size_t>(i)];
        const GUIRect strip = StripRect(i - first);
        const int y = strip.top;
        // The selected row gets the same white at a higher alpha, 0x80 against 0x20.
        engine.DrawFilledRect(hull == selected ? 0x80FFFFFFu : 0x20FFFFFFu,
                              GRect{strip.left, strip.top, strip.right, strip.bottom});
        const StripLook look = LookOfStrip(strip, hull->GetGuiName(), IsLocked(*hull), text);
        text.DrawText(0, look.caption, look.captionX, static_cast<float>(y - 1),
                      look.locked ? kLockedText : kWhite);
        if (look.locked)
        {
            // One padlock sprite serves every locked row: it is moved and drawn at once, before
            // the next row moves it again.
            lock_.SetPosition(look.lockX, look.lockY);
            lock_.Draw();
        }
    }
    if (selected != nullptr)
    {
        const SIM_ShipHull& hull = *selected;
        const int cx = (panel_.left + panel_.right) / 2;
        text.DrawText(0, hull.GetGuiName(),
                      static_cast<float>(cx - text.GetTextWidth(hull.GetGuiName()) / 2),
                      static_cast<float>(panel_.top + 4), kWhite);
    }
    // The queued text is flushed before the child windows draw, so the scroll bar and data panel
    // come after it.
    text.Flush();
    DrawChildWindows();
}

bool GUI_HullPicker::OnClick(float x, float y)
{
    // The same left and right edges as StripRect, so the scroll bar's side of the list is left to
    // the base class.
    if (x >= list_.left + 5 && x < list_.right - 20 && y >= list_.top + 4 && y < list_.bottom)
    {
        // The 2-pixel gap under a strip counts as part of that row: 50 pixels below list_.top
        // gives 46 / 22, cut to row 2.
        const int row = static_cast<int>((y - static_cast<float>(list_.top + 4)) / kRowHeight);
        const int index = scroll->firstLine + row;
        // The area runs to the bottom of the list, so a click below the last whole row or past the
        // last hull has to be turned away here.
        if (row < VisibleRows() && index < static_cast<int>(hulls.size()))
        {
            SIM_ShipHull* hull = hulls[static_cast<std::size_t>(index)];
            if (!IsLocked(*hull))
            {
                SelectHull(hull);
                GetSoundManager().PlayGuiSound(kGuiSoundBeep);
            }
            // A click on a locked row is used up as well, but leaves the selection alone and makes
            // no sound.
            return true;
        }
    }
    return GUI_Dialog::OnClick(x, y);
}

bool GUI_HullPicker::IsLocked(const SIM_ShipHull& hull) const
{
    return !onPicked_ && hull.GetUnlockable().IsLocked();
}

bool GUI_HullPicker::WheelForBonuses(bool up)
{
    GUI_ScrollingWindow* bar = data->bonusScrollBar;
    const CInput& input = GetInput();
    // The whole pixel the mouse is on.
    const float x = static_cast<float>(static_cast<int>(input.MouseX()));
    const float y = static_cast<float>(static_cast<int>(input.MouseY()));
    const auto inside = [x, y](const GUIRect& r) { return IsInsideRect(r, x, y); };
    // False sends the turn on to the hull list. Outside the list, with a bonus bar present, the
    // result is true even when the mouse is off the panel, and then nothing scrolls.
    if (bar == nullptr || inside(list_))
    {
        return false;
    }
    if (inside(panel_))
    {
        up ? bar->ScrollUp() : bar->ScrollDown();
    }
    return true;
}

void GUI_HullPicker::OnKey(int keyCode)
{
    if (keyCode == keycode::Up)
    {
        scroll->ScrollUp();
    }
    else if (keyCode == keycode::Down)
    {
        scroll->ScrollDown();
    }
}

void GUI_HullPicker::OnWheelUp()
{
    if (WheelForBonuses(true))
    {
        return;
    }
    scroll->ScrollUp();
}

void GUI_HullPicker::OnWheelDown()
{
    if (WheelForBonuses(false))
    {
        return;
    }
    scroll->ScrollDown();
}

// Being static, it finds its window through Live(). It checks the selection again rather than
// relying on the button being disabled.
void GUI_HullPicker::OnOk(intptr_t)
{
    GUI_HullPicker* picker = Live();
    if (picker == nullptr || picker->selected == nullptr || picker->IsLocked(*picker->selected))
    {
        return;
    }
    if (picker->onPicked_)
    {
        // The callback may open another picker; this one goes first.
        PickedCallback picked = picker->onPicked_;
        // The hull and the callback are copied out first, since the picker's members must not be
        // read once it is deleted.
        SIM_ShipHull* hull = picker->selected;
        GetWindowManager().DeleteWindow(picker);
        picked(hull);
        return;
    }
    // The designer gets the hull before the window goes, because selected is read from the picker.
    GetShipDesignGUI().ChangeHull(picker->selected);
    GetWindowManager().DeleteWindow(picker);
}
