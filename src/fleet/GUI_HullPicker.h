#pragma once
#include <cstdint>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Dialog.h"

class GUI_ButtonText;
class SIM_ShipHull;

// The hull picker: the hulls the player may see (HullPickerList order), a picture of the
// selected one and its data. Locked hulls are listed in grey and cannot be chosen; OK stays
// disabled until an unlocked hull is selected.
class GUI_HullPicker : public GUI_Dialog
{
public:
    static constexpr int kRowHeight = 22;

    explicit GUI_HullPicker(bool everyRace);
    ~GUI_HullPicker() override;

    void Draw() override;
    bool OnClick(float x, float y) override;
    void OnWheelUp() override;
    void OnWheelDown() override;

    void SelectHull(SIM_ShipHull* hull);
    static void OnOk(intptr_t unused);

    static GUI_HullPicker* instance;
    std::vector<SIM_ShipHull*> hulls;
    SIM_ShipHull* selected = nullptr;
    GUI_ButtonText* okButton = nullptr;

private:
    int VisibleRows() const;

    int firstRow_ = 0;
    GUIRect list_;
    GUIRect panel_;
    CTexturedSprite preview_;
};

// Replaces an open hull picker with a new one.
GUI_HullPicker* OpenHullPicker(bool everyRace);
