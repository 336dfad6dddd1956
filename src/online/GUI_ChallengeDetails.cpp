/*
 * Shows one challenge and carries the player from it to the deployment screen. StartCheck puts up
 * the wait box and asks the server on a worker thread; Update notices the finished flag, and
 * FinishCheck joins the worker before AcceptChallenge fetches, tests and loads the challenge file.
 * The worker writes checkResult first and the flag second, so the result may be read only once
 * CheckDone is true. Closing merely hides and queues the dialog, and the destructor waits for a
 * worker that is still running.
 */
#include "online/GUI_ChallengeDetails.h"

#include <filesystem>
#include <system_error>

#include "battle/SIM_ChallengeBattle.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "online/GUI_ChallengeDetailsData.h"
#include "online/GUI_ChallengeDetailsHistory.h"
#include "online/GUI_ChallengeList.h"
#include "online/GUI_ChallengeListClientWindow.h"
#include "online/GUI_ChallengeListWindow.h"
#include "online/GUI_ChallengeThumbnail.h"
#include "online/GUI_ChallengeUpsell.h"
#include "online/GUI_RetaliationsList.h"
#include "online/SIM_ChallengeDatabase.h"
#include "online/SIM_ChallengeFile.h"
#include "online/SIM_Server.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
constexpr const char* kTitleKey = "CHALLENGE_DETAILS_TITLE";

void SayNo(const char* textKey)
{
    ShowMessage(GetString(textKey), kTitleKey);
}
} // namespace

GUI_ChallengeDetails::GUI_ChallengeDetails(const SIM_ChallengeRecord& challenge)
    : GUI_Dialog(true), record(challenge)
{
    sideBorder = 12.0f;
    SetRect(0, 0, 1024, 684);
    CentreOnScreen();
    UpdateClientRect();
    SetTitleText(GetString(kTitleKey) + " (" + record.id + ")");
    SIM_Server& server = GetServer();
    // K is a copy, so the size, the centring and UpdateClientRect have to come before it; the
    // child panels are placed from it.
    const GUIRect K = clientRect;

    data = MakeChildWindow<GUI_ChallengeDetailsData>();
    data->SetRect(static_cast<float>(K.left), static_cast<float>(K.top),
                  static_cast<float>(K.left + 350), static_cast<float>(K.top + 300));
    data->Fill(record);
    // The data panel anchors the others: the retaliations start 5 below it, the thumbnail is 266
    // wide and starts 10 to its right, and the history takes the width that remains.
    const GUIRect D = data->rect;

    retaliations = MakeChildWindow<GUI_RetaliationsList>();
    retaliations->SetRect(static_cast<float>(K.left), static_cast<float>(D.bottom + 5),
                          static_cast<float>(K.right), static_cast<float>(K.bottom));
    retaliations->Fill(record);

    thumbnail = MakeChildWindow<GUI_ChallengeThumbnail>();
    thumbnail->SetRect(static_cast<float>(D.right + 10), static_cast<float>(K.top),
                       static_cast<float>(D.right + 276), static_cast<float>(D.bottom));
    thumbnail->Load(record.id, server);

    history = MakeChildWindow<GUI_ChallengeDetailsHistory>();
    history->SetRect(static_cast<float>(thumbnail->rect.right + 10), static_cast<float>(K.top),
                     static_cast<float>(K.right), static_cast<float>(D.bottom));

    const GUIRect R = retaliations->rect;
    // Only the dialog on show answers its buttons.
    acceptButton = MakeButton<GUI_ButtonText>(
        [this](intptr_t)
        {
            if (Live() == this)
                StartCheck();
        },
        "CHALLENGE_BUTTON_ACCEPT", 0);
    acceptButton->SetTooltip(GetString("TOOLTIP_CHALLENGE_ACCEPT"), GUI_Tooltip::kButtonDelay);
    // Decides both the button's text and whether AcceptChallenge starts with a download.
    local = record.HasLocalFile(server.GetChallengeFilePath(record.id));
    acceptButton->SetText(local ? "CHALLENGE_BUTTON_FIGHT" : "CHALLENGE_BUTTON_DOWNLOAD");
    acceptButton->SetRect(static_cast<float>(rect.right - 400), static_cast<float>(R.top + 8),
                          static_cast<float>(rect.right - 210), static_cast<float>(R.top + 28));
    acceptButton->SetName("CHALLENGE_DETAILS_FIGHT");

    const std::string userName = server.ReadUserName();
    // Anyone other than the sender or the recipient gets no button, and deleteButton stays null.
    if (userName == record.recipient || userName == record.sender)
    {
        deleteButton = MakeButton<GUI_ButtonText>(
            [this](intptr_t)
            {
                if (Live() == this)
                    OnDelete();
            },
            "CHALLENGE_BUTTON_DELETE", 0);
        deleteButton->SetTooltip(GetString("TOOLTIP_CHALLENGE_DELETE"), GUI_Tooltip::kButtonDelay);
        deleteButton->SetRect(static_cast<float>(rect.right - 200), static_cast<float>(R.top + 8),
                              static_cast<float>(rect.right - 10), static_cast<float>(R.top + 28));
    }
    drawButtons = false;
    // The history download is the last request: the thumbnail's went first, on this thread.
    history->Start(record.id, server);
    GetTutorial().LaunchTutorial("CHALLENGE_DETAILS");
}

GUI_ChallengeDetails::~GUI_ChallengeDetails()
{
    // The worker writes to members of this object, and destroying a joinable std::thread ends the
    // program, so the join comes first. It blocks until the server check returns. A joinable
    // worker also means FinishCheck has not run, so the wait box is taken down here.
    if (worker_.joinable())
    {
        worker_.join();
        HidePleaseWait();
    }
    Forget();
}

bool GUI_ChallengeDetails::StartCheck()
{
    // Joinable means a check is running or its result has not been collected yet. A second press
    // then changes nothing and still counts as started; assigning a new thread over a joinable one
    // would end the program.
    if (worker_.joinable())
        return true;
    // Cleared before the thread exists, since clearing it afterwards could wipe out the worker's
    // own signal.
    checkDone_.store(false, std::memory_order_release);
    ShowPleaseWait();
    try
    {
        // The id is copied into the lambda, so the worker does not read record while the window
        // thread uses it.
        worker_ = std::thread(
            [this, id = record.id]
            {
                // A server out of reach lets the challenge be fought.
                checkResult = GetServer().CheckChallenge(id);
                // This release store pairs with the acquire load in CheckDone: a thread that sees
                // true also sees the checkResult written before it.
                checkDone_.store(true, std::memory_order_release);
            });
    }
    catch (const std::system_error&)
    {
        // The assignment never happened, so worker_ is still not joinable and the player can press
        // the button again.
        VLT_WARNING("Thread creation b0rked");
        HidePleaseWait();
        SayNo("CHALLENGE_DETAILS_WORKER_FAILED");
        return false;
    }
    return true;
}

void GUI_ChallengeDetails::FinishCheck()
{
    if (!CheckDone())
        return;
    // The flag is the worker's last act, so this join hardly waits. It also leaves worker_ ready
    // for another StartCheck.
    if (worker_.joinable())
        worker_.join();
    // Without this reset the next Update would finish the same check a second time.
    checkDone_.store(false, std::memory_order_release);
    HidePleaseWait();
    if (checkResult)
        AcceptChallenge();
    else
        ShowMessage(GetString("CHALLENGE_CHECK_FAIL_TEXT"), "CHALLENGE_CHECK_FAIL_TITLE");
}

// Runs through a row of gates: a valid id, a file on disk, the content it needs, and a successful
// load. The first one that fails returns false with the dialog still open, so the player can try
// again.
bool GUI_ChallengeDetails::AcceptChallenge()
{
    const std::string id = record.id;
    if (!SIM_Server::IsValidId(id))
    {
        GetDebugLog().WriteLine("Challenge not accepted: its id is empty or not a number");
        SayNo("CHALLENGE_ACCEPT_BAD_ID");
        return false;
    }
    SIM_Server& server = GetServer();
    std::error_code ec;
    // The file may have gone since the constructor looked, so the disk is asked again even when
    // local is true. The error_code overload returns false instead of throwing, and a failed look
    // then leads to a download.
    if (!local || !std::filesystem::is_regular_file(server.GetChallengeFilePath(id), ec))
    {
        if (!server.DownloadChallengeFile(id))
        {
            GetDebugLog().WriteLine("Failed to download Challenge File " + id);
            SayNo("CHALLENGE_ACCEPT_DOWNLOAD_FAILED");
            return false;
        }
        local = true;
        acceptButton->SetText("CHALLENGE_BUTTON_FIGHT");
    }
    SIM_ChallengeFile& file = GetChallengeFile();
    if (!file.HasAllContent(id))
    {
        const std::string missing = file.FindMissingContent(id);
        if (missing.empty())
            SayNo("CHALLENGE_ACCEPT_REJECTED"); // the file itself would not read
        else
            OpenChallengeUpsell(missing);
        return false;
    }
    std::unique_ptr<SIM_ChallengeBattle> accepted = file.LoadChallenge(id);
    if (accepted == nullptr)
    {
        SayNo("CHALLENGE_ACCEPT_REJECTED");
        return false;
    }
    GUI_DeploymentGUI& deployment = GetDeploymentGUI();
    // Ownership of the loaded battle passes on here, and the return mode is set before the switch
    // is requested, so the deployment screen has both by the time it opens.
    deployment.SetChallenge(std::move(accepted));
    deployment.SetReturnMode(MODE_CHALLENGELIST);
    // This runs inside the window update: the list screen switches once it is over.
    GetChallengeList().DeferModeSwitch(MODE_DEPLOYMENT);
    return true;
}

void GUI_ChallengeDetails::OnDelete()
{
    if (deleteButton == nullptr)
        return;
    SIM_Server& server = GetServer();
    // Clears any message left by an earlier request, so that the text logged after a refusal
    // belongs to this one.
    server.ClearServerMessage();
    if (!GetChallengeDatabase().DeleteChallenge(record.id))
    {
        const std::string said = server.GetServerMessage();
        GetDebugLog().WriteLine("Challenge " + record.id + " not deleted" +
                                (said.empty() ? std::string() : ": " + said));
        SayNo("CHALLENGE_DELETE_FAILED");
        return;
    }
    // The list window may be closed or have no table, in which case there are no rows to rebuild.
    if (GUI_ChallengeListWindow* list = GUI_ChallengeListWindow::Live();
        list != nullptr && list->table != nullptr)
    {
        // The rebuilt rows keep the order the player chose.
        list->table->Rebuild(false);
    }
    Close();
}

void GUI_ChallengeDetails::Close()
{
    // Being hidden also stops Update from acting on a check. A worker still running is left alone
    // here and joined by the destructor.
    visible = false;
    Forget();
    GetWindowManager().QueueDelete(this);
}

void GUI_ChallengeDetails::Update()
{
    GUI_WindowBase::Update();
    // A check that ends after Close is dropped, so a hidden dialog never sends the player to the
    // deployment screen.
    if (visible && CheckDone())
        FinishCheck();
}

void GUI_ChallengeDetails::Draw()
{
    // The worker can finish between Update and this draw. The box then goes at once, while the
    // result waits for FinishCheck in the next Update.
    if (CheckDone() && GUI_PleaseWait::Current() != nullptr)
        HidePleaseWait();
    GUI_Dialog::Draw();
    DrawChildWindows();
    // Drawn after the child windows because the buttons lie over the top of the retaliations
    // panel.
    DrawButtons();
    GetTextRenderer().Flush();
}

GUI_ChallengeDetails* OpenChallengeDetails(const SIM_ChallengeRecord& challenge)
{
    // The record may belong to the open dialog (a row of its retaliations): copy it first.
    const SIM_ChallengeRecord copy = challenge;
    // Closing comes before Open so that the old dialog has already called Forget when the new one
    // is constructed.
    if (GUI_ChallengeDetails::Live() != nullptr)
        GUI_ChallengeDetails::Live()->Close();
    return GetWindowManager().Open<GUI_ChallengeDetails>(copy);
}
