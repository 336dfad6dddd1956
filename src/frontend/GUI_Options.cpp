/*
 * Shows and changes the game's options: detail flags, four volumes, the resolution and full
 * screen. The button callbacks are plain functions, so they reach the screen through a single
 * registered pointer. Flags are stored and saved at each click, while volumes are heard at once
 * and saved when the screen is left. The display choices go straight to the preferences file but
 * take effect only after a restart, which the apply button offers once a choice has been made.
 * Activate lays the screen out again, reading the flags afresh from the options.
 */
#include "frontend/GUI_Options.h"

#include <string>

#include "app/PrefsFile.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "frontend/GUI_OptionsSlider.h"
#include "frontend/GUI_ResolutionPicker.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_TitleBar.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"
#include "platform/Shell.h"
#include "platform/UserFolders.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
constexpr const char* kOptionsSource = "GUI_Options";
// Returns a reference to the pointer, so the constructor and destructor can write it through the
// same function that the callbacks read it with.
GUI_Options*& CurrentScreen()
{
    static GUI_Options* screen = nullptr;
    return screen;
}

// The index is the number given to MakeButton for the box, which is its place among the detail
// flags.
void OnFlagBox(intptr_t index)
{
    if (GUI_Options* screen = GUI_Options::Current())
        screen->OnFlagClicked(static_cast<int>(index));
}

void OnFullScreenBox(intptr_t)
{
    if (GUI_Options* screen = GUI_Options::Current())
        screen->ToggleFullScreen();
}

void OnBackButton(intptr_t)
{
    if (GUI_Options* screen = GUI_Options::Current())
        screen->Back();
}

void OnApplyButton(intptr_t)
{
    // The restart function can be replaced or cleared from outside; with none set, the click does
    // nothing.
    if (GUI_Options* screen = GUI_Options::Current())
        if (screen->restart)
            screen->restart();
}

// Being a template, it yields a separate plain function for each volume, which is how a callback
// knows its slider without being told.
template <GUI_Options::Volume V> void OnVolume(intptr_t)
{
    if (GUI_Options* screen = GUI_Options::Current())
        screen->OnVolumeChanged(V);
}

// Saves nothing itself, as the display choices were written when they were made. Shutdown is asked
// for first; if the new instance cannot be started, that is logged and this one still ends.
void RestartGame()
{
    Navigation().Shutdown();
    // The new instance reads prefs.ini as it starts; this one ends with its loop.
    std::string error;
    if (!platform::SpawnDetached({platform::ExecutablePath()}, error))
        GetDebugLog().LogError("Could not restart the game: " + error);
}
} // namespace

// The name serves both as the key of the stored option and as the slider's label key. A value
// outside the enum gives an empty name.
const char* GUI_Options::VolumeOptionName(Volume volume)
{
    switch (volume)
    {
    case Volume::Sfx:
        return "OPTIONS_SFX";
    case Volume::Music:
        return "OPTIONS_MUSIC";
    case Volume::Master:
        return "OPTIONS_MASTERVOLUME";
    case Volume::Interface:
        return "OPTIONS_INTERFACE_VOLUME";
    }
    return "";
}

GUI_Options* GUI_Options::Current()
{
    return CurrentScreen();
}

GUI_Options::GUI_Options(SIM_Options& options) : options_(options)
{
    // Registered before the buttons are made, so their callbacks find the screen from the start.
    CurrentScreen() = this;
    // The choices start from what is in effect now, so changing only the resolution keeps the
    // window mode, and the other way round.
    chosenHeight = ScreenSize().height;
    chosenWidth = ScreenSize().width;
    windowedChoice = GetD3DEngine().Windowed();
    // The three functions below are the screen's links to the file, the process and the picker's
    // refresh. They are members so that they can be replaced, and each is tested for null before
    // it is called.
    savePrefs = [](int width, int height, bool windowed)
    { PrefsFile::Save(width, height, windowed); };
    restart = RestartGame;
    refreshPicker = [](GUI_ResolutionPicker& picker) { picker.Refresh(); };

    backdrop_.SetTexture("menu_backdrop.jpg");
    backdrop_.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.75f);
    panelBackground_.SetTexture("box_background.jpg");
    bottomStrip_.SetTexture("box_background.jpg");
    bottomStrip_.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.0439453f);
    titleBar_ = std::make_unique<GUI_TitleBar>();

    backButton_ = MakeButton<GUI_ButtonText>(OnBackButton, "CHOOSESCENARIO_MAINMENU", 0);
    const auto& names = SIM_Options::DetailFlagNames();
    for (int index = 0; index < SIM_Options::kDetailFlagCount; ++index)
    {
        auto& box = flagBoxes_[static_cast<size_t>(index)];
        ReportAssertFailure(box == nullptr, kOptionsSource, __LINE__);
        // Both texts follow from the flag's name: a flag called X is labelled by OPTIONS_X and
        // explained by OPTIONS_X_TOOLTIP, so a new flag needs both strings.
        const std::string key = std::string("OPTIONS_") + names[static_cast<size_t>(index)];
        box = MakeButton<GUI_CheckButton>(OnFlagBox, key, index);
        box->SetTooltip(GetString(key + "_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    }
    fullScreenBox_ = MakeButton<GUI_CheckButton>(OnFullScreenBox, "OPTIONS_FULLSCREEN", 0);
    applyButton_ = MakeButton<GUI_ButtonText>(OnApplyButton, "OPTIONS_APPLY_CHANGES", 0);
    applyButton_->SetTooltip(GetString("OPTIONS_APPLY_CHANGES_TT"), GUI_Tooltip::kButtonDelay);
    // Stays hidden until a display choice is made, because nothing else on this screen needs a
    // restart.
    applyButton_->visible = false;
    applyButton_->enabled = false;

    // Must be in the order of the Volume enum: the loop uses one index for the option's name, the
    // slider and the callback, so a swap here would make a slider change another's volume.
    const std::array<GUI_Callback, kVolumeCount> callbacks = {
        OnVolume<Volume::Sfx>, OnVolume<Volume::Music>, OnVolume<Volume::Master>,
        OnVolume<Volume::Interface>};
    for (int index = 0; index < kVolumeCount; ++index)
    {
        const char* name = VolumeOptionName(static_cast<Volume>(index));
        sliders_[static_cast<size_t>(index)] = std::make_unique<GUI_OptionsSlider>(
            options_.GetVariable(name), name, callbacks[static_cast<size_t>(index)]);
    }
    picker_ = std::make_unique<GUI_ResolutionPicker>(*this);
}

GUI_Options::~GUI_Options()
{
    // Clears the pointer only if it is still this screen's own, so a newer screen that has
    // registered since is not lost.
    if (CurrentScreen() == this)
        CurrentScreen() = nullptr;
}

// Places everything relative to a panel of 1000 by 700 px in the middle of the screen. At 1920 by
// 1080 it runs from 460, 190 to 1460, 890.
void GUI_Options::Layout()
{
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    SetRect(0, 0, static_cast<float>(W), static_cast<float>(H));
    backdrop_.width = static_cast<float>(W);
    backdrop_.height = static_cast<float>(H);
    backdrop_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H / 2));

    panel_ = {W / 2 - 500, H / 2 - 350, W / 2 + 500, H / 2 + 350};
    inner_ = {panel_.left + 20, panel_.top + 40, panel_.right - 20, panel_.bottom - 20};
    titleBar_->SetRect(static_cast<float>(panel_.left), static_cast<float>(panel_.top),
                       static_cast<float>(panel_.right), static_cast<float>(panel_.bottom));
    titleBar_->SetTitle(GetString("OPTIONS_TITLE"));

    backButton_->SetRect(32, static_cast<float>(H - 32), 232, static_cast<float>(H - 12));
    bottomStrip_.width = static_cast<float>(W);
    bottomStrip_.height = 45.0f;
    bottomStrip_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H - 22));

    // A third of the panel's inner width: (1000 - 40) / 3 = 320 px, of which each box uses 310.
    const int column = (panel_.right - panel_.left - 40) / 3;
    const auto& names = SIM_Options::DetailFlagNames();
    for (int index = 0; index < SIM_Options::kDetailFlagCount; ++index)
    {
        // The flags fill the columns from top to bottom, six to each. Index 7 lands in the second
        // column and second row, 340 px from the panel's left and 92 px from its top. A sixth row
        // ends at 299 px, clear of the sliders that begin at 326.
        const int left = panel_.left + 20 + (index / 6) * column;
        const int top = panel_.top + 50 + 42 * (index % 6);
        GUI_CheckButton& box = *flagBoxes_[static_cast<size_t>(index)];
        box.SetRect(static_cast<float>(left), static_cast<float>(top),
                    static_cast<float>(left + column - 10), static_cast<float>(top + 39));
        box.ticked = options_.GetVariable(names[static_cast<size_t>(index)]) != 0.0f;
    }

    const int cx = (panel_.left + panel_.right) / 2;
    // Puts a slider 40 px high in the right half of the panel. The offsets below are 55 px apart,
    // which leaves 15 px between sliders.
    auto placeSlider = [&](Volume volume, int offset)
    {
        Slider(volume).SetRect(static_cast<float>(cx + 40), static_cast<float>(panel_.top + offset),
                               static_cast<float>(panel_.right - 40),
                               static_cast<float>(panel_.top + offset + 40));
    };
    placeSlider(Volume::Master, 326);
    placeSlider(Volume::Music, 381);
    placeSlider(Volume::Sfx, 436);
    placeSlider(Volume::Interface, 491);

    picker_->SetRect(static_cast<float>(panel_.left + 40), static_cast<float>(panel_.top + 326),
                     static_cast<float>(cx - 20), static_cast<float>(panel_.bottom - 60));
    // Comes after the picker has been given its area, so the refresh works with the new size.
    if (refreshPicker)
        refreshPicker(*picker_);

    // The full-screen box hangs below the last slider and the apply button below the box, so the
    // sliders must be placed first. The slider ends at 531 px from the panel's top, the box spans
    // 541 to 581, and the button 601 to 621, inside the panel's 700.
    const int sliderBottom = Slider(Volume::Interface).rect.bottom;
    fullScreenBox_->SetRect(static_cast<float>(cx + 20), static_cast<float>(sliderBottom + 10),
                            static_cast<float>(panel_.right - 40),
                            static_cast<float>(sliderBottom + 50));
    fullScreenBox_->ticked = !GetD3DEngine().Windowed();
    const GUIRect& box = fullScreenBox_->rect;
    applyButton_->SetRect(static_cast<float>(box.left), static_cast<float>(box.bottom + 20),
                          static_cast<float>(panel_.right - 40),
                          static_cast<float>(box.bottom + 40));
}

void GUI_Options::Activate()
{
    Layout();
    GetTutorial().LaunchTutorial("OPTIONS");
}

void GUI_Options::Deactivate()
{
    // This is where changed volumes get saved, since OnVolumeChanged only sets them in memory.
    options_.Save();
    // The battle screen reads its copy of the flags when it is next activated.
    GetSoundManager().ReadHardwareSoundOption();
}

void GUI_Options::Render()
{
    backdrop_.Draw();
    const float panelWidth = static_cast<float>(panel_.right - panel_.left);
    const float panelHeight = static_cast<float>(panel_.bottom - panel_.top);
    panelBackground_.width = panelWidth;
    panelBackground_.height = panelHeight;
    // The texture is cut in proportion to the panel rather than stretched over it: 1000 by 700 px
    // takes about 0.977 by 0.684 of the picture.
    panelBackground_.SetTextureCoords(0.0f, 0.0f, panelWidth / 1024.0f, panelHeight / 1024.0f);
    panelBackground_.SetPosition(static_cast<float>((panel_.left + panel_.right) / 2),
                                 static_cast<float>((panel_.top + panel_.bottom) / 2));
    panelBackground_.Draw();
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1.0f, true, panel_.left, panel_.top, panel_.right,
            panel_.bottom);
    DrawClientPanel(inner_);
    // Drawn before the buttons, because the back button lies on it.
    bottomStrip_.Draw();
    for (Volume volume : {Volume::Music, Volume::Sfx, Volume::Master, Volume::Interface})
        Slider(volume).Draw();
    picker_->Draw();
    DrawButtons();
    titleBar_->SetRect(static_cast<float>(panel_.left), static_cast<float>(panel_.top),
                       static_cast<float>(panel_.right), static_cast<float>(panel_.bottom));
    titleBar_->Draw();
    DrawWindowsAndTransition();
}

void GUI_Options::Update()
{
    GetWindowManager().UpdateWindows();
    picker_->Update();
    GUIButtonList::Update();
}

void GUI_Options::LeftClick()
{
    // Every taker gets the click: a strip and a slider never overlap a button.
    GetWindowManager().OnLeftClick();
    ClickButtons();
    CInput& input = GetInput();
    const float x = input.MouseX();
    const float y = input.MouseY();
    picker_->OnClick(x, y);
    for (Volume volume : {Volume::Music, Volume::Sfx, Volume::Master, Volume::Interface})
        Slider(volume).OnClick(x, y);
}

void GUI_Options::OnKey(int keyCode)
{
    if (keyCode == keycode::Escape)
        Back();
}

void GUI_Options::Back()
{
    GetTransition().Begin();
    Navigation().SetMode(MODE_MAINMENU);
}

void GUI_Options::OnFlagClicked(int index)
{
    // The index arrives as a plain number from a callback, so it is checked before it is used on
    // the name table.
    if (index < 0 || index >= SIM_Options::kDetailFlagCount)
        return;
    const char* name = SIM_Options::DetailFlagNames()[static_cast<size_t>(index)];
    // Flags are stored as numbers: zero becomes 1, and any other value becomes 0.
    options_.SetVariable(name, options_.GetVariable(name) == 0.0f ? 1.0f : 0.0f);
    options_.Save();
}

// Applies the new volume at once so that the player hears the change; the file is left alone until
// Deactivate.
void GUI_Options::OnVolumeChanged(Volume volume)
{
    options_.SetVariable(VolumeOptionName(volume), Slider(volume).value);
    GetSoundManager().ApplyVolumes();
}

// The choice is written to the preferences straight away, but the window itself does not change
// here. The apply button then offers the restart that reads the file.
void GUI_Options::ToggleFullScreen()
{
    windowedChoice = !windowedChoice;
    fullScreenBox_->ticked = !windowedChoice;
    if (savePrefs)
        savePrefs(chosenWidth, chosenHeight, windowedChoice);
    applyButton_->visible = true;
    applyButton_->enabled = true;
}

void GUI_Options::ChooseResolution(int width, int height)
{
    // Compared with the last choice, so picking the size already chosen does not bring up the
    // restart offer. The preferences are written in both cases, along with the current window
    // mode.
    if (width != chosenWidth || height != chosenHeight)
    {
        chosenWidth = width;
        chosenHeight = height;
        applyButton_->visible = true;
        applyButton_->enabled = true;
    }
    if (savePrefs)
        savePrefs(chosenWidth, chosenHeight, windowedChoice);
}

// Built on the first call, when it reads the screen size and window mode, so the display must be
// running by then.
GUI_Options& GetOptionsScreen()
{
    static GUI_Options mode(GetOptions());
    return mode;
}
