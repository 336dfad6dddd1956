// The campaign against the real server: opponents from the seeded campaign challenges,
// their challenge files downloaded and fought, outcomes and the ending reported, the
// player's fleet posted, and a server that goes away in the middle.
#include "OnlineTestSupport.h"
#include "SqliteStore.h"
#include "StarterDataSupport.h"

#include "battle/SIM_DeployedFleet.h"
#include "campaign/CampaignSamples.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignAIManager.h"
#include "campaign/SIM_CampaignBattlePreparation.h"
#include "campaign/SIM_CampaignDeployment.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignMapManager.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignScriptedPlayer.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaign/SIM_FleetUploader.h"
#include "data/AnomalyTypes.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "online/SIM_CampaignOnlineService.h"
#include "online/SIM_ChallengeFile.h"
#include "online/ServerProtocol.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace
{
constexpr const char* kPlayer = "Pilot Nine";

class CampaignOnlineTest : public RealServerFixture
{
protected:
    // The ids of the sender's challenges, from the stopped server's database: ids are issued
    // with digits of their own, so they are looked up rather than counted.
    std::vector<std::int64_t> ChallengeIdsOf(const std::string& sender)
    {
        std::vector<std::int64_t> ids;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(DatabasePath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT id FROM challenges WHERE sender = ?1 ORDER BY id", -1, &s,
                           nullptr);
        sqlite3_bind_text(s, 1, sender.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW)
        {
            ids.push_back(sqlite3_column_int64(s, 0));
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return ids;
    }

protected:
    void SetUp() override
    {
        RealServerFixture::SetUp();
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
        GetCampaignOptions().UseFile("tests/fixtures/campaign/campaign_opt.ini");
        GetCampaignMapManager().Clear();
        GetCampaignMapManager().ScanMaps("tests/fixtures/campaign/maps/*.txt");
        // The player's own folder is the game's user root: downloads land where the campaign
        // looks for them.
        player_ = std::make_unique<OnlinePlayer>(internet_, UserRoot());
        file_ = std::make_unique<SIM_ChallengeFile>(UserRoot());
        service_ = std::make_unique<SIM_CampaignOnlineService>(*player_->server, *file_);
        online_.emplace(CampaignOnlineHook(), *service_);
        // Made and saved by one state, then loaded into the case's own, as the game does.
        {
            SIM_CampaignState made;
            made.difficulty.level = 1;
            SIM_CampaignTurnDriver maker(made);
            maker.SeedCampaign(20261215);
            ASSERT_TRUE(maker.CreateCampaign("netrun", "fixture"));
        }
        campaign_ = std::make_unique<SIM_CampaignState>();
        campaign_->difficulty.level = 1;
        driver_ = std::make_unique<SIM_CampaignTurnDriver>(*campaign_);
        ASSERT_TRUE(driver_->LoadCampaign("netrun"));
    }
    void TearDown() override
    {
        driver_.reset();
        campaign_.reset();
        online_.reset();
        service_.reset();
        file_.reset();
        player_.reset();
        GetCampaignMapManager().Clear();
        GetCampaignOptions().UseFile(SIM_CampaignOptions::kDefaultPath);
        data_.reset();
        RealServerFixture::TearDown();
    }
    // One turn of the scripted player; the battles fought against a challenge.
    std::vector<SIM_CampaignTurnDriver::BattleRecord> PlayTurn(bool& ended)
    {
        player_script_.PlayTurn(State());
        const SIM_CampaignTurnDriver::TurnSummary summary = driver_->EndTurn();
        ended = summary.victory || summary.defeat;
        std::vector<SIM_CampaignTurnDriver::BattleRecord> fought;
        for (const auto& battle : summary.battles)
        {
            if (battle.result >= 0)
            {
                fought.push_back(battle);
            }
        }
        return fought;
    }
    SIM_CampaignState& State() { return *campaign_; }
    std::string ChallengePath(const std::string& id) const
    {
        return UserRoot() + "/web/challenges/" + id + ".vlt";
    }

    std::unique_ptr<testsupport::StarterData> data_;
    std::unique_ptr<OnlinePlayer> player_;
    std::unique_ptr<SIM_ChallengeFile> file_;
    std::unique_ptr<SIM_CampaignOnlineService> service_;
    std::optional<ScopedHook<SIM_CampaignOnline>> online_;
    SIM_CampaignScriptedPlayer player_script_;
    std::unique_ptr<SIM_CampaignState> campaign_;
    std::unique_ptr<SIM_CampaignTurnDriver> driver_;
};

TEST_F(CampaignOnlineTest, ACampaignFightsDownloadedChallengesAndReportsToTheServer)
{
    ASSERT_TRUE(player_->SignUp(kPlayer));
    const std::string race = campaign_->progress.race;
    std::map<std::string, std::multiset<std::string>> outcomes; // challenge id -> results
    bool ended = false;
    int turns = 0;
    for (; turns < 14 && !ended; ++turns)
    {
        for (const auto& battle : PlayTurn(ended))
        {
            ASSERT_TRUE(SIM_Server::IsValidId(battle.opponent)) << battle.opponent;
            outcomes[battle.opponent].insert(battle.result == 0   ? "victory"
                                             : battle.result == 1 ? "defeat"
                                                                  : "retreat");
        }
    }
    ASSERT_FALSE(outcomes.empty()) << "no battle against a challenge in " << turns << " turns";
    for (const auto& [id, results] : outcomes)
    {
        EXPECT_TRUE(std::filesystem::exists(ChallengePath(id))) << id;
    }
    const int endings = ended ? 1 : 0;
    if (!ended)
    {
        // The fixture campaign usually ends on its own; if not, the ending is sent as the
        // end-of-campaign dialog would.
        State().progress.ReportOutcome(false);
    }
    EXPECT_EQ(process_->Stop(), 0);

    vserver::SqliteStore store(home_ / "serverdata/veltrane.sqlite");
    ASSERT_TRUE(store.IsOpen());
    for (const auto& [id, results] : outcomes)
    {
        std::multiset<std::string> stored;
        for (const vserver::HistoryRow& row : store.History(std::stoll(id), true, 1000))
        {
            EXPECT_EQ(row.name, kPlayer);
            stored.insert(row.outcome);
        }
        EXPECT_EQ(stored, results) << "challenge " << id;
        const auto challenge = store.GetChallenge(std::stoll(id));
        ASSERT_TRUE(challenge.has_value());
        EXPECT_EQ(challenge->campaign, 1);
    }
    EXPECT_EQ(store.CountCampaignEndings(), 1) << (endings ? "ended by itself" : "reported");

    // The player's fleet went up once (the next band is an hour away), as a campaign
    // challenge whose file the game's reader takes.
    int uploads = 0;
    for (const std::int64_t id : ChallengeIdsOf(kPlayer))
    {
        const auto row = store.GetChallenge(id);
        ASSERT_TRUE(row.has_value());
        ++uploads;
        EXPECT_EQ(row->campaign, 1);
        EXPECT_EQ(row->filled, 1);
        // Sized up for the opponent list: the campaign's race and the fleet's cost.
        EXPECT_EQ(row->race, race);
        EXPECT_GT(row->cost, 0);
        const auto bytes = store.LoadFile(id, "vlt");
        ASSERT_TRUE(bytes.has_value());
        SIM_ChallengeFile::Content content;
        std::string error;
        ASSERT_TRUE(SIM_ChallengeFile::Parse(*bytes, content, error)) << error;
        EXPECT_EQ(content.sender, kPlayer);
        EXPECT_EQ(content.recipient, "_none_");
        EXPECT_FALSE(content.ships.empty());
        float cost = 0.0f;
        for (const SIM_ChallengeFile::Ship& ship : content.ships)
        {
            const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(ship.design);
            ASSERT_NE(design, nullptr) << ship.design;
            cost += design->cost * static_cast<float>(ship.quantity);
        }
        EXPECT_EQ(row->cost, static_cast<int>(cost));
    }
    EXPECT_EQ(uploads, 1);
}

TEST_F(CampaignOnlineTest, WithoutAUserNameNothingIsPosted)
{
    bool ended = false;
    int fought = 0;
    for (int turn = 0; turn < 4 && !ended; ++turn)
    {
        fought += static_cast<int>(PlayTurn(ended).size());
    }
    EXPECT_GT(fought, 0);
    for (const std::string& line : process_->Requests())
    {
        EXPECT_EQ(line.find("getnewchallengeid"), std::string::npos) << line;
        EXPECT_EQ(line.find("postchallenge"), std::string::npos) << line;
    }
}

// The campaign posts its fleet without a word to the player; a file the server refuses as too
// large is said to be, for the campaign's own log.
TEST_F(CampaignOnlineTest, AFleetTooLargeForTheServerIsToldSo)
{
    ASSERT_TRUE(player_->SignUp(kPlayer));
    ASSERT_TRUE(player_->server->GetNewCampaignChallengeId());
    const std::string id = player_->server->GetLastChallengeId();
    const std::string file = UserRoot() + "/fleet.vlt";
    testsupport::WriteFile(file, std::string(3 * 1024 * 1024, 'v'));
    bool tooLarge = false;
    EXPECT_FALSE(service_->PostChallenge(file, id, tooLarge));
    EXPECT_TRUE(tooLarge);
    // A fleet the server takes says nothing of the kind.
    testsupport::WriteFile(file, "fleet");
    EXPECT_TRUE(service_->PostChallenge(file, id, tooLarge));
    EXPECT_FALSE(tooLarge);
}

// The campaign's calls answered by the real service, but the fleet's file padded past the
// server's limit on an upload while pad is set.
class PaddedFleetFile final : public SIM_CampaignOnline
{
public:
    explicit PaddedFleetFile(SIM_CampaignOnline& real) : real_(real) {}

    bool GetCampaignOpponentList(const std::string& race, int minimumCost, int maximumCost,
                                 const std::string& listPath) override
    {
        return real_.GetCampaignOpponentList(race, minimumCost, maximumCost, listPath);
    }
    bool DownloadChallengeFile(const std::string& challengeId, const std::string& path) override
    {
        return real_.DownloadChallengeFile(challengeId, path);
    }
    void AddCampaignChallengeOutcome(const std::string& challengeId,
                                     const std::string& outcome) override
    {
        real_.AddCampaignChallengeOutcome(challengeId, outcome);
    }
    void AddCampaignEnding(const std::string& outcome, const std::string& difficulty, int turn,
                           const std::string& race, const std::string& version) override
    {
        real_.AddCampaignEnding(outcome, difficulty, turn, race, version);
    }
    bool GetNewCampaignChallengeId(std::string& challengeId) override
    {
        return real_.GetNewCampaignChallengeId(challengeId);
    }
    bool PostChallenge(const std::string& filePath, const std::string& challengeId,
                       bool& tooLarge) override
    {
        return real_.PostChallenge(filePath, challengeId, tooLarge);
    }
    void AddCampaignChallenge(const std::string& challengeId,
                              const SIM_CampaignFleetMakeup& makeup) override
    {
        real_.AddCampaignChallenge(challengeId, makeup);
    }
    std::string ReadUserName() override { return real_.ReadUserName(); }
    std::string WriteFleetFile(const SIM_Scenario& world, const SIM_DeployedFleet& fleet,
                               const std::string& sender) override
    {
        const std::string path = real_.WriteFleetFile(world, fleet, sender);
        if (pad && !path.empty())
            testsupport::WriteFile(path,
                                   testsupport::ReadFile(path) + std::string(3 * 1024 * 1024, 'v'));
        return path;
    }

    bool pad = true;

private:
    SIM_CampaignOnline& real_;
};

// The player's fleet that the real server refuses as too large is no campaign challenge: the
// game does not describe it to the server, its log says why, and the same band goes up at the
// next upload, described then.
TEST_F(CampaignOnlineTest, AFleetRefusedAsTooLargeIsNotRegisteredAndGoesUpLater)
{
    ASSERT_TRUE(player_->SignUp(kPlayer));
    PaddedFleetFile padded(*service_);
    ScopedHook<SIM_CampaignOnline> scoped(CampaignOnlineHook(), padded);
    SIM_CampaignFleet* fleet = State().CreateFleet();
    fleet->SetLocation(State().Map()->homeWorld);
    fleet->AddShip(NewSampleShip(State(), "ai_fed_line"));
    ASSERT_EQ(fleet->ships.front()->design->hull->GetRaceName(), State().progress.race);
    SIM_DeployedFleet deployed;
    AutoDeploy({fleet}, *fleet->location, deployed);
    SIM_FleetUploader uploader;
    double now = 0.0;
    uploader.clock = [&now] { return now; };

    EXPECT_FALSE(uploader.UploadIfDue(*fleet, deployed));
    EXPECT_FALSE(fleet->uploadFlags[SIM_CampaignFleet::BAND_ONEHUNDRED]);
    EXPECT_NE(testsupport::ReadFile(UserRoot() + "/campaignprogress/netrun/debug.txt")
                  .find("Fleet not uploaded, too large for the server"),
              std::string::npos);
    const auto described = [this]
    {
        int count = 0;
        for (const std::string& line : process_->Requests())
            count += line.find(protocol::AddCampaignChallenge::kScript) != std::string::npos;
        return count;
    };
    EXPECT_EQ(described(), 0);

    padded.pad = false;
    now += 61.0 * 60000.0;
    EXPECT_TRUE(uploader.UploadIfDue(*fleet, deployed));
    EXPECT_TRUE(fleet->uploadFlags[SIM_CampaignFleet::BAND_ONEHUNDRED]);
    EXPECT_EQ(described(), 1);
    EXPECT_EQ(process_->Stop(), 0);

    // Two ids were issued: the refused one stays empty and undescribed, the second is the
    // fleet, described for the opponent lists.
    vserver::SqliteStore store(home_ / "serverdata/veltrane.sqlite");
    ASSERT_TRUE(store.IsOpen());
    const std::vector<std::int64_t> ids = ChallengeIdsOf(kPlayer);
    ASSERT_EQ(ids.size(), 2u);
    const auto refused = store.GetChallenge(ids[0]);
    const auto posted = store.GetChallenge(ids[1]);
    ASSERT_TRUE(refused.has_value());
    ASSERT_TRUE(posted.has_value());
    EXPECT_EQ(refused->filled, 0);
    EXPECT_TRUE(refused->race.empty());
    EXPECT_EQ(posted->filled, 1);
    EXPECT_EQ(posted->campaign, 1);
    EXPECT_EQ(posted->race, State().progress.race);
    EXPECT_GT(posted->cost, 0);
}

TEST_F(CampaignOnlineTest, AServerThatGoesAwayMidCampaignIsNotFatal)
{
    ASSERT_TRUE(player_->SignUp(kPlayer));
    bool ended = false;
    PlayTurn(ended);
    PlayTurn(ended);
    ASSERT_FALSE(ended);
    EXPECT_EQ(process_->Stop(), 0);
    const int before = State().progress.turn;
    // Every request now fails; the turns go on (a battle without an opponent is called off).
    PlayTurn(ended);
    PlayTurn(ended);
    EXPECT_EQ(State().progress.turn, before + 2);
    const std::string campaignLog =
        testsupport::ReadFile(UserRoot() + "/campaignprogress/netrun/debug.txt");
    EXPECT_NE(campaignLog.find("Choosing opponent"), std::string::npos);
}

// The server offers campaign fleets by the cost their uploader gave. A fleet said to cost
// 2,000 credits whose ships cost 55,066 by the game's own count is passed over, with a line in
// the campaign log, for one that costs what the world's budget asks for.
TEST_F(CampaignOnlineTest, AFleetDearerThanItsUploaderSaidIsPassedOver)
{
    // A server of only these two fleets, so that the choice is the test's.
    ASSERT_EQ(process_->Stop(), 0);
    std::filesystem::remove_all(home_ / "serverdata");
    StartServer({"--seed", home_ / "noseed"});
    OnlinePlayer& mallory = AddPlayer("mallory");
    ASSERT_TRUE(mallory.SignUp("Mallory"));
    const auto post =
        [&](const std::string& seedFile, const std::string& race, int cost, bool fighters)
    {
        EXPECT_TRUE(mallory.server->GetNewCampaignChallengeId());
        const std::string id = mallory.server->GetLastChallengeId();
        testsupport::WriteFile(mallory.root + "/fleet.vlt",
                               testsupport::ReadFile(std::string(VELTRANE_SOURCE_DIR) +
                                                     "/server/seed/challenges/" + seedFile));
        EXPECT_TRUE(mallory.server->PostChallenge(mallory.root + "/fleet.vlt", id));
        EXPECT_EQ(DescribeCampaignFleet(mallory, id, race, cost, fighters, false),
                  "response,true\n");
        return id;
    };
    // Thirty vhael ships, said to be a small korrath fleet; and an honest federation one.
    const std::string dear = post("campaign_710030.vlt", "korrath", 2000, false);
    const std::string honest = post("campaign_710001.vlt", "federation", 2782, true);

    SIM_CampaignEncounter* world = nullptr;
    for (SIM_CampaignEncounter* candidate : State().Map()->Worlds())
    {
        if (!candidate->GetFlag(SIM_AnomalyFlag::FIGHTERS_INOPERABLE) &&
            !candidate->GetFlag(SIM_AnomalyFlag::CRUISERS_INOPERABLE) &&
            !State().progress.enemies->GetFleetByLocation(candidate->encounterId))
        {
            world = candidate;
        }
    }
    ASSERT_NE(world, nullptr);
    // A korrath world whose fleet of at most 1,000 credits asks for fleets of half that to
    // 3,000.
    world->SetRace("korrath");
    world->aiManager->currentFleet = 1000.0f;
    SIM_CampaignPendingBattle battle;
    battle.target = world;
    SIM_CampaignBattlePreparation preparation(State(), *world, battle);
    ASSERT_LE(preparation.Request().cost, 1000.0f);
    preparation.Run();
    SIM_DeployedFleet enemy;
    ASSERT_TRUE(preparation.Apply(*world, battle, enemy));
    ASSERT_NE(battle.aiFleet, nullptr);
    EXPECT_EQ(battle.aiFleet->GetChallengeId(), honest);
    const std::string campaignLog =
        testsupport::ReadFile(UserRoot() + "/campaignprogress/netrun/debug.txt");
    const auto [minimum, maximum] =
        SIM_CampaignOpponentChooser::CostRange(preparation.Request().cost);
    EXPECT_NE(campaignLog.find("Opponent fleet (vlt: " + dear +
                               ") passed over: its ships cost 55066, outside " +
                               std::to_string(static_cast<int>(minimum)) + " to " +
                               std::to_string(static_cast<int>(maximum))),
              std::string::npos)
        << campaignLog;
}
} // namespace
