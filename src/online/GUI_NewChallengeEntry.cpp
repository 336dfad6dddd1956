/*
 * Lets the player post the deployed fleet as a challenge, to one named player, to everyone, or in
 * answer to a challenge just fought. Submit checks the taunt and fleet, writes the challenge file,
 * registers the challenge with the server to get an id, uploads the file under that id and finally
 * renders and uploads a picture of the deployment map. Failures before registration end the
 * attempt and leave the dialog open for another; once the challenge is registered, posted blocks a
 * second one. The shared members are re-read by Draw, which lays the dialog out again each frame.
 */
#include "online/GUI_NewChallengeEntry.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/APP_ContentPackage.h"
#include "battle/SIM_ChallengeBattle.h"
#include "battle/SIM_DeployedFleet.h"
#include "battleui/GUI_PostMortem.h"
#include "data/SIM_Scenario.h"
#include "engine/BaseSprite.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GVertexBuffer.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DeploymentMap.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "online/SIM_ChallengeFile.h"
#include "online/SIM_Server.h"
#include "platform/GfxDevice.h"

namespace fs = std::filesystem;

namespace
{
constexpr const char* kBasePack = "vlt_base";
constexpr float kBottomBorder = 45.0f;
constexpr int kPackRowHeight = 35;
constexpr std::uint32_t kShadeColour = 0xC8000000u;

// A plain callback without a pointer to its dialog, so it finds the open one through Live and does
// nothing when there is none.
void OnSubmit(intptr_t)
{
    if (GUI_NewChallengeEntry::Live() != nullptr)
        GUI_NewChallengeEntry::Live()->Submit();
}

void OnAll(intptr_t)
{
    if (GUI_NewChallengeEntry::Live() != nullptr)
        GUI_NewChallengeEntry::Live()->OnAllToggled();
}

// Nothing to do on a click: Submit reads the ticks when the challenge is posted.
void OnPackBox(intptr_t) {}

platform::GfxDevice* Device()
{
    return GetD3DEngine().Device();
}

// A failure is logged and not reported to the caller, which carries on drawing. A null target is
// passed on to the device as it stands.
void SetTarget(platform::GfxTexture* target)
{
    if (platform::GfxDevice* device = Device())
    {
        if (const platform::GfxResult result = device->SetRenderTarget(target);
            result != platform::GfxResult::Ok)
        {
            GetD3DEngine().LogError("Failed to set render target", result);
        }
    }
}

void ClearTarget()
{
    if (platform::GfxDevice* device = Device())
    {
        if (const platform::GfxResult result = device->Clear(0xFF000000u);
            result != platform::GfxResult::Ok)
        {
            GetD3DEngine().LogError("ClearScreen()", result);
        }
    }
}

// Blanks at either end of a taunt only push the list's text out of line.
std::string WithoutOuterBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The pack's display name: its text key when the table has one, else the name itself.
std::string PackCaption(const std::string& uiName)
{
    return GetString(uiName);
}
} // namespace

// The count includes the base pack, which gets no row. Three packs give 233 + 105 = 338: two rows
// run from 210 to 280 and leave 58 below them, enough for the 45 unit bottom border. A change to
// the row height or to the 210 in the constructor must keep this sum in step.
int GUI_NewChallengeEntry::DialogHeight(int installedPacks)
{
    return installedPacks <= 1 ? 260 : 233 + kPackRowHeight * installedPacks;
}

// Refuses double quotes and line breaks. An empty taunt passes.
bool GUI_NewChallengeEntry::IsTauntAcceptable(const std::string& taunt)
{
    return taunt.find_first_of("\"\r\n") == std::string::npos;
}

// The id goes into the path as it stands, so it has to be checked first, as PostThumbnail does. An
// id of 42 gives web/challengedata/chalthumb_42.jpg.
std::string GUI_NewChallengeEntry::OwnThumbnailName(const std::string& id)
{
    return "web/challengedata/chalthumb_" + id + ".jpg";
}

// A retaliation gets no box for sending to all, so allBox stays null and Layout has to test it.
// The dialog's height depends on the number of packs and must be set before the centring and the
// client area that the rows are placed by.
GUI_NewChallengeEntry::GUI_NewChallengeEntry(bool isRetaliation)
    : GUI_Dialog(true), retaliation(isRetaliation)
{
    const auto& packs = GetContentPackages().Packages();
    const int packCount = static_cast<int>(packs.size());
    SetSize(static_cast<float>(kWidth), static_cast<float>(DialogHeight(packCount)));
    CentreOnScreen();
    bottomBorder = kBottomBorder;
    // Ours are drawn above the frame box.
    drawButtons = false;
    UpdateClientRect();
    AddToWindowManager();
    SetTitle(retaliation ? "RETALIATE_TITLE" : "CHALLENGE_NEW");
    tauntLabel = GetString("CHALLENGE_TAUNT");
    enemyLabel = GetString("CHALLENGE_ENEMY");
    statusText = GetString("CHALLENGE_STATUS_WAITING");
    submitButton = MakeButton<GUI_ButtonText>(OnSubmit, "CHALLENGE_SUBMIT", 0);
    enemyEntry = MakeChildWindow<GUI_TextEditWindow>("", kMaxEnemyLength);
    tauntEntry =
        MakeChildWindow<GUI_TextEditWindow>(GetString("CHALLENGE_DEFAULT_TAUNT"), kMaxTauntLength);
    MakeModal();
    if (!retaliation)
    {
        allBox = MakeButton<GUI_CheckButton>(OnAll, "CHALLENGE_ALL", 0);
    }
    if (packCount > 1)
    {
        float y = static_cast<float>(rect.top + 210);
        for (const auto& pack : packs)
        {
            // The base pack can't be left out of a challenge, so no box is offered for it.
            if (pack.name == kBasePack)
                continue;
            GUI_CheckButton* box = MakeButton<GUI_CheckButton>(OnPackBox, "", 0);
            box->label = PackCaption(pack.uiName.empty() ? pack.name : pack.uiName);
            box->ticked = true;
            box->SetTooltip(GetString("CHALLENGE_SUBMIT_PACKAGE_TOOLTIP"),
                            GUI_Tooltip::kButtonDelay);
            box->SetRect(static_cast<float>(rect.left + 20), y,
                         static_cast<float>(clientRect.left + 560), y + kPackRowHeight);
            // The two lists share their index: Submit reads the tick from one and the pack's name
            // from the other, so they must grow together.
            packBoxes.push_back(box);
            packNames.push_back(pack.name);
            y += kPackRowHeight;
        }
    }
    Layout();
}

// Must follow the constructor, as it overwrites the default texts in both fields. The dialog
// shares ownership of the battle, which keeps the scenario and record that Submit reads alive
// while the window is open.
void GUI_NewChallengeEntry::SetRetaliationTarget(std::shared_ptr<const SIM_ChallengeBattle> fought)
{
    VLT_ASSERT(fought != nullptr && !fought->GetRecord().id.empty());
    if (fought == nullptr)
        return;
    fought_ = std::move(fought);
    const SIM_ChallengeBattle::Record& challenge = fought_->GetRecord();
    enemyEntry->SetText(challenge.sender);
    std::string taunt = GetString("RETALIATE_DEFAULT_TAUNT");
    ReplaceTextToken("<CHALLENGEID>", challenge.id, taunt);
    // Cut after the id is put in, because the replacement can make the text longer than the
    // field's limit.
    if (taunt.size() > kMaxTauntLength)
        taunt.resize(kMaxTauntLength);
    tauntEntry->SetText(taunt);
}

// Ready when nothing has been posted yet and there is a recipient. Draw uses it to enable the
// button, and Submit tests it again.
bool GUI_NewChallengeEntry::CanSubmit() const
{
    return !posted && (sendToAll || !enemyEntry->GetText().empty());
}

// sendToAll holds the choice; Layout copies it to the box's tick and hides the name field to
// match.
void GUI_NewChallengeEntry::OnAllToggled()
{
    sendToAll = !sendToAll;
}

void GUI_NewChallengeEntry::SetStatus(const std::string& text, std::uint32_t colour)
{
    statusText = text;
    statusColour = colour;
}

void GUI_NewChallengeEntry::Submit()
{
    // The steps run from cheap local checks to requests that can't be taken back, so their order
    // matters.
    if (!CanSubmit())
        return;
    const std::string taunt = WithoutOuterBlanks(tauntEntry->GetText());
    if (!IsTauntAcceptable(taunt))
    {
        SetStatus(GetString("CHALLENGE_STATUS_BAD_TAUNT"), kRefusedColour);
        return;
    }
    GUI_DeploymentGUI& deployment = GetDeploymentGUI();
    // A retaliation is posted on the field of the challenge it answers.
    const SIM_Scenario* scenario =
        fought_ != nullptr ? &fought_->Scenario() : deployment.GetScenario();
    // The fleet is read now rather than when the dialog opened, so the challenge holds the
    // deployment as it stands at this moment.
    const SIM_DeployedFleet* fleet = deployment.PlayerFleet();
    if (scenario == nullptr || fleet == nullptr || fleet->Ships().empty())
    {
        SetStatus(GetString("CHALLENGE_STATUS_NO_FLEET"), kRefusedColour);
        return;
    }
    SIM_ChallengeFile& file = GetChallengeFile();
    // The challenge file object is shared between dialogs, so packs left out of an earlier
    // challenge would otherwise stay left out of this one.
    file.ClearExcludedContent();
    for (std::size_t i = 0; i < packBoxes.size(); ++i)
    {
        if (!packBoxes[i]->ticked && packNames[i] != kBasePack)
            file.ExcludeContent(packNames[i]);
    }
    // The word "all" in place of a name addresses the challenge to everyone.
    const std::string recipient = sendToAll ? std::string("all") : enemyEntry->GetText();
    // Empty for a new challenge; a retaliation names the challenge it answers.
    const std::string parent =
        retaliation && fought_ != nullptr ? fought_->GetRecord().id : std::string();
    SIM_Server& server = GetServer();
    const std::string sender = server.ReadUserName();
    // Written before the server hears of the challenge, so a failed write leaves no entry there
    // without a file.
    if (!file.WriteChallengeFile(recipient, taunt, sender, *scenario, *fleet))
    {
        SetStatus(GetString("CHALLENGE_STATUS_FAILED_WRITE"), kRefusedColour);
        return;
    }
    // A refusal must show this answer's words, never an earlier request's.
    server.ClearServerMessage();
    if (!server.AddChallenge(recipient, taunt, scenario->name, parent))
    {
        const std::string message = server.GetServerMessage();
        SetStatus(message.empty() ? GetString("CHALLENGE_STATUS_NOSERVER")
                                  : SIM_Server::CleanText(message),
                  kRefusedColour);
        return;
    }
    // The upload needs the id that the server gave in answer to AddChallenge, so the two requests
    // can't be swapped.
    const std::string id = server.GetLastChallengeId();
    bool tooLarge = false;
    // A failed upload changes the status but doesn't return: the challenge is already registered,
    // so the rest runs and posted is still set.
    if (server.PostChallenge(file.GetLastWrittenPath(), id, &tooLarge))
        SetStatus(GetString("CHALLENGE_STATUS_POSTED"), kPostedColour);
    else
        SetStatus(
            GetString(tooLarge ? "CHALLENGE_STATUS_TOO_LARGE" : "CHALLENGE_STATUS_FAILED_UPLOAD"),
            kUploadFailedColour);
    if (retaliation)
    {
        // The result screen may have gone by now, so it is marked only if it is still open.
        if (GUI_PostMortem* postMortem = GUI_PostMortem::Live())
            postMortem->retaliated = true;
    }
    PostThumbnail(id);
    posted = true;
}

// Draws the map into one offscreen texture, scales it into a second and saves that as the picture.
// Returns true once the picture is stored on disk, even if its upload fails. Submit ignores the
// result, so a missing picture doesn't undo a posted challenge.
bool GUI_NewChallengeEntry::PostThumbnail(const std::string& challengeId)
{
    SIM_Server& server = GetServer();
    if (!SIM_Server::IsValidId(challengeId))
    {
        GetDebugLog().WriteLine("No thumbnail for a challenge without a usable id");
        return false;
    }
    const std::string path = server.UserFileToWrite(OwnThumbnailName(challengeId));
    if (path.empty())
        return false;
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice* device = Device();
    platform::GfxTexture* first = engine.GetTexture("rt_offscreen1");
    platform::GfxTexture* second = engine.GetTexture("rt_offscreen2");
    // Tested before any render state changes, so this return has nothing to restore.
    if (device == nullptr || first == nullptr || second == nullptr)
    {
        GetDebugLog().LogError("Failed to set render target");
        return false;
    }
    platform::GfxTexture* saved = device->GetRenderTarget();
    // Vertices already queued belong to the current target and would land in the picture if they
    // were drawn after the switch.
    GlobalVertexBuffer().Flush();
    SetTarget(first);
    ClearTarget();
    // Begins a scene only when none is open, and later ends only the one begun here, so a caller's
    // open scene is left running.
    const bool began = !engine.SceneOpen();
    if (began)
        engine.BeginScene();
    GUI_DeploymentMap& map = GetDeploymentMap();
    map.Draw();
    GUI_DeploymentIcon::DrawAll();
    // The queued map and icons must reach the first texture before the target changes to the
    // second, which then uses the first as its source.
    GlobalVertexBuffer().Flush();
    SetTarget(second);
    ClearTarget();
    // The map's share of the screen-sized target, scaled onto a fixed square.
    const float targetWidth = static_cast<float>(first->Width());
    const float targetHeight = static_cast<float>(first->Height());
    BaseSprite quad;
    quad.width = static_cast<float>(kThumbnailSide);
    quad.height = static_cast<float>(kThumbnailSide);
    quad.SetColor(255, 255, 255, 255);
    if (targetWidth > 0.0f && targetHeight > 0.0f)
    {
        // Turns the map's screen rectangle into fractions of the texture. On a target 1000 wide, a
        // map from 200 to 800 gives 0.2 to 0.8, so the rest of the screen stays out of the
        // picture.
        quad.SetTextureCoords(static_cast<float>(map.rect.left) / targetWidth,
                              static_cast<float>(map.rect.top) / targetHeight,
                              static_cast<float>(map.rect.right) / targetWidth,
                              static_cast<float>(map.rect.bottom) / targetHeight);
    }
    // The position is the quad's centre, so half a side each way covers the square from 0 to
    // kThumbnailSide.
    quad.SetPosition(kThumbnailSide / 2.0f, kThumbnailSide / 2.0f);
    engine.SetTexture(first);
    quad.Draw();
    GlobalVertexBuffer().Flush();
    engine.SetTexture(nullptr);
    if (began)
        engine.EndScene();

    // Written beside its final name and renamed, so a reader never sees half a picture.
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temporary = path + ".part";
    // A leftover from an earlier attempt would pass the file check below even if nothing were
    // saved this time.
    fs::remove(temporary, ec);
    engine.SaveOffscreenImage(temporary, GRect{0, 0, kThumbnailSide, kThumbnailSide});
    // Restored before the file checks, so the failure returns below leave the target as it was
    // found. Its contents are cleared to black, so what it showed has to be drawn again.
    SetTarget(saved);
    ClearTarget();
    if (!fs::is_regular_file(temporary, ec))
    {
        GetDebugLog().LogError("Failed to save the challenge thumbnail");
        return false;
    }
    fs::rename(temporary, path, ec);
    // The message is logged before ec is reused by the removal, which overwrites it.
    if (ec)
    {
        GetDebugLog().LogError("Failed to save the challenge thumbnail: " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    bool tooLarge = false;
    // A failed upload is only logged; the local picture is kept.
    if (!server.PostThumbnail(path, challengeId, &tooLarge))
        GetDebugLog().WriteLine(tooLarge ? "The challenge thumbnail is too large to upload"
                                         : "The challenge thumbnail could not be uploaded");
    return true;
}

// Runs from the constructor and again in each Draw, so positions set elsewhere don't last. The
// status box hangs from the taunt field and the box for all from the name field, so those two
// fields come first.
void GUI_NewChallengeEntry::Layout()
{
    const float l = static_cast<float>(clientRect.left);
    const float t = static_cast<float>(clientRect.top);
    enemyEntry->SetRect(l + 100.0f, t + 12.0f, l + 400.0f, t + 32.0f);
    tauntEntry->SetRect(l + 100.0f, t + 46.0f, l + 560.0f, t + 126.0f);
    statusRect = {clientRect.left + 100, tauntEntry->rect.bottom + 10, clientRect.left + 560,
                  tauntEntry->rect.bottom + 30};
    if (allBox != nullptr)
    {
        allBox->SetRect(static_cast<float>(enemyEntry->rect.right),
                        static_cast<float>(enemyEntry->rect.top - 10),
                        static_cast<float>(clientRect.right - 5),
                        static_cast<float>(enemyEntry->rect.bottom + 10));
        allBox->ticked = sendToAll;
    }
    enemyEntry->visible = !sendToAll;
    submitButton->SetRect(static_cast<float>(rect.right - 200),
                          static_cast<float>(rect.bottom - 30), static_cast<float>(rect.right - 20),
                          static_cast<float>(rect.bottom - 10));
}

void GUI_NewChallengeEntry::Draw()
{
    // The state and layout are settled before anything is drawn, so a click on the box for all
    // shows in the button, tick and name field together.
    submitButton->enabled = CanSubmit();
    UpdateClientRect();
    Layout();
    D3DEngine& engine = GetD3DEngine();
    // Covers the whole screen first, which dims what lies behind the dialog but not the dialog
    // itself.
    engine.DrawFilledRect(kShadeColour, GRect{0, 0, ScreenSize().width, ScreenSize().height});
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const float l = static_cast<float>(clientRect.left);
    const float t = static_cast<float>(clientRect.top);
    if (!sendToAll)
        text.DrawText(LibTextRenderer::AlignLeft, enemyLabel, l + 10.0f, t + 10.0f, 0xFFFFFFFFu);
    text.DrawText(LibTextRenderer::AlignLeft, tauntLabel, l + 10.0f, t + 34.0f, 0xFFFFFFFFu);
    const GRect status{statusRect.left, statusRect.top, statusRect.right, statusRect.bottom};
    engine.DrawFilledRect(0xFF101010u, status);
    engine.DrawRect(0x80FFFFFFu, status);
    text.DrawText(LibTextRenderer::AlignLeft, statusText, static_cast<float>(statusRect.left + 10),
                  static_cast<float>(statusRect.top - 1), statusColour);
    // The base class was told not to draw the buttons, because the panel drawn after it would
    // cover them.
    DrawButtons();
    DrawChildWindows();
    text.Flush();
}

GUI_NewChallengeEntry* OpenNewChallengeWindow()
{
    return GUI_NewChallengeEntry::Reopen(false);
}

GUI_NewChallengeEntry* OpenRetaliationWindow(std::shared_ptr<const SIM_ChallengeBattle> fought)
{
    // The dialog is built first and given its battle second; until then it holds the texts of a
    // new challenge and no parent id.
    GUI_NewChallengeEntry* dialog = GUI_NewChallengeEntry::Reopen(true);
    dialog->SetRetaliationTarget(std::move(fought));
    return dialog;
}
