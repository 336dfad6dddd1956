#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"
#include "online/StatusColours.h"

class GUI_ButtonText;
class GUI_CheckButton;
class GUI_TextEditWindow;
class SIM_ChallengeBattle;

// The modal dialog that posts the deployed fleet as an online challenge, to one captain or
// to everybody, with a taunt; or, opened from a challenge's post-mortem, posts a retaliation
// to that challenge's author. Submitting writes the challenge file, registers the challenge,
// uploads the file and then a 256 x 256 picture of the deployment. Every request runs on the
// main thread and blocks the frame until it is answered.
class GUI_NewChallengeEntry : public GUI_Dialog, public GUI_OneOpen<GUI_NewChallengeEntry>
{
public:
    static constexpr std::uint32_t kMaxEnemyLength = 999;
    static constexpr std::uint32_t kMaxTauntLength = 256;
    static constexpr int kWidth = 600;
    static constexpr int kThumbnailSide = 256;
    static constexpr std::uint32_t kWaitingColour = 0xFF808080u;
    static constexpr std::uint32_t kPostedColour = 0xFF0BDC0Bu;
    static constexpr std::uint32_t kUploadFailedColour = 0xFFDC0B01u;
    static constexpr std::uint32_t kRefusedColour = kAnswerRefusedColour;

    explicit GUI_NewChallengeEntry(bool retaliation);

    void Draw() override;

    // Fills enemy and taunt from the challenge just fought; the retaliation is posted on
    // its scenario.
    void SetRetaliationTarget(std::shared_ptr<const SIM_ChallengeBattle> fought);
    void Submit();
    void OnAllToggled();
    // Draws the deployment into the offscreen targets, saves the 256 x 256 picture as our
    // own thumbnail of the id and uploads it. False when no picture could be written.
    bool PostThumbnail(const std::string& challengeId);
    // Whether the submit button may be pressed now.
    bool CanSubmit() const;

    // 260 for at most one installed pack, else 233 + 35 per pack.
    static int DialogHeight(int installedPacks);
    // The taunt the local list format can carry: no double quote, no line break.
    static bool IsTauntAcceptable(const std::string& taunt);
    // Below the user folder: "web/challengedata/chalthumb_<id>.jpg".
    static std::string OwnThumbnailName(const std::string& id);
    // The challenge just fought that a retaliation answers, null for a new challenge.
    const SIM_ChallengeBattle* RetaliationTarget() const { return fought_.get(); }

    GUI_ButtonText* submitButton = nullptr;
    std::string tauntLabel;
    std::string enemyLabel;
    GUI_TextEditWindow* enemyEntry = nullptr;
    GUI_TextEditWindow* tauntEntry = nullptr;
    GUIRect statusRect;
    std::string statusText;
    std::uint32_t statusColour = kWaitingColour;
    GUI_CheckButton* allBox = nullptr;
    bool sendToAll = false;
    std::vector<GUI_CheckButton*> packBoxes;
    // The pack each box stands for, in the same order.
    std::vector<std::string> packNames;
    bool retaliation = false;
    bool posted = false;

private:
    void SetStatus(const std::string& text, std::uint32_t colour);
    void Layout();

    std::shared_ptr<const SIM_ChallengeBattle> fought_;
};

// Deletes the open entry dialog and opens one for a new challenge (the deployment's POST).
GUI_NewChallengeEntry* OpenNewChallengeWindow();
// Deletes the open entry dialog and opens a retaliation to the challenge just fought.
GUI_NewChallengeEntry* OpenRetaliationWindow(std::shared_ptr<const SIM_ChallengeBattle> fought);
