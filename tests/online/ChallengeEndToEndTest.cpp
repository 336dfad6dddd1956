// Fights an online challenge with the real game binary, headless, against the real server on a
// loopback port: a second captain posts a challenge to the player; the test drives the game
// through its event script (a named pipe) from the main menu to the challenge list, filters
// it, opens the challenge's details, accepts it, fights it to the end, answers it from the
// post-mortem with a retaliation whose taunt it types, and leaves the battle; then it asks the
// server whether the victory arrived and whether the second captain sees the retaliation,
// its file and its thumbnail. The screen is the offscreen display's
// 1024 x 768 desktop, so the buttons stand where their layouts put them at that size.
#include "ScriptedGameTest.h"
#include "ServerProcess.h"
#include "StarterDataSupport.h"
#include "TestSupport.h"

#include "battle/SIM_DeployedFleet.h"
#include "engine/SIM_Internet.h"
#include "online/SIM_ChallengeFile.h"
#include "online/SIM_ChallengeRecord.h"
#include "online/SIM_Server.h"
#include "platform/ImageFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>

namespace
{
using namespace std::chrono_literals;
using testsupport::ReadFile;
using testsupport::WriteFile;

constexpr const char* kScenario = "skirmish_convoy";

// Main menu: nine buttons of a 112.2 px slot from 22 px; CHALLENGES is the sixth.
constexpr int kMainMenuChallenges[] = {634, 746};
// Challenge list window (1024 x 684 from y 42): REFRESH, and the "Sent to me" and
// "Open to all" filters (their tick boxes).
constexpr int kListRefresh[] = {120, 691};
constexpr int kFilterToMe[] = {547, 666};
constexpr int kFilterToAll[] = {547, 698};
// The first row's Details button.
constexpr int kFirstRowDetails[] = {920, 128};
// Details dialog: ACCEPT beside the retaliations' title.
constexpr int kDetailsAccept[] = {719, 411};
// Deployment: FIGHT in the bottom right corner.
constexpr int kDeploymentFight[] = {930, 746};
constexpr int kLoadingScreenAnywhere[] = {512, 384};
// Post-mortem of an online challenge (500 x 320, centred): the quit button on the left, the
// retaliate button below the message box.
constexpr int kPostMortemQuit[] = {350, 510};
constexpr int kPostMortemRetaliate[] = {512, 477};
// Its message box to the author (client left + 10 .. right - 10, client top + 70 .. + 190):
// the text field and the Send button in the box's lower right corner.
constexpr int kPostMortemMessageField[] = {512, 400};
constexpr int kPostMortemMessageSend[] = {676, 445};
constexpr const char* kMessageToAuthor = "well fought, ann";
// Retaliation entry (600 x 260, centred): the taunt box's empty lower right corner, SUBMIT,
// and the close button.
constexpr int kEntryTaunt[] = {780, 418};
constexpr int kEntrySubmit[] = {700, 494};
constexpr int kEntryClose[] = {788, 274};
constexpr const char* kRetaliationTaunt = "rematch at dawn, ann";

constexpr int kKeyBackspace = 14;
constexpr int kKeyEnd = 207;
constexpr int kKeyFaster = 13;

class ChallengeEndToEndTest : public testsupport::ScriptedGameTest
{
protected:
    void TearDown() override
    {
        ScriptedGameTest::TearDown();
        ann_.reset();
        player_.reset();
        server_.reset();
        GetInternet().SetServer("http", SIM_Internet::kDefaultHost, 80);
    }

    // The server, the player's account (its name stored where the game looks) and a second
    // captain's challenge to the player: one raider on the convoy's field, with a thumbnail.
    std::string PostTheChallenge()
    {
        server_ = std::make_unique<testsupport::ServerProcess>(home_ / "serverdata");
        EXPECT_GT(server_->port(), 0);
        SIM_Internet& internet = GetInternet();
        EXPECT_TRUE(internet.SetServer("http", "127.0.0.1", server_->port()));
        internet.SetTimeouts(2000, 10000);
        internet.SetUserFolder(home_.str());

        std::filesystem::create_directories(UserRoot() + "/web/challenges");
        player_ = std::make_unique<SIM_Server>(internet, UserRoot());
        player_->WriteUserName("bea");
        EXPECT_TRUE(player_->ApplyUserName("bea"));

        const std::string annFolder = home_ / "ann";
        std::filesystem::create_directories(annFolder + "/web/challenges");
        std::filesystem::create_directories(annFolder + "/web/challengedata");
        ann_ = std::make_unique<SIM_Server>(internet, annFolder);
        ann_->WriteUserName("ann");
        EXPECT_TRUE(ann_->ApplyUserName("ann"));
        EXPECT_TRUE(ann_->AddChallenge("bea", "Come and try", kScenario, ""));
        const std::string id = ann_->GetLastChallengeId();

        std::string bytes;
        {
            testsupport::StarterData data(home_ / "scratch");
            SIM_Scenario* field = testsupport::StarterData::FindScenario(kScenario);
            EXPECT_NE(field, nullptr);
            if (field == nullptr)
                return id;
            SIM_DeployedFleet fleet;
            auto ship = std::make_unique<SIM_DeployedShip>();
            ship->name = "Picket";
            ship->design = "ai_fed_raider";
            ship->x = 200.0f;
            ship->y = field->mapsizey / 2.0f;
            ship->shipid = 1;
            fleet.AddShip(std::move(ship));
            SIM_ChallengeFile file(annFolder);
            EXPECT_TRUE(file.WriteChallengeFile("bea", "Come and try", "ann", *field, fleet));
            bytes = ReadFile(file.GetLastWrittenPath());
        }
        const std::string upload = annFolder + "/web/upload.vlt";
        WriteFile(upload, bytes);
        EXPECT_TRUE(ann_->PostChallenge(upload, id));
        const std::string picture = annFolder + "/web/thumb.jpg";
        std::vector<std::uint8_t> rgba(256 * 256 * 4, 0x60);
        EXPECT_TRUE(platform::SaveJpeg(picture, 256, 256, rgba));
        EXPECT_TRUE(ann_->PostThumbnail(picture, id));
        return id;
    }

    // The player's own fleet for the convoy's field: the sample fleet and a line cruiser.
    void SaveTheDeployment()
    {
        const std::string sample = ReadFile("data/sample deployment/deployed.txt");
        ASSERT_FALSE(sample.empty());
        const std::string cruiser = "[ship3]\nshipid = 4\nname = Vigilant\ndesign = ai_fed_line\n"
                                    "pos = 360,360\nquantity = 1\nangle = 90\n"
                                    "behaviour_0 = ATTACK_CRUISERS,-1,0.80,800.00\n"
                                    "behaviour_1 = ATTACK_FRIGATES,-1,0.60,500.00\n\n";
        WriteFile(UserRoot() + "/deployments/" + kScenario + "/deployed.txt", sample + cruiser);
    }

    bool Start()
    {
        return StartGame({"VELTRANE_SERVER=http://127.0.0.1:" + std::to_string(server_->port())});
    }

    // The road meets the tutorial's windows, which are closed as they come.
    void WhileWaiting() override { CloseNewTutorialSteps(); }

    // The challenge's history as the server tells it to its sender.
    std::string History(const std::string& id)
    {
        if (!ann_->GetChallengeHistory(id))
            return {};
        return ReadFile(ann_->GetChallengeHistoryPath());
    }

    // The challenges the server lists to the second captain that answer the given one.
    std::vector<SIM_ChallengeRecord> RetaliationsSeenByAnn(const std::string& id)
    {
        const std::string list = home_ / "ann/web/challenges/annslist.txt";
        std::filesystem::remove(list);
        std::vector<SIM_ChallengeRecord> found;
        if (!ann_->GetMyChallenges(0, list))
            return found;
        std::istringstream lines(ReadFile(list));
        for (std::string line; std::getline(lines, line);)
        {
            if (auto record = SIM_ChallengeRecord::Parse(line); record && record->parentId == id)
                found.push_back(*record);
        }
        return found;
    }

    std::unique_ptr<testsupport::ServerProcess> server_;
    std::unique_ptr<SIM_Server> player_;
    std::unique_ptr<SIM_Server> ann_;
};

// A 256 x 256 picture that shows something: not one flat colour.
void ExpectAThumbnail(const std::string& path)
{
    std::string error;
    const auto picture = platform::DecodeImageFile(path, error);
    ASSERT_TRUE(picture.has_value()) << path << ": " << error;
    EXPECT_EQ(picture->width, 256);
    EXPECT_EQ(picture->height, 256);
    ASSERT_FALSE(picture->levels.empty());
    const std::vector<std::uint8_t>& rgba = picture->levels[0];
    ASSERT_EQ(rgba.size(), 256u * 256u * 4u);
    const auto [darkest, brightest] = std::minmax_element(rgba.begin(), rgba.end());
    EXPECT_GT(*brightest - *darkest, 40) << path << " is one flat colour";
}

TEST_F(ChallengeEndToEndTest,
       AnAcceptedChallengeIsFoughtItsVictoryReachesTheServerAndItsAuthorSeesTheRetaliation)
{
#if defined(__SANITIZE_ADDRESS__)
    // The battle runs on the clock, and the software-drawn game under the sanitizers draws so
    // few frames that it outlasts the rest of the suite: the release tree plays it.
    GTEST_SKIP() << "played by the release build";
#endif
    const std::string id = PostTheChallenge();
    ASSERT_FALSE(id.empty());
    SaveTheDeployment();
    MarkEveryTutorialStepSeen();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(
        WaitFor("main loop", [this]
                { return ReadFile(DebugLog()).find("Entering main loop") != std::string::npos; }));

    // Main menu -> challenge list -> REFRESH; then only what is sent to the player.
    Wait(5);
    Click(kMainMenuChallenges);
    ASSERT_TRUE(WaitForMode(6, "challenge list"));
    Wait(20);
    Click(kListRefresh);
    const std::string listFile = UserRoot() + "/web/challenges/challengelist.txt";
    ASSERT_TRUE(
        WaitFor("the refreshed list", [&]
                { return ReadFile(listFile).find("##," + id + ",ann,") != std::string::npos; }));
    Wait(20);
    Click(kFilterToMe);
    Wait(5);
    Click(kFilterToAll);
    Wait(10);

    // Details: the thumbnail and the history load; ACCEPT checks, downloads and deploys.
    Click(kFirstRowDetails);
    const std::string thumbnail = UserRoot() + "/web/challengedata/" + id + ".jpg";
    ASSERT_TRUE(WaitFor("the thumbnail", [&] { return std::filesystem::exists(thumbnail); }))
        << "challenge " << id << "\n"
        << ReadFile(listFile);
    Wait(60);
    Click(kDetailsAccept);
    ASSERT_TRUE(WaitForMode(2, "deployment screen"));
    EXPECT_TRUE(std::filesystem::exists(UserRoot() + "/web/challenges/" + id + ".vlt"));

    // Deployment -> battle, at the highest speed; the attempt is reported at the start.
    Wait(10);
    Click(kDeploymentFight);
    ASSERT_TRUE(WaitForMode(9, "loading screen"));
    Wait(10);
    Click(kLoadingScreenAnywhere);
    ASSERT_TRUE(WaitForMode(0, "battle"));
    Wait(30);
    for (int step = 0; step < 10; ++step)
        Key(kKeyFaster);
    ASSERT_TRUE(WaitFor("the attempt on the server",
                        [&] { return History(id).find(",bea,Attempt") != std::string::npos; }));

    // The battle to its end, then the post-mortem's quit leaves the battle, which reports
    // the victory.
    ASSERT_TRUE(WaitFor(
        "the battle's end",
        [&] { return ReadFile(DebugLog()).find("Battle ended: ") != std::string::npos; }, 600s));
    ASSERT_NE(ReadFile(DebugLog()).find("Battle ended: victory"), std::string::npos);
    Wait(30);

    // A line to the author from the post-mortem's message box reaches her inbox.
    Click(kPostMortemMessageField);
    Wait(2);
    Type(kMessageToAuthor);
    Wait(5);
    Click(kPostMortemMessageSend);
    ASSERT_TRUE(WaitFor("the message in the author's inbox",
                        [&]
                        {
                            return ann_->GetMyMessages(0) &&
                                   ReadFile(ann_->GetMessagesPath()).find(kMessageToAuthor) !=
                                       std::string::npos;
                        }));
    Wait(10);

    // The retaliation: its entry opens over the post-mortem, addressed to the author; the
    // default taunt is replaced by typed words and the fleet posted.
    Click(kPostMortemRetaliate);
    Wait(20);
    Click(kEntryTaunt);
    Wait(2);
    Key(kKeyEnd);
    for (int i = 0; i < 80; ++i)
        Key(kKeyBackspace);
    Type(kRetaliationTaunt);
    Wait(5);
    Click(kEntrySubmit);
    std::vector<SIM_ChallengeRecord> answers;
    ASSERT_TRUE(WaitFor("the retaliation in the author's list",
                        [&]
                        {
                            answers = RetaliationsSeenByAnn(id);
                            return !answers.empty();
                        }));
    ASSERT_EQ(answers.size(), 1u);
    const SIM_ChallengeRecord& answer = answers.front();
    EXPECT_EQ(answer.sender, "bea");
    EXPECT_EQ(answer.recipient, "ann");
    EXPECT_EQ(answer.taunt, kRetaliationTaunt);
    EXPECT_EQ(answer.map, kScenario);
    // The posting finishes within the same frame: file, then thumbnail.
    const std::string ownThumbnail =
        UserRoot() + "/web/challengedata/chalthumb_" + answer.id + ".jpg";
    ASSERT_TRUE(
        WaitFor("our own thumbnail", [&] { return std::filesystem::exists(ownThumbnail); }));
    ExpectAThumbnail(ownThumbnail);
    ASSERT_TRUE(
        WaitFor("the thumbnail on the server", [&] { return ann_->DownloadThumbnail(answer.id); }));
    ExpectAThumbnail(ann_->GetThumbnailPath(answer.id));
    ASSERT_TRUE(ann_->DownloadChallengeFile(answer.id));
    const std::string answerFile = ReadFile(ann_->GetChallengeFilePath(answer.id));
    EXPECT_NE(answerFile.find(kRetaliationTaunt), std::string::npos);
    Wait(5);
    Click(kEntryClose);
    Wait(10);
    Click(kPostMortemQuit);
    ASSERT_TRUE(WaitForMode(2, "deployment screen after the battle"));
    ASSERT_TRUE(WaitFor("the victory on the server",
                        [&] { return History(id).find(",bea,Victory") != std::string::npos; }));
    Wait(10);
    Send("quit\n");

    const std::vector<int> modes = ModesEntered();
    const std::vector<int> road = {15, 6, 2, 9, 0, 2};
    EXPECT_EQ(modes, road);
}
} // namespace
