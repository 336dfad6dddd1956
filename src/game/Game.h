#pragma once
#include <array>
#include <ctime>
#include <string>

#include "app/AppFlags.h"
#include "gui/GameNavigation.h"

class GUI_GameModeBase;

// The application: version, the current game mode, start-up, the frame, mode switching and
// shutdown. One object, reached through GetGame(); below it, screens reach it as the
// navigation it installs.
class Game final : public GameNavigation
{
public:
    static constexpr int kGlobalVertexCount = 5000;

    // The start-up sequence; true when the program may run.
    bool Init();
    void InitGraphics(int width, int height, bool windowed);
    void LoadFonts();
    void DrawStartupFrame();
    void Frame();
    void SetMode(int id) override;
    // The switch itself: the old mode's Deactivate, then the new one's Activate, unless the
    // mode stays the same or there was none before.
    void SwitchMode(int id, GUI_GameModeBase* next) override;
    void OnKey(int keyCode) override;
    void TakeScreenshot() override;
    void Shutdown() override;

    // The window's messages.
    void OnActivateApp(bool active);
    void OnDestroy();

    // A copy of the version text (GameVersion.h), which the debug log's banner opens with.
    std::string GetVersionText() const;
    // Writes prefs.ini with the window's size and whether it is windowed. Start-up and the
    // options screen (below this frame) write it through PrefsFile, as this does.
    void SavePrefs(int width, int height, bool windowed);

    int GetModeId() const override { return modeId_; }
    GUI_GameModeBase* GetMode() const override { return mode_; }
    bool IsShutDown() const { return shutDown_; }

    // The mode object behind a GameModeId; ids without a screen of their own give the battle.
    static GUI_GameModeBase* ModeForId(int id);
    // "%s/screenshot_%s_%s.bmp" with the date as dd-MM-yyyy and the time as hh-mm-ss.
    static std::string ScreenshotFileName(const std::string& userRoot, const std::tm& local);
    // Creates the six render targets for the current screen size.
    void CreateRenderTargets();

private:
    GUI_GameModeBase* mode_ = nullptr;
    int frameDelay_ = 1;
    int modeId_ = 0;
    bool shutDown_ = false;
};

Game& GetGame();
