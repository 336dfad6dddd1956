#pragma once
#include "RawConnection.h"
#include "ServerProcess.h"
#include "TestSupport.h"

#include "engine/SIM_Internet.h"
#include "online/SIM_Server.h"
#include "online/ServerProtocol.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A player of the online tests: a user folder of its own (so an account id of its own) and
// the real client, talking to one shared transport.
struct OnlinePlayer
{
    OnlinePlayer(SIM_Internet& internet, const std::string& folder) : root(folder)
    {
        std::filesystem::create_directories(root + "/web/challenges");
        std::filesystem::create_directories(root + "/web/challengedata");
        server = std::make_unique<SIM_Server>(internet, root);
    }
    // Stores the name and has the server bind it to this player's account.
    bool SignUp(const std::string& name)
    {
        server->WriteUserName(name);
        return server->ApplyUserName(name);
    }
    std::string root;
    std::unique_ptr<SIM_Server> server;
};

// The real veltrane-server started for the test, and the transport pointed at it. Every
// download must land in the test's home, which holds each player's folder.
class RealServerFixture : public testsupport::UserRootFixture
{
protected:
    void SetUp() override
    {
        UserRootFixture::SetUp();
        StartServer({});
        internet_.SetTimeouts(2000, 10000);
        internet_.SetUserFolder(home_.str());
    }
    // The server's standard error goes to the log file when one is named.
    void StartServer(const std::vector<std::string>& extra, const std::string& logFile = {})
    {
        process_.reset();
        process_ = std::make_unique<testsupport::ServerProcess>(home_ / "serverdata", extra,
                                                                std::string(), logFile);
        ASSERT_GT(process_->port(), 0);
        ASSERT_TRUE(internet_.SetServer("http", "127.0.0.1", process_->port()));
    }
    OnlinePlayer& AddPlayer(const std::string& folder)
    {
        players_.push_back(std::make_unique<OnlinePlayer>(internet_, home_ / folder));
        return *players_.back();
    }
    std::string DatabasePath() const { return home_ / "serverdata/veltrane.sqlite"; }
    // Runs statements on the server's database while the server is stopped.
    void Sql(const std::string& statements)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // Adds filled open challenges by "someone", their taunts the prefix and a count from 1,
    // while the server is stopped.
    void AddFilledChallenges(int count, const std::string& tauntPrefix)
    {
        Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(count) +
            ") INSERT INTO challenges (sender_id, sender, recipient, taunt, map, race, parent, "
            "created, packs, filled) SELECT '-', 'someone', 'all', '" +
            tauntPrefix +
            "' || i, 'skirmish_convoy', 'korrath', '', '2026-1-1', 'vlt_base', 1 FROM n;");
    }
    // The server's answer to a player's description of a campaign fleet, which the game sends
    // without reading the answer: the request as the game makes it, asked on a connection of
    // its own.
    std::string DescribeCampaignFleet(OnlinePlayer& player, const std::string& id,
                                      const std::string& race, int cost, bool fighters,
                                      bool cruisers)
    {
        using S = protocol::AddCampaignChallenge;
        const auto encoded = [](const std::string& text) { return SIM_Server::Encode(text); };
        return testsupport::RawConnection::Get(
            process_->port(),
            "/" + protocol::ScriptQuery(S::kScript) +
                protocol::Parameter(S::kUserName, encoded(player.server->ReadUserName())) +
                protocol::Parameter(S::kAccount, encoded(player.server->GetAccountId())) +
                protocol::Parameter(S::kChallenge, encoded(id)) +
                protocol::Parameter(S::kRace, encoded(race)) +
                protocol::Parameter(S::kCost, std::to_string(cost)) +
                protocol::Parameter(S::kFighters, fighters ? "1" : "0") +
                protocol::Parameter(S::kCruisers, cruisers ? "1" : "0"));
    }
    std::string LastRequest() const
    {
        auto lines = process_->Requests();
        return lines.empty() ? std::string() : lines.back();
    }

    SIM_Internet internet_;
    std::unique_ptr<testsupport::ServerProcess> process_;
    std::vector<std::unique_ptr<OnlinePlayer>> players_;
};
