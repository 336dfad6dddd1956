// Answers no real server of ours sends: an in-process web server plays the hostile one.
#include "CannedServerFixture.h"

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
class SIM_ServerHostileAnswerTest : public CannedServerFixture
{
};

struct ParsedCase
{
    const char* body;
    bool isTrue;
    const char* message; // the server message afterwards
};

TEST_F(SIM_ServerHostileAnswerTest, ParsedAnswers)
{
    const ParsedCase cases[] = {
        {"response,true\n", true, ""},
        {"response,TRUE\n", false, ""},
        {"response,true  \r\n", true, ""},
        {"message,Name taken\nresponse,false\n", false, "Name taken"},
        {"<html>response,true</html>\n", false, "Name taken"},
        {"xx response,true\n", true, "Name taken"},
        {"response,message\n", false, "Name taken"},
        {"message,Hi\x01there\n", false, "Hi there"},
        {"", false, "Hi there"},
    };
    for (const ParsedCase& test : cases)
    {
        SCOPED_TRACE(test.body);
        Answer({200, test.body});
        EXPECT_EQ(server_->ReportChallengeAttempt("4"), test.isTrue);
        EXPECT_EQ(server_->GetServerMessage(), test.message);
        EXPECT_EQ(AnswerFiles(), 0);
    }
}

struct IdCase
{
    const char* name;
    CannedAnswer answer;
    bool accepted;
};

// Ids from the server name files and requests: only 1 to 12 digits will do.
TEST_F(SIM_ServerHostileAnswerTest, ChallengeIdsFromAnswers)
{
    const IdCase cases[] = {
        {"plain id", {200, "response,1234\n"}, true},
        {"empty answer", {200, ""}, false},
        {"no response line", {200, "message,hello\n"}, false},
        {"false", {200, "response,false\n"}, false},
        {"path", {200, "response,../x\n"}, false},
        {"letters", {200, "response,12a\n"}, false},
        {"thirteen digits", {200, "response,1234567890123\n"}, false},
        {"html page", {200, "<html><body>Service unavailable</body></html>\n"}, false},
        {"error page", {500, "response,777\n"}, false},
        {"cut off", {200, "response,888\n", true}, false},
        {"over the cap", {200, "response,999\n" + std::string(70000, 'x') + "\n"}, false},
    };
    for (const IdCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        Answer(test.answer);
        EXPECT_EQ(server_->AddChallenge("all", "t", "m", ""), test.accepted);
        EXPECT_EQ(server_->GetLastChallengeId(), "1234");
        EXPECT_EQ(server_->GetNewCampaignChallengeId(), test.accepted);
        EXPECT_EQ(server_->GetLastChallengeId(), "1234");
        EXPECT_EQ(StrayFiles(), std::vector<std::string>());
    }
}

TEST_F(SIM_ServerHostileAnswerTest, BadIdsNeverReachAFileOrARequest)
{
    Answer({200, "VLT"});
    for (const char* id : {"", "../x", "12a", "1234567890123", "/etc/passwd", "5/../../x"})
    {
        SCOPED_TRACE(id);
        EXPECT_FALSE(server_->DownloadChallengeFile(id));
        EXPECT_FALSE(server_->DownloadThumbnail(id));
        EXPECT_FALSE(server_->GetChallengeHistory(id));
        EXPECT_FALSE(server_->GetCampaignChallengeHistory(id));
    }
    EXPECT_EQ(Requests(), 0);
    EXPECT_TRUE(StrayFiles().empty());
    EXPECT_NE(DebugLogText().find("challenge id is not a number"), std::string::npos);
}

TEST_F(SIM_ServerHostileAnswerTest, FailedDownloadsKeepNoPage)
{
    // A list answer that fails leaves no file at all: an old one is deleted first, and the
    // error page never takes its place.
    WriteFile(server_->GetMessagesPath(), "##,1,old\n");
    Answer({500, "<html>error</html>"});
    EXPECT_FALSE(server_->GetMyMessages(0));
    EXPECT_FALSE(fs::exists(server_->GetMessagesPath()));

    // A challenge file that breaks off keeps the copy already there.
    WriteFile(server_->GetChallengeFilePath("42"), "old fleet");
    Answer({200, "new fl", true});
    EXPECT_FALSE(server_->DownloadChallengeFile("42"));
    EXPECT_EQ(ReadFile(server_->GetChallengeFilePath("42")), "old fleet");
    Answer({404, "not here"});
    EXPECT_FALSE(server_->DownloadChallengeFile("42"));
    EXPECT_EQ(ReadFile(server_->GetChallengeFilePath("42")), "old fleet");
    EXPECT_NE(DebugLogText().find("SIM_SERVER: Download VLT file failed"), std::string::npos);
    Answer({200, "new fleet"});
    EXPECT_TRUE(server_->DownloadChallengeFile("42"));
    EXPECT_EQ(ReadFile(server_->GetChallengeFilePath("42")), "new fleet");
    EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(SIM_ServerHostileAnswerTest, CheckChallengePassesOnlyWhenUnreachableOrTrue)
{
    Answer({200, "response,true\n"});
    EXPECT_TRUE(server_->CheckChallenge("5"));
    Answer({200, "response,false\n"});
    EXPECT_FALSE(server_->CheckChallenge("5"));
    Answer({200, "<html>moved</html>"});
    EXPECT_FALSE(server_->CheckChallenge("5"));
    Answer({503, "busy"});
    EXPECT_TRUE(server_->CheckChallenge("5")); // no answer counts as no network
}

// An answer file says yes only when its last response line reads "true" exactly; it is read
// once, and gone afterwards.
TEST_F(SIM_ServerHostileAnswerTest, ResponseIsTrueOnlyForAnExactTrue)
{
    const std::pair<const char*, bool> cases[] = {
        {"response,true\n", true},
        {"response,TRUE\n", false},
        {"response,truer\n", false},
        {"response,false\nresponse,true\n", true},
        {"response,true\nresponse,false\n", false},
        {"message,true\n", false},
        {"", false},
    };
    for (const auto& [body, isTrue] : cases)
    {
        SCOPED_TRACE(body);
        const std::string answerFile = server_->MakeTempResponsePath();
        WriteFile(answerFile, body);
        EXPECT_EQ(server_->ResponseIsTrue(answerFile), isTrue);
        EXPECT_FALSE(fs::exists(answerFile));
    }
    // No answer file at all is no yes either.
    EXPECT_FALSE(server_->ResponseIsTrue(server_->MakeTempResponsePath()));
}

TEST_F(SIM_ServerHostileAnswerTest, UnreadableAnswerFileIsNotFatal)
{
    // A response path that cannot be opened is a logged empty answer.
    const SIM_Server::Answer answer = server_->ReadResponse(server_->MakeTempResponsePath());
    EXPECT_EQ(answer.response, "");
    EXPECT_EQ(answer.message, "");
    EXPECT_NE(DebugLogText().find("SIM_SERVER: Failed to open script response"), std::string::npos);
}
} // namespace

namespace
{
// An upload reads the player's file itself: a link in its place is not followed (it could
// send any file the player can read), and nothing goes out.
TEST_F(SIM_ServerHostileAnswerTest, AnUploadNeverFollowsALink)
{
    WriteFile(home_ / "secret.txt", "not for the server");
    const std::string upload = root_ + "/web/challenge.vlt";
    fs::create_symlink(home_ / "secret.txt", upload);
    EXPECT_FALSE(server_->PostChallenge(upload, "12"));
    EXPECT_NE(DebugLogText().find("SIM_SERVER: Failed to read local file"), std::string::npos);
}
} // namespace
