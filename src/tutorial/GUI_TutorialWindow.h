#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GOrderedRegistry.h"
#include "engine/GRect.h"
#include "gui/GUI_Dialog.h"

struct GUI_TutorialStep;
class GUI_ButtonText;

// The window of one tutorial step: its title and body, an optional OK button that runs the
// step's OK script, and for modal steps a dimmed screen that takes every click.
class GUI_TutorialWindow : public GUI_Dialog
{
public:
    static constexpr int kWidth = 400;
    static constexpr uint32_t kDimColour = 0x802020C8;

    explicit GUI_TutorialWindow(GUI_TutorialStep* step);
    ~GUI_TutorialWindow() override;

    bool OnClick(float x, float y) override;
    void Draw() override;

    // The OK button's action: closes the window and runs its OK script.
    void Dismiss();
    // Every open tutorial window, oldest first.
    static const GOrderedRegistry<GUI_TutorialWindow>& OpenWindows();

    // Moves the window where it stands clear of what its step points at and of the other
    // boxes on the screen: inside the screen, off every highlighted control and every other
    // modal window, as near the step's own position as that allows.
    void PlaceClear();
    // What the window must not cover: the highlighted controls, the notice bands showing,
    // then the other modal windows smaller than half the screen (a larger one is the screen's
    // own page).
    static std::vector<GRect> KeepClearAreas(const GUI_TutorialWindow* self);
    // The top-left corner for a window of that size: the wanted corner kept inside the
    // screen, then, when that covers an area, the nearest corner that covers none (or, when
    // every corner covers one, the one covering the least).
    static GRect ChoosePlace(int wantedLeft, int wantedTop, int windowWidth, int windowHeight,
                             int screenWidth, int screenHeight, const std::vector<GRect>& areas);

    GUI_TutorialStep* step = nullptr;
    std::string body;
    std::string scriptOnOk;
    GUI_ButtonText* okButton = nullptr;
    bool dimsScreen = false;

private:
    // The OK button across the foot of the window, wherever the window stands.
    void PlaceOkButton();

    GOrderedRegistry<GUI_TutorialWindow>::Link openLink_;
};

// Marks the step opened, closes the open tutorial windows and opens the step's window;
// then runs the step's open script.
GUI_TutorialWindow* OpenTutorialWindow(GUI_TutorialStep* step);
void CloseTutorialWindows();
// Enter: dismisses the first open tutorial window as its OK button would. False when none.
bool PressTutorialOk();
