// Fights an online challenge with the real game binary, headless, against the real server on a
// loopback port: a second captain posts a challenge to the player; the test drives the game
// through its event script (a named pipe) from the main menu to the challenge list, filters
// it, opens the challenge's details, accepts it, fights it to the end, answers it from the
// post-mortem with a retaliation whose taunt it types, and leaves the battle; then it asks the
// server whether the victory arrived and whether the second captain sees the retaliation,
// its file and its thumbnail. The screen is the offscreen display's
// 1024 x 768 desktop, so the buttons stand where their layouts put them at that size.
#include "HeadlessGame.h"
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

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string_view>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using testsupport::ReadFile;
using testsupport::WriteFile;
using Clock = std::chrono::steady_clock;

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

constexpr int kKeyEnter = 28;
constexpr int kKeyFaster = 13;

class ChallengeEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override { signal(SIGPIPE, SIG_IGN); }
    void TearDown() override
    {
        if (script_ >= 0)
            close(script_);
        if (pid_ > 0)
        {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        ann_.reset();
        player_.reset();
        server_.reset();
        GetInternet().SetServer("http", SIM_Internet::kDefaultHost, 80);
    }

    std::string UserRoot() const { return home_.str() + "/Documents/My Games/Veltrane"; }
    std::string DebugLog() const { return UserRoot() + "/debug/debug.txt"; }
    std::string ScriptPath() const { return home_ / "events"; }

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

    void MarkEveryTutorialStepSeen()
    {
        std::istringstream steps(ReadFile("data/tutorial.csv"));
        std::string seen = "[seen]\n";
        for (std::string line; std::getline(steps, line);)
        {
            if (line.starts_with("#,"))
                seen += line.substr(2, line.find(',', 2) - 2) + "\n";
        }
        WriteFile(UserRoot() + "/tutorial_seen.ini", seen);
    }

    bool Start()
    {
        if (mkfifo(ScriptPath().c_str(), 0600) != 0)
        {
            ADD_FAILURE() << "mkfifo: " << errno;
            return false;
        }
        pid_ = testsupport::StartHeadlessGame(
            VELTRANE_BINARY, home_.str(),
            {std::string("VELTRANE_EVENT_SCRIPT=") + ScriptPath(),
             "VELTRANE_SERVER=http://127.0.0.1:" + std::to_string(server_->port())});
        if (pid_ < 0)
        {
            ADD_FAILURE() << "could not start " << VELTRANE_BINARY;
            return false;
        }
        return WaitFor(
            "the game's event pump",
            [this]
            {
                script_ = open(ScriptPath().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                return script_ >= 0;
            },
            180s);
    }

    void Send(const std::string& lines)
    {
        ASSERT_GE(script_, 0);
        ssize_t written = 0;
        while (written < static_cast<ssize_t>(lines.size()))
        {
            const ssize_t count = write(script_, lines.data() + written, lines.size() - written);
            if (count < 0 && errno == EAGAIN)
            {
                std::this_thread::sleep_for(5ms);
                continue;
            }
            ASSERT_GT(count, 0) << "the game stopped reading its event script";
            written += count;
        }
    }
    void Click(const int (&point)[2])
    {
        Send("click " + std::to_string(point[0]) + " " + std::to_string(point[1]) + "\n");
    }
    void Key(int code) { Send("key " + std::to_string(code) + "\n"); }
    void Wait(int frames) { Send("wait " + std::to_string(frames) + "\n"); }
    // Types lower-case letters, digits, blanks and commas as a player's keys would.
    void Type(const std::string& text)
    {
        static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
        static constexpr int kRowStarts[] = {16, 30, 44};
        for (const char c : text)
        {
            int code = 0;
            if (c == ' ')
                code = 57;
            else if (c == ',')
                code = 51;
            else if (c >= '1' && c <= '9')
                code = 2 + (c - '1');
            else if (c == '0')
                code = 11;
            for (int row = 0; row < 3 && code == 0; ++row)
            {
                if (const size_t at = kRows[row].find(c); at != std::string_view::npos)
                    code = kRowStarts[row] + static_cast<int>(at);
            }
            ASSERT_NE(code, 0) << "no key types '" << c << "'";
            Key(code);
        }
    }

    void CloseNewTutorialSteps()
    {
        std::istringstream seen(ReadFile(UserRoot() + "/tutorial_seen.ini"));
        int steps = 0;
        for (std::string line; std::getline(seen, line);)
            steps += !line.empty() && line != "[seen]";
        for (; tutorialStepsClosed_ < steps; ++tutorialStepsClosed_)
            Key(kKeyEnter);
    }

    bool WaitFor(const std::string& what, const std::function<bool()>& done,
                 std::chrono::seconds bound = 120s)
    {
        const auto end = Clock::now() + bound;
        while (Clock::now() < end)
        {
            if (done())
                return true;
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_)
            {
                pid_ = -1;
                ADD_FAILURE() << "the game ended while waiting for " << what << "\n"
                              << ReadFile(DebugLog());
                return false;
            }
            if (script_ >= 0)
                CloseNewTutorialSteps();
            std::this_thread::sleep_for(20ms);
        }
        ADD_FAILURE() << "no " << what << " within " << bound.count() << " s\n"
                      << ReadFile(DebugLog());
        return false;
    }

    std::vector<int> ModesEntered() const
    {
        std::vector<int> modes;
        std::istringstream log(ReadFile(DebugLog()));
        for (std::string line; std::getline(log, line);)
        {
            if (line.starts_with("Game mode "))
                modes.push_back(std::stoi(line.substr(10)));
        }
        return modes;
    }
    bool WaitForMode(int mode, const std::string& what)
    {
        const size_t before = modesSeen_;
        const bool reached = WaitFor(what,
                                     [&]
                                     {
                                         const std::vector<int> modes = ModesEntered();
                                         return modes.size() > before &&
                                                std::find(modes.begin() + static_cast<long>(before),
                                                          modes.end(), mode) != modes.end();
                                     });
        modesSeen_ = ModesEntered().size();
        return reached;
    }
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

    testsupport::TempDir home_;
    std::unique_ptr<testsupport::ServerProcess> server_;
    std::unique_ptr<SIM_Server> player_;
    std::unique_ptr<SIM_Server> ann_;
    pid_t pid_ = -1;
    int script_ = -1;
    int tutorialStepsClosed_ = 0;
    size_t modesSeen_ = 0;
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
