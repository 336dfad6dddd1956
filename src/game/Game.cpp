#include "game/Game.h"

#include "app/APP_DataSources.h"
#include "app/APP_UsageMetrics.h"
#include "app/ModSupport.h"
#include "app/PrefsFile.h"
#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_SurvivalWaveSource.h"
#include "battleui/GUI_BattleGUI.h"
#include "gui/CInput.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GameModeId.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialWindow.h"
// Battle statistics.
#include "app/APP_ContentPackage.h"
#include "battleui/GUI_BattleStatsScreen.h"
#include "battleui/GUI_StatisticsOpener.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignFrontendHooks.h"
#include "campaignui/GUI_CampaignTutorialHooks.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "data/GameData.h"
#include "data/SIM_Race.h"
#include "data/SIM_RecordSaveNotice.h"
#include "editors/GUI_HullEditor.h"
#include "editors/GUI_ScenarioEditor.h"
#include "engine/CLoadedTexture.h"
#include "engine/CTexturedSprite.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GCommandLine.h"
#include "engine/GDebugLog.h"
#include "engine/GDesktopOpener.h"
#include "engine/GRandom.h"
#include "engine/GStartupTrace.h"
#include "engine/GSystemDesktopOpener.h"
#include "engine/GVertexBuffer.h"
#include "engine/GameVersion.h"
#include "engine/GameWindow.h"
#include "engine/LibTextRenderer.h"
#include "engine/MathFunctions.h"
#include "engine/RegistryFunctions.h"
#include "engine/SIM_Internet.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/SystemFunctions.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentTutorialHooks.h"
#include "fleet/GUI_ShipBlueprint.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "frontend/BattleRecords.h"
#include "frontend/GUI_ChooseScenario.h"
#include "frontend/GUI_DeploymentSupplyLimits.h"
#include "frontend/GUI_LoadingScreen.h"
#include "frontend/GUI_LoadingScreenDriver.h"
#include "frontend/GUI_MainMenu.h"
#include "frontend/GUI_Options.h"
#include "frontend/GUI_RaceScreen.h"
#include "frontend/GUI_TitleBackdrop.h"
#include "frontend/GUI_UnlockShop.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_ScreenFader.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"
#include "online/GUI_ChallengeList.h"
#include "online/GUI_ChallengePostingAnswers.h"
#include "online/GUI_LoginScreen.h"
#include "online/GUI_OnlineMessagesScreen.h"
#include "online/SIM_AutoUpdater.h"
#include "online/SIM_CampaignHistoryRequest.h"
#include "online/SIM_CampaignOnlineService.h"
#include "online/SIM_ChallengeReporter.h"
#include "online/SIM_OnlineAccount.h"
#include "online/SIM_OnlineMessageManager.h"
#include "platform/Clock.h"
#include "platform/DebuggerOutput.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/KeyCodes.h"
#include "platform/RuntimeRandom.h"
#include "platform/SystemCursor.h"
#include "render/GUI_Starfield.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
// A full disk must not end the game: the player is told the records were not saved, and the
// next save tries again.
class RecordSaveNoticeShower final : public SIM_RecordSaveNotice
{
public:
    void OnRecordSaveFailed(const std::string&) override
    {
        ShowMessage(GetString("RECORDS_SAVE_FAILED_TEXT"), "RECORDS_SAVE_FAILED_TITLE");
    }
};

SIM_RecordSaveNotice& RecordSaveNoticeBox()
{
    static RecordSaveNoticeShower notice;
    return notice;
}
} // namespace

namespace
{
constexpr const char* kGameSource = "..\\src\\Game";
// The pictures of the heading and the text fonts.
constexpr const char* kGameHeadingFontPicture = "cwfont20.dds";
constexpr const char* kGameTextFontPicture = "zekton16.dds";

void Sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// What the window shows when the mouse moves over it: the cursor the frame asked for.
void ShowCursorOfThisFrame()
{
    switch (GetCursors().cursorIndex)
    {
    case GUI_CursorSet::kWait:
        platform::SetSystemCursor(platform::SystemCursorShape::Wait);
        break;
    case GUI_CursorSet::kHand:
        platform::SetSystemCursor(platform::SystemCursorShape::Hand);
        break;
    default:
        platform::SetSystemCursor(platform::SystemCursorShape::Arrow);
        break;
    }
}
} // namespace

Game& GetGame()
{
    static Game game;
    return game;
}

std::string Game::GetVersionText() const
{
    return kGameVersionText;
}

void Game::SavePrefs(int width, int height, bool windowed)
{
    PrefsFile::Save(width, height, windowed);
}

bool Game::Init()
{
    // Screens switch modes through the navigation; from here on it is this frame.
    NavigationHook().Install(this);
    // The game data, the battle and the campaign read the player's folders, options and content
    // packs through these, installed here and nowhere else in the game.
    InstallAppDataSources();
    // Manuals, web pages and the report mail go to the desktop's own opener.
    InstallDesktopOpener();
    platform::SeedRuntimeRandom(platform::MillisecondClock());
    UserFolders().CreateUserDirectories();
    WriteInstallPathToRegistry(std::filesystem::current_path().string());
    GetUsageMetrics().SetStartTime(static_cast<float>(platform::MillisecondClock()));

    GDebugLog& log = GetDebugLog();
    log.Open(UserFolders().GetDirectory(0));
    log.WriteLine("VLT Debug File. App version " + GetVersionText());
    GetStartupTrace().Mark("debug log opened");

    int desktopWidth = 0;
    int desktopHeight = 0;
    platform::GetDesktopSize(desktopWidth, desktopHeight);
    log.WriteLine("Desktop resolution is " + std::to_string(desktopWidth) + " x " +
                  std::to_string(desktopHeight));
    if (desktopHeight < kMinScreenHeight)
    {
        desktopHeight = kMinScreenHeight;
        log.LogError("WARNING: Desktop Screen Resolution is below MinScreenHeight");
    }

    int width = 0;
    int height = 0;
    bool windowed = false;
    PrefsFile::Read(desktopWidth, desktopHeight, width, height, windowed);

    // The sound device opens on the side while the window and the drawing device are made;
    // the sound manager takes it (and logs) where it always has.
    GUI_SoundManager::OpenOutputAhead();
    // The title and the menu's bottom strip are the large pictures of the first frames; they
    // decode on the side while the window and the device are made.
    GetD3DEngine().PrefetchTexture(
        "data/bitmaps",
        GUI_TitleBackdrop::PictureFor(width, GetContentPackages().HasCampaignContent()));
    GetD3DEngine().PrefetchTexture("data/bitmaps", "box_background.jpg");
    // So are the pictures of the two fonts, which every screen writes with.
    GetD3DEngine().PrefetchTexture("data/bitmaps/fonts", kGameHeadingFontPicture);
    GetD3DEngine().PrefetchTexture("data/bitmaps/fonts", kGameTextFontPicture);
    GetStartupTrace().Mark("prefs read");

    CreateGameWindow(windowed);
    GetStartupTrace().Mark("window");
    InitGraphics(width, height, windowed);
    GetStartupTrace().Mark("graphics");
    // The first activation of the window reads the options; here that point is right after
    // the graphics exist, so the rest of the order stays as it was.
    SIM_Race::InstallOptionsLookup();
    GetOptions();
    OnActivateApp(true);
    GetStartupTrace().Mark("options");

    // The menus ask whether a user name is stored; the online services answer.
    SIM_OnlineAccount::Install();
    SIM_CampaignHistoryRequest::Install();
    // The campaign answers the main menu's campaign button and the new campaign's race
    // change, and remembers where campaign windows were.
    GUI_CampaignFrontendHooks::Install();
    GUI_CampaignTutorialHooks::Install();
    GUI_WindowBase::WindowPositionMemory().Install(&GetCampaignUIMemory());
    SIM_CampaignOnlineService::Install();
    // Challenge battles report their attempts and victories.
    SIM_ChallengeReporter::Install();
    SIM_AutoUpdater::CheckForUpdate();
    GetStartupTrace().Mark("services");
    DrawStartupFrame();
    GetStartupTrace().Mark("title frame");
    InitTrigTables();
    GetInput().Init();
    GetStartupTrace().Mark("input");
    GRandom::Init();
    GetTutorial().Load();
    GetStartupTrace().Mark("tutorial");
    LoadFonts();
    GetStartupTrace().Mark("fonts");
    GetSoundManager().Init();
    GetStartupTrace().Mark("sound");

    RecordSaveNoticeHook().Install(&RecordSaveNoticeBox());
    GameData::Load();
    GetStartupTrace().Mark("game data");
    LoadBattleTextures();
    GetStartupTrace().Mark("battle textures");

    modeId_ = MODE_MAINMENU;
    mode_ = &GetMainMenu();
    GetStartupTrace().Mark("main menu");
    ReportAssertFailure(mode_ != nullptr, kGameSource, 755);
    // The first screen is logged as every later one is, for scripts that follow the log.
    GetDebugLog().WriteLine("Game mode " + std::to_string(MODE_MAINMENU));

    UserFolders().CopyTutorialDeployments();
    GetStartupTrace().Mark("tutorial deployments");

    // Battle screen: battles set up from now on are drawn; "-skirmish=NAME" opens the named
    // skirmish at once with the sample fleet. "-battlestats=NAME" fights the scenario's
    // starter battle unseen and opens its statistics, a quick way to the statistics screens.
    GetBattleGUI().InstallBattleView();
    InstallStatisticsOpener();
    // Posting challenges and retaliations, survival scores and their table: the online side.
    GUI_ChallengePostingAnswers::Install();
    // The set-up draws its progress on the loading screen and ends on it.
    InstallLoadingScreenDriver();
    // A battle's result is written to the player's records by the front end.
    InstallBattleRecords();
    // The deployment screen's Supplies button opens the front end's supply-limit dialog, a
    // survival scenario's enemy is the battle's current wave, and a tutorial step may frame
    // the deployment map.
    GUI_DeploymentSupplyLimits::Install();
    // The design picker's change-race button goes to the race screen and comes back.
    InstallRaceScreenEntry();
    SIM_SurvivalWaveSource::Install();
    GUI_DeploymentTutorialHooks::Install();
    const std::string skirmishFlag = "-skirmish=";
    const std::string statsFlag = "-battlestats=";
    for (const std::string& argument : GetCommandLineArgs().Arguments())
    {
        if (argument.starts_with(skirmishFlag))
        {
            GetBattleGUI().StartSkirmish(argument.substr(skirmishFlag.size()));
        }
        else if (argument.starts_with(statsFlag))
        {
            GetBattleStatsScreen().ShowQuickBattle(argument.substr(statsFlag.size()));
        }
        else if (argument == "-scenarioeditor")
        {
            // Straight into the scenario editor, which the challenge list's Custom leads to.
            SetMode(MODE_SCENARIOEDITOR);
        }
    }
    GetStartupTrace().Mark("ready");
    return true;
}

void Game::InitGraphics(int width, int height, bool windowed)
{
    GDebugLog& log = GetDebugLog();
    log.WriteLine("Initialising Direct3D");
    D3DEngine& engine = GetD3DEngine();
    if (!engine.Init(width, height, windowed))
    {
        FatalError(kGameSource, 338, "Failed to initialise 3D Engine");
    }
    engine.ScanTextureFolder("data/bitmaps");
    engine.ScanTextureFolder(UserFolders().GetDirectory(0));
    for (const std::string& path : GetModSupport().InstallPaths())
    {
        engine.ScanTextureFolder(path + "/data/bitmaps");
    }
    engine.ScanTextureFolder(UserFolders().GetDirectory(6));

    log.WriteLine("Initialising global vertex buffer");
    GlobalVertexBuffer().Init(kGlobalVertexCount, true);

    log.WriteLine("creating render targets");
    CreateRenderTargets();
    log.WriteLine("success in initialising 3D");
}

void Game::CreateRenderTargets()
{
    GetD3DEngine().CreateGameRenderTargets();
}

void Game::LoadFonts()
{
    LibTextRenderer& text = GetTextRenderer();
    text.Init();
    text.AddFont("data/fonts/cwfont20.dds.dat", kGameHeadingFontPicture, 20, 32)
        .SetLetterSpacing(2);
    text.AddFont("data/fonts/zekton16.dds.dat", kGameTextFontPicture, 16, 24).SetLetterSpacing(1);
}

void Game::DrawStartupFrame()
{
    D3DEngine& engine = GetD3DEngine();
    const int screenWidth = ScreenSize().width;
    const int screenHeight = ScreenSize().height;

    CTexturedSprite backdrop;
    backdrop.width = screenWidth > 1024 ? 2048.0f : 1024.0f;
    backdrop.height = 1024.0f;
    backdrop.SetTexture(GetTitleBackdrop().PictureName());
    backdrop.SetPosition(static_cast<float>(screenWidth / 2), static_cast<float>(screenHeight / 2));

    engine.BeginScene();
    platform::GfxResult cleared = engine.Device()->Clear(0xFF000000);
    if (cleared != platform::GfxResult::Ok)
    {
        engine.LogError("ClearScreen()", cleared);
    }
    backdrop.Draw();
    engine.EndScene();
    engine.Flip();
}

GUI_GameModeBase* Game::ModeForId(int id)
{
    switch (id)
    {
    case MODE_SHIPDESIGN:
        return &GetShipDesignGUI();
    case MODE_DEPLOYMENT:
        return &GetDeploymentGUI();
    case MODE_CHOOSESCENARIO:
        return &GetChooseScenario();
    case MODE_LOGIN:
        return &GetLoginScreen();
    case MODE_CHALLENGELIST:
        return &GetChallengeList();
    case MODE_OPTIONS:
        return &GetOptionsScreen();
    case MODE_HULLEDITOR:
        return &GetHullEditor();
    case MODE_LOADING:
        return &GetLoadingScreen();
    case MODE_UNLOCKSHOP:
        return &GetUnlockShop();
    case MODE_RACESCREEN:
        return &GetRaceScreen();
    case MODE_ONLINEMESSAGES:
        return &GetOnlineMessagesScreen();
    case MODE_SCENARIOEDITOR:
        return &GetScenarioEditor();
    case MODE_CAMPAIGN:
        return &GetCampaignScreen();
    case MODE_MAINMENU:
        return &GetMainMenu();
    // Battle statistics.
    case MODE_BATTLESTATS:
        return &GetBattleStatsScreen();
    default:
        return &GetBattleGUI();
    }
}

void Game::SetMode(int id)
{
    SwitchMode(id, ModeForId(id));
}

void Game::SwitchMode(int id, GUI_GameModeBase* next)
{
    // The road a player took, for reading a log afterwards (and for a scripted run to follow).
    GetDebugLog().WriteLine("Game mode " + std::to_string(id));
    GUI_GameModeBase* previous = mode_;
    const bool changes = previous && next && previous != next;
    // A tutorial step belongs to the screen that raised it: it closes, highlights and all,
    // while that screen is still the current one.
    if (changes)
        GetTutorial().LeaveScreen();
    modeId_ = id;
    mode_ = next;
    if (changes)
    {
        previous->Deactivate();
        mode_->Activate();
    }
    ReportAssertFailure(mode_ != nullptr, kGameSource, 755);
}

void Game::Frame()
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxResult level = engine.TestCooperativeLevel();
    if (level == platform::GfxResult::DeviceLost)
    {
        Sleep(50);
        return;
    }
    if (level != platform::GfxResult::Ok)
    {
        GetStarfield().ReleaseBuffer();
        GetBattleGUI().ReleaseShaderEffects();
        // ship designer: the blueprint's schematic effect
        GUI_ShipBlueprint::ReleaseEffect();
        if (!engine.Restore())
        {
            Sleep(50);
            return;
        }
        GDebugLog& log = GetDebugLog();
        log.WriteLine("Rebuilding directx resources");
        log.WriteLine("creating render targets");
        CreateRenderTargets();
        ReloadAllTextures();
        GetBattleGUI().ReloadShaderEffects();
        // ship designer: the blueprint's schematic effect
        GUI_ShipBlueprint::ReloadEffect();
        GetCampaignScreen().ReloadShaders();
        LoadFonts();
        GlobalVertexBuffer().Init(kGlobalVertexCount, true);
        GetStarfield().Build();
    }

    GetInput().Update();
    GetCursors().cursorIndex = GUI_CursorSet::kArrow;
    if (!GetAppFlags().running)
    {
        Shutdown();
        return;
    }

    GetSoundManager().Update();
    // What the desktop made of the files and pages handed to it: a message, or the manual's
    // ending of the game.
    DesktopOpener()->Poll();
    if (mode_)
    {
        mode_->Update();
    }
    engine.BeginScene();
    if (mode_)
    {
        mode_->Render();
    }
    GetScreenFader().Draw();
    engine.EndScene();
    engine.Flip();
    ShowCursorOfThisFrame();

    GUI_ScreenFader& fader = GetScreenFader();
    if (fader.done)
    {
        GetInput().inputBlocked = false;
        fader.state = GUI_ScreenFader::kIdle;
        if (fader.callback)
        {
            fader.callback(fader.userWord);
        }
        fader.done = false;
    }
    Sleep(frameDelay_);
}

void Game::OnKey(int keyCode)
{
    constexpr int kPrintScreen = 183;
    constexpr int kEnter = 28;
    if (keyCode == kPrintScreen)
    {
        TakeScreenshot();
        return;
    }
    if (keyCode == keycode::Escape)
    {
        GetTutorial().Cancel();
        const auto& tutorialWindows = GUI_TutorialWindow::OpenWindows();
        if (!tutorialWindows.empty())
        {
            GetWindowManager().DeleteWindow(tutorialWindows.front());
            return;
        }
    }
    if (keyCode == kEnter && PressTutorialOk())
    {
        return;
    }
    if (mode_)
    {
        mode_->OnKey(keyCode);
    }
}

std::string Game::ScreenshotFileName(const std::string& userRoot, const std::tm& local)
{
    std::string date = FormatTwoDigits(local.tm_mday) + "-" + FormatTwoDigits(local.tm_mon + 1) +
                       "-" + std::to_string(local.tm_year + 1900);
    std::string time = FormatTwoDigits(local.tm_hour) + "-" + FormatTwoDigits(local.tm_min) + "-" +
                       FormatTwoDigits(local.tm_sec);
    std::string name = userRoot + "/screenshot_" + date + "_" + time + ".bmp";
    if (name.size() > 255)
    {
        name.resize(255);
    }
    return name;
}

void Game::TakeScreenshot()
{
    // Before the folders are made there is no place for it ("" would be the filesystem's root).
    const std::string root = UserFolders().DirectoryToWrite(USERFOLDER_ROOT, "screenshot");
    if (root.empty())
    {
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    GetD3DEngine().RequestScreenshot(ScreenshotFileName(root, local));
}

void Game::OnActivateApp(bool active)
{
    AppFlags& flags = GetAppFlags();
    if (GetOptions().GetVariable("RUNINBACKGROUND") == 0.0f)
    {
        if (active)
        {
            flags.running = true;
            if (flags.loopStarted)
            {
                platform::DebuggerOutput("WM_ACTIVATEAPP - Application regained focus\n");
                GetSoundManager().ResumeAll();
            }
        }
        else
        {
            flags.running = false;
            platform::DebuggerOutput("WM_ACTIVATEAPP - Application Lost focus\n");
            GetSoundManager().PauseAll();
        }
        flags.focus = flags.running;
    }
    else
    {
        flags.focus = active;
    }
}

void Game::OnDestroy()
{
    platform::DebuggerOutput("WM_DESTROY\n");
    Shutdown();
}

void Game::Shutdown()
{
    if (shutDown_)
    {
        return;
    }
    shutDown_ = true;
    // A screen's worker may be waiting on the server; it ends now, so leaving the screen
    // below does not wait for a server that stalls or trickles.
    GetInternet().StopRequests();
    if (mode_)
    {
        mode_->Deactivate();
    }
    GetTutorial().ClearSteps();
    GetUsageMetrics().Close();
    // The battle's ships own drawn ships that sit in the renderer's lists and use the
    // designs, hulls and textures released below. The battle itself is a static that can
    // outlive those lists at process exit, so its ships go now, while everything they touch
    // is still alive.
    GetBattle().Reset();
    // A campaign's ships point at designs released below.
    ReleaseCampaignState();
    GetCampaignUIMemory().ClearWindowPositions();
    // The player's messages are kept for the next start, then let go of.
    GetOnlineMessageManager().Shutdown();
    GameData::Release();
    GlobalVertexBuffer().Release();
    GetD3DEngine().Release();
    ReleaseStringTable();
    GetDebugLog().Close();
    GetAppFlags().running = false;
}
