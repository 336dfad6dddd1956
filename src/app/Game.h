#pragma once
#include <array>
#include <ctime>
#include <string>

#include "app/GameNavigation.h"
#include "app/UserFolderTable.h"
#include "engine/GameVersion.h"

class GUI_GameModeBase;

// Process-wide state beside the Game: the loop runs frames while running is set; focus is
// read by the battle camera; sound resumes on regaining focus only once the loop started.
struct AppFlags
{
    bool running = false;
    bool focus = false;
    bool loopStarted = false;
};
AppFlags& GetAppFlags();

// The application: version, the current game mode, start-up, the frame, mode switching and
// shutdown. One object, reached through GetGame(); below it, screens reach it as the
// navigation it installs.
class Game final : public GameNavigation
{
public:
    static constexpr int kFolderCount = UserFolderTable::kFolderCount;
    static constexpr int kGlobalVertexCount = 5000;

    // The start-up sequence; true when the program may run.
    bool Init();
    void CreateUserDirectories();
    // Points the seven folders at the table's folders under this root, creating nothing
    // (start-up, once it made them; tests with a user root of their own). An empty root
    // leaves no folders, as before start-up.
    void UseUserRoot(const std::string& root);
    void SavePrefs(int width, int height, bool windowed);
    void InitGraphics(int width, int height, bool windowed);
    void LoadFonts();
    void CopyTutorialDeployments();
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

    std::string GetDirectory(int index) const;
    std::string GetVersionText() const { return versionText_; }
    int GetVersionNumber() const { return versionNumber_; }
    int GetModeId() const override { return modeId_; }
    GUI_GameModeBase* GetMode() const override { return mode_; }
    int RenderTargetWidth() const { return renderTargetWidth_; }
    int RenderTargetHeight() const { return renderTargetHeight_; }
    bool IsShutDown() const { return shutDown_; }
    int MinScreenHeight() const { return minScreenHeight_; }

    // The mode object behind a GameModeId; ids without a screen of their own give the battle.
    static GUI_GameModeBase* ModeForId(int id);
    // "%s/screenshot_%s_%s.bmp" with the date as dd-MM-yyyy and the time as hh-mm-ss.
    static std::string ScreenshotFileName(const std::string& userRoot, const std::tm& local);
    // Creates the six render targets for the current screen size and stores their sides.
    void CreateRenderTargets();

private:
    // Reads prefs.ini, writing it first when missing or unusable.
    void ReadPrefs(int desktopWidth, int desktopHeight, int& width, int& height, bool& windowed);

    int minScreenHeight_ = 768;
    GUI_GameModeBase* mode_ = nullptr;
    std::string versionText_ = kGameVersionText;
    int versionNumber_ = kGameVersionNumber;
    int frameDelay_ = 1;
    int modeId_ = 0;
    int renderTargetWidth_ = 0;
    int renderTargetHeight_ = 0;
    bool shutDown_ = false;
};

Game& GetGame();
