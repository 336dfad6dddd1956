#pragma once
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_RaceDetails;
class GUI_ScrollingWindow;

// The race selection dialog: three or four races a page, each a row with its logo,
// description and a select button; races not yet bought are shown but cannot be chosen.
// The race screen shows it without a close button; a new campaign opens it with one and it
// closes once a race is chosen.
class GUI_RaceSelector : public GUI_Dialog, public GUI_OneOpen<GUI_RaceSelector>
{
public:
    enum Form
    {
        RaceScreenForm = 0,
        CampaignForm = 1
    };
    static constexpr int kRowHeight = 200;

    explicit GUI_RaceSelector(Form form);
    ~GUI_RaceSelector() override;

    void Draw() override;
    void OnWheelUp() override;
    void OnWheelDown() override;

    void RebuildRows();
    void LayoutRows();

    std::vector<GUI_RaceDetails*> rows;
    GUI_ScrollingWindow* scroller = nullptr;
    int rowsPerPage = 3;
    int campaign = 0;
};

// Replaces the open selector with a new one of that form.
GUI_RaceSelector* OpenRaceSelector(GUI_RaceSelector::Form form);
