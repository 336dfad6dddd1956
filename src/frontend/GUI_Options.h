#pragma once
#include <array>
#include <functional>
#include <memory>

#include "app/SIM_Options.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_GameModeBase.h"

class GUI_ButtonText;
class GUI_CheckButton;
class GUI_OptionsSlider;
class GUI_ResolutionPicker;
class GUI_TitleBar;

// The options screen: a check box per detail flag, four volume sliders, the list of screen
// sizes with a full-screen box, and an apply button that restarts the game, since the
// window settings are only read at start. Flags are saved at once, volumes when the screen
// is left, window settings whenever they change.
class GUI_Options : public GUI_GameModeBase, public GUIButtonList
{
public:
    enum class Volume
    {
        Sfx,
        Music,
        Master,
        Interface
    };
    static constexpr int kVolumeCount = 4;
    // The option each volume slider sets; the name is also its caption key.
    static const char* VolumeOptionName(Volume volume);

    // The screen edits this store; the window settings go through savePrefs.
    explicit GUI_Options(SIM_Options& options);
    ~GUI_Options() override;

    void Render() override;
    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;
    void Activate() override;
    void Deactivate() override;

    // A strip of the resolution list was clicked.
    void ChooseResolution(int width, int height);
    void ToggleFullScreen();
    void OnFlagClicked(int index);
    void OnVolumeChanged(Volume volume);
    void Back();

    GUI_OptionsSlider& Slider(Volume volume) { return *sliders_[static_cast<size_t>(volume)]; }
    GUI_CheckButton& FlagBox(int index) { return *flagBoxes_[static_cast<size_t>(index)]; }
    GUI_CheckButton& FullScreenBox() { return *fullScreenBox_; }
    GUI_ButtonText& ApplyButton() { return *applyButton_; }
    GUI_ResolutionPicker& Picker() { return *picker_; }
    const GUIRect& Panel() const { return panel_; }

    int chosenHeight = 0;
    int chosenWidth = 0;
    bool windowedChoice = false;

    // Writes prefs.ini (width, height, windowed); the game's own writer by default.
    std::function<void(int width, int height, bool windowed)> savePrefs;
    // Ends this run and starts the game again; by default the orderly shutdown, then the
    // game's own executable started directly.
    std::function<void()> restart;
    // Refreshes the resolution list on Activate; by default from the display's modes.
    std::function<void(GUI_ResolutionPicker&)> refreshPicker;

    // The live screen the buttons' callbacks reach.
    static GUI_Options* Current();

private:
    void Layout();

    SIM_Options& options_;
    CTexturedSprite backdrop_;
    CTexturedSprite panelBackground_;
    CTexturedSprite bottomStrip_;
    GUIRect panel_;
    GUIRect inner_;
    std::unique_ptr<GUI_TitleBar> titleBar_;
    GUI_ButtonText* backButton_ = nullptr;
    std::array<GUI_CheckButton*, SIM_Options::kDetailFlagCount> flagBoxes_{};
    GUI_CheckButton* fullScreenBox_ = nullptr;
    GUI_ButtonText* applyButton_ = nullptr;
    std::array<std::unique_ptr<GUI_OptionsSlider>, kVolumeCount> sliders_;
    std::unique_ptr<GUI_ResolutionPicker> picker_;
};

GUI_Options& GetOptionsScreen();
