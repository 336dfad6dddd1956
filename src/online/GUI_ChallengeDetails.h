#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"
#include "online/SIM_ChallengeRecord.h"

class GUI_ButtonText;
class GUI_ChallengeDetailsData;
class GUI_ChallengeDetailsHistory;
class GUI_ChallengeThumbnail;
class GUI_RetaliationsList;

// One challenge of the list and the way from it to a battle: its data, thumbnail, history
// and retaliations, ACCEPT (a check on a worker behind the wait box, then the download when
// needed, the content-pack test and the deployment screen) and, for the player's own
// challenges, DELETE.
//
// The dialog keeps a copy of its challenge, so it never depends on the shared challenge
// list, which a refresh, a delete or a second table may change. It is never deleted from
// inside its own callbacks: closing, deleting and opening another challenge's details hide
// it and queue it for deletion at the end of the frame's window update, and accepting asks
// the list screen to switch modes after that update.
class GUI_ChallengeDetails : public GUI_Dialog, public GUI_OneOpen<GUI_ChallengeDetails>
{
public:
    explicit GUI_ChallengeDetails(const SIM_ChallengeRecord& challenge);
    ~GUI_ChallengeDetails() override;

    void Draw() override;
    void Update() override;

    // ACCEPT: starts the check unless one runs. False (with a message, the wait box gone)
    // when the worker could not start.
    bool StartCheck();
    bool CheckDone() const { return checkDone_.load(std::memory_order_acquire); }
    // What Update does with a finished check: joins the worker and accepts or says no.
    void FinishCheck();
    // Downloads when needed, tests the content packs and hands the challenge to the
    // deployment screen; false (with a message or the content offer) when it cannot.
    bool AcceptChallenge();
    // DELETE: the server's refusal shows a message and the dialog stays.
    void OnDelete();
    // Hides the dialog and queues its deletion.
    void Close();

    SIM_ChallengeRecord record;
    bool checkResult = false;
    bool local = false;
    GUI_ButtonText* acceptButton = nullptr;
    GUI_ButtonText* deleteButton = nullptr;
    GUI_RetaliationsList* retaliations = nullptr;
    GUI_ChallengeDetailsData* data = nullptr;
    GUI_ChallengeThumbnail* thumbnail = nullptr;
    GUI_ChallengeDetailsHistory* history = nullptr;

private:
    std::thread worker_;
    std::atomic<bool> checkDone_{false};
};

// Copies the record, queues the open details (if any) for deletion and opens new ones.
GUI_ChallengeDetails* OpenChallengeDetails(const SIM_ChallengeRecord& challenge);
