// An upload past the server's body limit is answered 413, and the game says "too large"
// rather than only "failed"; a file past the game's own read limit is never sent.
#include "OnlineTestSupport.h"

#include <cstddef>
#include <string>

using testsupport::WriteFile;

namespace
{
// The largest challenge file the server keeps, and its limit on a request's body (its
// kMaxUploadBody: 2 MiB and 64 bytes, the 32-byte name field included).
constexpr std::size_t kLargestFileTaken = 2 * 1024 * 1024;
constexpr std::size_t kServerBodyLimit = 2 * 1024 * 1024 + 64;
constexpr std::size_t kSmallestFilePastTheLimit = kServerBodyLimit - SIM_Server::kNameFieldSize + 1;

struct UploadCase
{
    const char* what;
    std::size_t bytes;
    bool thumbnail;
    bool taken;
    bool tooLarge;
    // The debug log's line: who found it too large ("" when none did).
    const char* logged;
};

constexpr const char* kTooLargeLine = "SIM_SERVER: Not uploaded, the file is too large";
constexpr const char* kForTheServer = " for the server";
// Never sent: the game reads no more than its own limit.
constexpr const char* kForTheGame = " (over 8388608 bytes)";

class UploadTooLargeTest : public RealServerFixture,
                           public ::testing::WithParamInterface<UploadCase>
{
};

TEST_P(UploadTooLargeTest, SaysTooLargeOnlyForAFileTooLarge)
{
    const UploadCase& c = GetParam();
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(ann.server->AddChallenge("all", "come on", "skirmish_convoy", ""));
    const std::string id = ann.server->GetLastChallengeId();
    const std::string path = ann.root + "/upload.bin";
    WriteFile(path, std::string(c.bytes, 'v'));
    bool tooLarge = !c.tooLarge;
    const bool taken = c.thumbnail ? ann.server->PostThumbnail(path, id, &tooLarge)
                                   : ann.server->PostChallenge(path, id, &tooLarge);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(tooLarge, c.tooLarge);
    const std::string log = DebugLogText();
    if (*c.logged != '\0')
        EXPECT_NE(log.find(kTooLargeLine + std::string(c.logged)), std::string::npos) << log;
    else
        EXPECT_EQ(log.find(kTooLargeLine), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, UploadTooLargeTest,
    ::testing::Values(UploadCase{"Small", 1024, false, true, false, ""},
                      UploadCase{"AtTheServersLimit", kLargestFileTaken, false, true, false, ""},
                      UploadCase{"PastTheServersLimit", kSmallestFilePastTheLimit, false, false,
                                 true, kForTheServer},
                      UploadCase{"ThreeMiB", 3 * 1024 * 1024, false, false, true, kForTheServer},
                      UploadCase{"ThumbnailOfThreeMiB", 3 * 1024 * 1024, true, false, true,
                                 kForTheServer},
                      UploadCase{"PastTheGamesLimit", SIM_Server::kFileLimit + 1, false, false,
                                 true, kForTheGame}),
    [](const ::testing::TestParamInfo<UploadCase>& info) { return info.param.what; });

class UploadRefusedTest : public RealServerFixture
{
};

// Any other refusal is no "too large": a challenge id the player was never given.
TEST_F(UploadRefusedTest, ForAnotherReasonIsNotTooLarge)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    WriteFile(ann.root + "/c.vlt", "fleet");
    bool tooLarge = true;
    EXPECT_FALSE(ann.server->PostChallenge(ann.root + "/c.vlt", "999", &tooLarge));
    EXPECT_FALSE(tooLarge);
    EXPECT_EQ(DebugLogText().find("too large"), std::string::npos);
}
} // namespace
