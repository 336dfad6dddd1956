#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_HullData;
class GUI_ScrollingWindow;
class LibTextRenderer;
class SIM_ShipHull;

// The hull picker: the hulls the player may see (HullPickerList order), a picture of the
// selected one and its data panel. Locked hulls are listed in grey with a padlock and cannot be
// chosen; OK stays disabled, and reads "Locked" over a locked hull, until an unlocked hull is
// selected.
class GUI_HullPicker : public GUI_Dialog, public GUI_OneOpen<GUI_HullPicker>
{
public:
    static constexpr int kRowHeight = 22;
    static constexpr float kLockSide = 20.0f;

    // Where one row of the list puts its caption and, for a locked hull, its padlock. A name
    // too long for the room left of the padlock is cut and ends in "...".
    struct StripLook
    {
        std::string caption;
        float captionX = 0.0f;
        float captionRight = 0.0f; // the room the caption may fill
        bool locked = false;
        float lockX = 0.0f; // padlock centre
        float lockY = 0.0f;
    };
    static StripLook LookOfStrip(const GUIRect& strip, const std::string& name, bool locked,
                                 const LibTextRenderer& text);

    // What OK does with the chosen hull in editor mode, where every hull counts as unlocked.
    using PickedCallback = std::function<void(SIM_ShipHull*)>;

    explicit GUI_HullPicker(bool everyRace, PickedCallback onPicked = {});

    void Draw() override;
    bool OnClick(float x, float y) override;
    // The cursor keys scroll the list a line.
    void OnKey(int keyCode) override;
    void OnWheelUp() override;
    void OnWheelDown() override;

    void SelectHull(SIM_ShipHull* hull);
    // The rectangle of the n-th row shown in the list.
    GUIRect StripRect(int shownRow) const;
    static void OnOk(intptr_t unused);

    std::vector<SIM_ShipHull*> hulls;
    SIM_ShipHull* selected = nullptr;
    GUI_ButtonText* okButton = nullptr;
    GUI_HullData* data = nullptr;
    // The list's scroll bar: its first line is the first hull shown.
    GUI_ScrollingWindow* scroll = nullptr;

private:
    int VisibleRows() const;
    bool IsLocked(const SIM_ShipHull& hull) const;
    // The wheel over the data panel scrolls a hull's bonuses when they have a scroll bar: true
    // when the turn was the panel's (outside the list, with such a bar).
    bool WheelForBonuses(bool up);

    PickedCallback onPicked_;
    GUIRect list_;
    GUIRect panel_;
    CTexturedSprite preview_;
    CTexturedSprite lock_;
};

// Replaces an open hull picker with a new one; with a callback it is the hull editor's
// picker, which offers every hull and hands the chosen one to the callback.
GUI_HullPicker* OpenHullPicker(bool everyRace, GUI_HullPicker::PickedCallback onPicked = {});
