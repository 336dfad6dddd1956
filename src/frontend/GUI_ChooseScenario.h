#pragma once
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_TitleBar.h"
#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_Scenario;
class GUI_ScrollingWindow;
class SIM_Scenario;

// The scenario chooser: the skirmish and survival scenarios as a list of entries that slide
// in, the player's race with a button to change it, and the details of the chosen scenario
// in a dialog beside the list, whose FIGHT leads into deployment.
class GUI_ChooseScenario : public GUI_GameModeBase, public GUI_WindowBase
{
public:
    // Rows of the list are this far apart; an entry is 30 px high.
    static constexpr int kEntryPitch = 35;
    static constexpr float kSlideStagger = 100.0f;

    GUI_ChooseScenario();
    ~GUI_ChooseScenario() override;

    void Render() override;
    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;

    // Deletes the entries and lists the scenarios again from the scroll bar's first line;
    // with slide-in the entries grow in one after another.
    void RebuildList(bool slideIn);
    // The race box shows this name (the race selector calls it on a choice).
    void SetRaceTitle(const std::string& guiName);

    // Campaign encounters and the player's custom scenarios are never listed.
    static bool IsListed(const SIM_Scenario& scenario);
    // The chooser once it has been built, else null.
    static GUI_ChooseScenario* Existing();
    // The panel the list and the details share, on the current screen.
    static GUIRect PanelRect();

    const std::vector<GUI_Scenario*>& Entries() const { return entries_; }
    GUI_ScrollingWindow& Scroller() { return *scroller_; }
    GUI_ButtonText& ChangeRaceButton() { return *changeRaceButton_; }
    const GUIRect& ListRect() const { return list_; }

private:
    void Layout();
    void DeleteEntries();

    GUIRect panel_;
    GUIRect raceBox_;
    GUIRect list_;
    std::vector<GUI_Scenario*> entries_;
    CTexturedSprite backdrop_;
    CTexturedSprite box_;
    std::string title_;
    GUI_ButtonText* changeRaceButton_ = nullptr;
    GUI_TitleBar raceTitle_;
    GUI_TitleBar panelTitle_;
    CTexturedSprite bottomStrip_;
    GUI_ButtonText* mainMenuButton_ = nullptr;
    GUI_ScrollingWindow* scroller_ = nullptr;
    GUI_Interlace interlace_;
};

GUI_ChooseScenario& GetChooseScenario();
