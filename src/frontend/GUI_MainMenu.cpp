/*
 * Runs the main menu: it builds a fixed set of buttons from a table, lays out those present in
 * this run and sends their clicks to other screens. The constructor creates the buttons and
 * decides on the banner once, then activates the menu itself. Activate repeats the layout on each
 * return and opens the content-pack bar, which Deactivate takes away again. The window manager
 * owns that bar, so the menu's pointer to it is checked with the manager before use. Clicks are
 * offered to the floating windows first, then to the banner and the buttons.
 */
#include "frontend/GUI_MainMenu.h"

#include "app/APP_ContentPackage.h"
#include "app/SIM_Options.h"
#include "engine/D3DEngine.h"
#include "engine/FileFunctions.h"
#include "engine/GCommandLine.h"
#include "engine/GDebugLog.h"
#include "engine/GameVersion.h"
#include "engine/LibTextRenderer.h"
#include "engine/SIM_Internet.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "frontend/GUI_DLCBar.h"
#include "frontend/GUI_FrontendHooks.h"
#include "frontend/GUI_TitleBackdrop.h"
#include "frontend/GameManual.h"
#include "frontend/OnlineAccount.h"
#include "frontend/WebLinks.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/GfxTypes.h"
#include "platform/KeyCodes.h"
#include "platform/UserFolders.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
// The key of the banner's page in the install data's store pages.
constexpr const char* kSisterGamePageKey = "SISTER_GAME_PAGE";

// The transition begins before the switch, while the menu is still the current mode.
void SwitchWithTransition(int mode)
{
    GetTransition().Begin();
    Navigation().SetMode(mode);
}

void OnMainMenuBattle(intptr_t)
{
    // The race the player had before a campaign chose its own comes back for the skirmishes.
    GetOptions().RestorePreCampaignRace();
    SwitchWithTransition(MODE_CHOOSESCENARIO);
}

void OnMainMenuCampaign(intptr_t)
{
    // Does nothing unless an installed screen answers this call, as the base class has an empty
    // body for it.
    FrontendHooks()->OpenCampaignLoader();
}

void OnMainMenuShipDesign(intptr_t)
{
    // The designer is entered through its own Enter, which is told where the player came from, so
    // the transition has to be started here.
    GetTransition().Begin();
    GetShipDesignGUI().Enter(DesignerEntry::MainMenu);
}

void OnMainMenuOnline(intptr_t)
{
    SwitchWithTransition(MODE_LOGIN);
}

void OnMainMenuOptions(intptr_t)
{
    SwitchWithTransition(MODE_OPTIONS);
}

void OnMainMenuChallenges(intptr_t)
{
    GetOptions().RestorePreCampaignRace();
    SwitchWithTransition(MODE_CHALLENGELIST);
}

void OnMainMenuUnlocks(intptr_t)
{
    SwitchWithTransition(MODE_UNLOCKSHOP);
}

void OnMainMenuHullEditor(intptr_t)
{
    Navigation().SetMode(MODE_HULLEDITOR);
}

void OnMainMenuManual(intptr_t)
{
    OpenManualAndLeave(kGameManualPath, "manual");
}

void OnQuitConfirmed(intptr_t)
{
    Navigation().Shutdown();
}

void OnMainMenuQuit(intptr_t)
{
    // Shuts nothing down itself: that happens only in OnQuitConfirmed. Escape on the menu comes
    // here too.
    ShowConfirmDialog("QUIT_APP_CONFIRM_TITLE", "QUIT_APP_CONFIRM_TEXT", OnQuitConfirmed, false);
}

// What the constructor needs to make one button. A null tooltipKey leaves the button without a
// tooltip.
struct ButtonSpec
{
    const char* textKey;
    const char* tooltipKey;
    void (*callback)(intptr_t);
};
// The rows must follow the order of the Button enum, because the constructor uses the row index as
// the Button. A row out of place would put a label and callback on the wrong button, and IsPresent
// would be asked about the wrong one. The order on screen is set separately, by kRowOrder.
constexpr ButtonSpec kButtons[GUI_MainMenu::kButtonCount] = {
    {"MAINMENU_BATTLE", "TOOLTIP_MAINMENU_BATTLE", OnMainMenuBattle},
    {"CAMPAIGN_MAINMENU", "CAMPAIGN_MAINMENU_TOOLTIP", OnMainMenuCampaign},
    {"MAINMENU_SHIPDESIGN", "TOOLTIP_MAINMENU_SHIPDESIGN", OnMainMenuShipDesign},
    {"MAINMENU_ONLINE", "TOOLTIP_MAINMENU_ONLINE", OnMainMenuOnline},
    {"MAINMENU_OPTIONS", "TOOLTIP_MAINMENU_OPTIONS", OnMainMenuOptions},
    {"MAINMENU_CHALLENGES", "TOOLTIP_MAINMENU_CHALLENGES", OnMainMenuChallenges},
    {"MAINMENU_UNLOCKS", "TOOLTIP_MAINMENU_UNLOCKS", OnMainMenuUnlocks},
    {"MAINMENU_HULLEDITOR", nullptr, OnMainMenuHullEditor},
    {"MAINMENU_MANUAL", "TOOLTIP_MAINMENU_MANUAL", OnMainMenuManual},
    {"MAINMENU_QUIT", "TOOLTIP_MAINMENU_QUIT", OnMainMenuQuit},
};
// Left to right along the bottom.
constexpr GUI_MainMenu::Button kRowOrder[] = {
    GUI_MainMenu::Battle,  GUI_MainMenu::Campaign,   GUI_MainMenu::ShipDesign, GUI_MainMenu::Online,
    GUI_MainMenu::Options, GUI_MainMenu::Challenges, GUI_MainMenu::Unlocks,    GUI_MainMenu::Manual,
    GUI_MainMenu::Quit,    GUI_MainMenu::HullEditor};
} // namespace

GUI_MainMenu::GUI_MainMenu()
{
    bottomStrip_.SetTexture("box_background.jpg");
    bottomStrip_.SetTextureCoords(0.0f, 0.0f, 1.0f, 45.0f / 1024.0f);
    for (int index = 0; index < kButtonCount; ++index)
    {
        const ButtonSpec& entry = kButtons[index];
        GUI_ButtonText* button = MakeButton<GUI_ButtonText>(entry.callback, entry.textKey, 0);
        if (entry.tooltipKey)
            button->SetTooltip(GetString(entry.tooltipKey), GUI_Tooltip::kButtonDelay);
        // A button that is absent is still created, so GetButton works for each Button and a later
        // Activate can show it.
        button->visible = IsPresent(static_cast<Button>(index));
        buttons_[static_cast<size_t>(index)] = button;
    }
    // The first tutorial step points at the way into the first battle.
    GetButton(Battle).SetName("MAINMENU_BATTLE");
    // Only a player who has never started Kelvarra is told of it.
    const std::string sisterPrefs = SisterGamePrefsPath();
    // With no documents folder the path is empty and nothing can be told about the other game, so
    // the banner stays hidden. The check is made once, so the answer holds until the game ends.
    bannerShown_ = !sisterPrefs.empty() && !FileExists(sisterPrefs);
    if (bannerShown_)
    {
        banner_.SetTexture("teaser.bmp");
        banner_.width = 728.0f;
        banner_.height = 90.0f;
        // Cuts the banner out of its larger picture: 728 of 1024 texels across and 90 of 128 down,
        // matching the sprite's size in pixels.
        banner_.SetTextureCoords(0.0f, 0.0f, 728.0f / 1024.0f, 90.0f / 128.0f);
    }
    // SetMode activates only a mode that replaces another, and the game starts here.
    Activate();
    OnlineAccount& online = OnlineAccountHook().Get();
    online.CheckForNewMessages();
    // A verified update is never run here: the player is told where it is.
    const std::string update = online.ReadyUpdatePath();
    if (!update.empty())
    {
        std::string text = GetString("UPDATE_READY_TEXT");
        // The path is put in after the text is looked up, so a translation can place the token
        // anywhere in its sentence.
        ReplaceTextToken("<PATH>", update, text);
        ShowMessage(text, "UPDATE_READY_TITLE");
    }
}

GUI_MainMenu::~GUI_MainMenu() = default;

// Empty when the documents folder is not known; the constructor relies on that to tell an unknown
// place from a missing file.
std::string GUI_MainMenu::SisterGamePrefsPath()
{
    const std::string documents = platform::DocumentsFolder();
    return documents.empty() ? std::string() : documents + "/My Games/Kelvarra/prefs.ini";
}

// Callers must be ready for an empty address: LeftClick then writes a log line instead of opening
// a page.
std::string GUI_MainMenu::SisterGamePage()
{
    return ServerPageAddress(StorePageBase(kSisterGamePageKey), GetInternet().ServerAddress());
}

// Asked again at each Activate, so campaign content that has appeared since then gets its button
// on the next return to the menu.
bool GUI_MainMenu::IsPresent(Button button) const
{
    switch (button)
    {
    case Campaign:
        return GetContentPackages().HasCampaignContent();
    case HullEditor:
        return GetCommandLineArgs().HasEditorFlag();
    default:
        return true;
    }
}

// Lays the menu out for the current screen size and starts what belongs to it: the content-pack
// bar, the music and the welcome. It can run twice without a Deactivate between, since the
// constructor calls it directly, so it must replace what an earlier call left.
void GUI_MainMenu::Activate()
{
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    SetRect(0, 0, static_cast<float>(W), static_cast<float>(H));
    int count = 0;
    for (Button button : kRowOrder)
        count += IsPresent(button) ? 1 : 0;
    // The slots share 1010 px. Eight buttons are present in any run, so the count is never zero.
    // With eight, a slot is 126.25 px and a button 116.25; with nine, about 112.2 and 102.2.
    const float slot = 1010.0f / static_cast<float>(count);
    // Ten buttons (the campaign and the "-editor" button both shown) leave 101 px a slot:
    // the buttons then stand edge to edge so that every label still fits its button.
    const float gap = count > 9 ? 0.0f : 10.0f;
    const float width = slot - gap;
    // Puts the buttons from H - 32 to H - 12, centred on the bottom strip, whose centre is at H -
    // 22.
    const float top = static_cast<float>(H - 32);
    float x = static_cast<float>(W / 2 - 490);
    for (Button button : kRowOrder)
    {
        GUI_ButtonText& shown = GetButton(button);
        shown.visible = IsPresent(button);
        if (!shown.visible)
            continue;
        // The x position moves on only for buttons that are shown, so an absent one leaves no hole
        // in the row.
        shown.SetRect(x, top, x + width, top + 20.0f);
        x += slot;
    }
    // Challenges need a stored online name. Without one the button keeps its place but is
    // disabled; the check is repeated at each Activate, so logging in enables it on return.
    GetButton(Challenges).enabled = IsOnlineUserNameStored();

    bottomStrip_.width = static_cast<float>(W);
    bottomStrip_.height = 45.0f;
    bottomStrip_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H - 22));
    // Half the height as the centre puts the banner's top edge on the top of the screen.
    banner_.SetPosition(static_cast<float>(W / 2), banner_.height / 2.0f);

    GUI_WindowManager& windows = GetWindowManager();
    // The pointer may be out of date if the manager has already let the bar go, so ownership is
    // checked before the delete. Without this step, a second Activate would leave two bars open.
    if (dlcBar_ && windows.Owns(dlcBar_))
        windows.DeleteWindow(dlcBar_);
    dlcBar_ = windows.Open<GUI_DLCBar>();
    GetSoundManager().PlayMusic("main_title.ogg", false);
    // Shown once: on the first start, the welcome.
    GetTutorial().LaunchTutorial("MAINMENU_WELCOME");
}

void GUI_MainMenu::Deactivate()
{
    if (dlcBar_)
    {
        // The manager owns the bar and may have let it go already (all windows closed).
        GUI_WindowManager* manager = GUI_WindowManager::Instance();
        // The manager itself may be absent, so it is fetched as a pointer and tested. The bar's
        // pointer is cleared in either case, and the next Activate opens a fresh one.
        if (manager && manager->Owns(dlcBar_))
            manager->DeleteWindow(dlcBar_);
        dlcBar_ = nullptr;
    }
    OnlineAccountHook()->CloseMessageNotice();
    GUI_SoundManager& sound = GetSoundManager();
    sound.PlayMusic("setting_up_ships.ogg", false);
    // Each bank is stopped, so no interface sound runs on into the next screen.
    for (int bank = 0; bank < GUI_SoundManager::kBankCount; ++bank)
        sound.GetBank(bank).Stop();
}

// Draws from back to front: the backdrop and banner, the version text, the strip, the buttons on
// it, and last the windows and the transition over everything.
void GUI_MainMenu::Render()
{
    GetTitleBackdrop().Render();
    if (bannerShown_)
    {
        // Texel for texel: its lettering stays sharp.
        GetD3DEngine().SetTextureFilter(platform::TextureFilter::Point);
        banner_.Draw();
        // The filter is engine state, not the banner's own, so it is set back before anything else
        // is drawn.
        GetD3DEngine().SetTextureFilter(platform::TextureFilter::Linear);
        if (IsMouseOverBanner())
            SetHandCursor();
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const float screenWidth = static_cast<float>(ScreenSize().width);
    text.DrawText(LibTextRenderer::AlignRight, std::string(kGameVersionText), 0.0f, 3.0f,
                  0xFFFFFFFF, screenWidth - 10.0f);
    text.Flush();
    bottomStrip_.Draw();
    DrawButtons();
    DrawWindowsAndTransition();
}

void GUI_MainMenu::OnKey(int keyCode)
{
    // A focused text field gets each key first, Escape included; Escape then still acts on the
    // menu below.
    if (keyboardFocus)
        keyboardFocus->OnKey(keyCode);
    if (keyCode != keycode::Escape)
        return;
    // Escape closes one dialog at a time, and the question about quitting comes only when there
    // was none to close.
    if (!GetWindowManager().CloseTopDialog())
        OnMainMenuQuit(0);
}

void GUI_MainMenu::Update()
{
    GetWindowManager().UpdateWindows();
    GUIButtonList::Update();
}

bool GUI_MainMenu::IsMouseOverBanner()
{
    // The flag is tested first: an unshown banner has no texture or size set up.
    return bannerShown_ && banner_.IsInside(GetInput().MouseX(), GetInput().MouseY());
}

void GUI_MainMenu::LeftClick()
{
    // A click taken by a window stops here, so a dialog lying over the menu does not also press
    // what is beneath it.
    if (GetWindowManager().OnLeftClick())
        return;
    if (IsMouseOverBanner())
    {
        // The address is worked out at the click, not when the banner is set up, so it uses the
        // server address known at that moment.
        const std::string page = SisterGamePage();
        if (page.empty())
            GetDebugLog().WriteLine("No page for the banner: " + std::string(kSisterGamePageKey) +
                                    " in " + kStorePagesFile);
        else
            OpenWebLink(page);
    }
    ClickButtons();
}

void GUI_MainMenu::WheelUp()
{
    ForwardWheelUpToWindows();
}

void GUI_MainMenu::WheelDown()
{
    ForwardWheelDownToWindows();
}

// The first call builds the menu, which opens windows and starts music, so the window manager, the
// strings and the sound must be ready by then.
GUI_MainMenu& GetMainMenu()
{
    static GUI_MainMenu mode;
    return mode;
}
