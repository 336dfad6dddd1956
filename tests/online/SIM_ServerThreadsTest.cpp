// The one server object used from several threads at once, as the campaign's battle
// preparation, the fleet upload and the main thread do: every request keeps its own body cap
// and reads its own answer.
#include "CannedServerFixture.h"

namespace
{
class SIM_ServerThreadsTest : public CannedServerFixture
{
protected:
    void SetUp() override
    {
        // Ahead of the fixture's answer to everything: a challenge file bigger than a script
        // answer may be, and a refused message.
        http_.Get(R"(/veltrane/server/challenges/.*)",
                  [this](const httplib::Request&, httplib::Response& response)
                  { response.set_content(fleet_, "application/octet-stream"); });
        http_.Get(
            R"(/veltrane/server/sendmessage.*)",
            [](const httplib::Request&, httplib::Response& response)
            { response.set_content("message,Blocked by Ann\nresponse,false\n", "text/plain"); });
        CannedServerFixture::SetUp();
        Answer({200, "response,true\n"});
    }

    const std::string fleet_ = std::string(SIM_Server::kAnswerLimit * 2, 'F');
};

TEST_F(SIM_ServerThreadsTest, RequestsFromSeveralThreadsKeepTheirOwnCapAndAnswer)
{
    constexpr int kRounds = 25;
    int downloads = 0;
    int refusals = 0;
    std::thread preparation(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
            {
                const bool got = server_->DownloadChallengeFile("42");
                downloads +=
                    got && testsupport::ReadFile(server_->GetChallengeFilePath("42")) == fleet_ ? 1
                                                                                                : 0;
            }
        });
    std::thread upload(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
            {
                SIM_Server::Answer answer;
                refusals += server_->SendOnlineMessage("again?", "Ann", &answer) &&
                                    answer.response == "false" && answer.message == "Blocked by Ann"
                                ? 1
                                : 0;
            }
        });
    int attempts = 0;
    for (int i = 0; i < kRounds; ++i)
    {
        attempts += server_->ReportChallengeAttempt("7") ? 1 : 0;
    }
    preparation.join();
    upload.join();
    EXPECT_EQ(downloads, kRounds);
    EXPECT_EQ(refusals, kRounds);
    EXPECT_EQ(attempts, kRounds);
    // Every request cleared its own answer file away.
    EXPECT_EQ(AnswerFiles(), 0);
}

// The cap goes with the request: a cap set on the transport for other callers changes
// neither a challenge file's nor a script answer's.
TEST_F(SIM_ServerThreadsTest, TheTransportsOwnCapDoesNotChangeTheServersRequests)
{
    internet_.SetBodyLimit(16);
    EXPECT_TRUE(server_->DownloadChallengeFile("42"));
    EXPECT_EQ(testsupport::ReadFile(server_->GetChallengeFilePath("42")), fleet_);
    EXPECT_TRUE(server_->ReportChallengeAttempt("7"));
}
} // namespace
