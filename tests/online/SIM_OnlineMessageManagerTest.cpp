#include "CannedServerFixture.h"
#include "OnlineTestSupport.h"

#include "online/SIM_OnlineMessageManager.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
class SIM_OnlineMessageManagerTest : public RealServerFixture
{
};

TEST_F(SIM_OnlineMessageManagerTest, CacheRoundTripWithACommaMessage)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(bea.SignUp("Bea"));
    ASSERT_TRUE(bea.server->SendOnlineMessage("Well fought, Ann. Again?", "Ann"));
    {
        SIM_OnlineMessageManager messages(*ann.server, ann.root);
        EXPECT_EQ(messages.FetchNewMessages(), 2); // the welcome and Bea's
        EXPECT_EQ(messages.FetchNewMessages(), 0);
    }
    SIM_OnlineMessageManager again(*ann.server, ann.root);
    const auto all = again.AllMessages();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].sender, "Bea");
    EXPECT_EQ(all[1].message, "Well fought, Ann. Again?");
    EXPECT_EQ(all[1].secondText, "msg");
    EXPECT_EQ(again.HighestId(), all[1].id);
    // The cache is written as it is read: once more through it changes nothing.
    const std::string cache = ReadFile(again.CachePath());
    ASSERT_TRUE(again.SaveMessages());
    EXPECT_EQ(ReadFile(again.CachePath()), cache);
}

TEST_F(SIM_OnlineMessageManagerTest, FirstFetchAsksOnlyForNewerThanTheCache)
{
    OnlinePlayer& ann = AddPlayer("ann");
    ASSERT_TRUE(ann.SignUp("Ann"));
    WriteFile(ann.root + "/web/oldmessages.txt",
              "##,57,2026-1-2,msg,Cal,\"old news\"\n##,12,2026-1-1,msg,Cal,\"older\"\n");
    SIM_OnlineMessageManager messages(*ann.server, ann.root);
    messages.FetchNewMessages();
    EXPECT_NE(LastRequest().find("&lastmessageid=57"), std::string::npos);
}

TEST_F(SIM_OnlineMessageManagerTest, DeletingEveryMessageLeavesAnEmptyCache)
{
    OnlinePlayer& ann = AddPlayer("ann");
    OnlinePlayer& bea = AddPlayer("bea");
    ASSERT_TRUE(ann.SignUp("Ann"));
    ASSERT_TRUE(bea.SignUp("Bea"));
    ASSERT_TRUE(bea.server->SendOnlineMessage("one", "Ann"));
    ASSERT_TRUE(bea.server->SendOnlineMessage("two", "Ann"));
    {
        SIM_OnlineMessageManager messages(*ann.server, ann.root);
        ASSERT_EQ(messages.FetchNewMessages(), 3);
        const auto all = messages.AllMessages();
        EXPECT_TRUE(messages.DeleteMessage(all[0].id));
        EXPECT_TRUE(messages.BlockSender(all[1].id)); // both of Bea's go
        EXPECT_TRUE(messages.AllMessages().empty());
    }
    EXPECT_EQ(ReadFile(ann.root + "/web/oldmessages.txt"), "");
    SIM_OnlineMessageManager again(*ann.server, ann.root);
    EXPECT_TRUE(again.AllMessages().empty());
    // Deleted on the server too, and Bea is blocked: nothing comes back.
    ASSERT_TRUE(bea.server->SendOnlineMessage("three", "Ann"));
    EXPECT_EQ(again.FetchNewMessages(), 0);
}

// At the game's end the messages are saved and then let go of: the cache holds them for the
// next start, while none is held any more. A run that changed none of them, and letting go
// alone, leave the cache as it was.
TEST_F(SIM_OnlineMessageManagerTest, ShutdownSavesTheMessagesThenLetsGoOfThem)
{
    OnlinePlayer& ann = AddPlayer("ann");
    const std::string cache = ann.root + "/web/oldmessages.txt";
    const std::string lines =
        "##,57,2026-1-2,msg,Cal,\"old news\"\n##,12,2026-1-1,msg,Cal,\"older\"\n";
    struct Case
    {
        const char* what;
        bool deleteOne;
        bool shutdown;
        std::string cacheAfter;
    };
    const Case cases[] = {
        {"Shutdown after a delete", true, true, "##,57,2026-1-2,msg,Cal,\"old news\"\n"},
        {"Shutdown of a run that changed nothing", false, true, "left alone"},
        {"DeleteAllMessages", false, false, "left alone"},
        {"DeleteAllMessages after a delete", true, false, "left alone"},
    };
    for (const Case& c : cases)
    {
        WriteFile(cache, lines);
        SIM_OnlineMessageManager messages(*ann.server, ann.root);
        ASSERT_EQ(messages.AllMessages().size(), 2u) << c.what;
        if (c.deleteOne)
        {
            ASSERT_TRUE(messages.DeleteMessage(12)) << c.what;
        }
        WriteFile(cache, "left alone");
        if (c.shutdown)
            messages.Shutdown();
        else
            messages.DeleteAllMessages();
        EXPECT_TRUE(messages.AllMessages().empty()) << c.what;
        EXPECT_TRUE(messages.NewMessages().empty()) << c.what;
        EXPECT_EQ(messages.HighestId(), 57) << c.what;
        EXPECT_EQ(ReadFile(cache), c.cacheAfter) << c.what;
    }
}

TEST(SIM_OnlineMessageTest, HostileLines)
{
    EXPECT_FALSE(SIM_OnlineMessage::Parse("<html>").has_value());
    EXPECT_FALSE(SIM_OnlineMessage::Parse("##,../1,d,s,x,m").has_value());
    EXPECT_FALSE(SIM_OnlineMessage::Parse("##,1234567890,d,s,x,m").has_value());
    auto message = SIM_OnlineMessage::Parse("##,5,d,s,Mal\x07lory,\"bell\x1b[2J and " +
                                            std::string(900, 'x') + "\"");
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->sender, "Mal lory");
    EXPECT_EQ(message->message.size(), SIM_OnlineMessage::kMaxTextLength);
    EXPECT_EQ(message->message.find('\x1b'), std::string::npos);
    auto back = SIM_OnlineMessage::Parse(message->FormatLine());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->message, message->message);
}
} // namespace

namespace
{
// The message client against a server that answers whatever it is asked with a canned list.
class OnlineMessagesCannedTest : public CannedServerFixture
{
protected:
    static std::vector<int> Ids(const std::vector<SIM_OnlineMessage>& messages)
    {
        std::vector<int> ids;
        for (const SIM_OnlineMessage& message : messages)
        {
            ids.push_back(message.id);
        }
        return ids;
    }
};

// A server that ignores the id asked for sends the whole list again: what the client holds
// already is not taken a second time, in the same run or after a restart.
TEST_F(OnlineMessagesCannedTest, AServerSendingTheFullListAgainAddsNoCopy)
{
    const std::string two = "##,5,2026-1-1,msg,Cal,\"first\"\n##,6,2026-1-2,msg,Dee,\"second\"\n";
    Answer({200, two});
    std::vector<int> held;
    {
        SIM_OnlineMessageManager messages(*server_, root_);
        ASSERT_EQ(messages.FetchNewMessages(), 2);
        EXPECT_EQ(messages.FetchNewMessages(), 0);
        EXPECT_TRUE(messages.NewMessages().empty());
        EXPECT_EQ(Ids(messages.AllMessages()), (std::vector<int>{5, 6}));
        // One new message among the old ones: only it comes.
        Answer({200, two + "##,7,2026-1-3,msg,Cal,\"third\"\n"});
        EXPECT_EQ(messages.FetchNewMessages(), 1);
        EXPECT_EQ(Ids(messages.NewMessages()), (std::vector<int>{7}));
        held = Ids(messages.AllMessages());
        EXPECT_EQ(held, (std::vector<int>{5, 6, 7}));
    }
    SIM_OnlineMessageManager again(*server_, root_);
    EXPECT_EQ(again.FetchNewMessages(), 0);
    EXPECT_EQ(Ids(again.AllMessages()), held);
}

// A damaged highest-id file never stops the game: a number no message id can be, or no
// number at all, is passed over and the highest id comes from the cache.
TEST_F(OnlineMessagesCannedTest, ADamagedHighestIdFileFallsBackOnTheCache)
{
    struct Case
    {
        const char* text;
        int highest;
    };
    const Case cases[] = {
        {"2147483648", 57},
        {"99999999999", 57},
        {"12a", 57},
        {"", 57},
        {"-80", 57},
        {"2147483647", 57},
        {"12", 57},               // lower than the cache: the cache's stands
        {"80", 80},               // a sound higher id is kept
        {"999999999", 999999999}, // the largest id a message can have
    };
    Answer({200, ""});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("file text [") + c.text + "]");
        WriteFile(root_ + "/web/oldmessages.txt", "##,57,2026-1-2,msg,Cal,\"old news\"\n");
        WriteFile(root_ + "/web/lastmessageid", std::string(c.text) + "\n");
        std::unique_ptr<SIM_OnlineMessageManager> messages;
        EXPECT_NO_THROW(messages = std::make_unique<SIM_OnlineMessageManager>(*server_, root_));
        if (messages == nullptr)
        {
            continue;
        }
        EXPECT_EQ(messages->HighestId(), c.highest);
        // The next fetch asks for what is newer than that.
        messages->FetchNewMessages();
        EXPECT_TRUE(LastTarget().ends_with("&lastmessageid=" + std::to_string(c.highest)))
            << LastTarget();
    }
}

// A run in which no fetch brought anything and nothing was deleted leaves the cache and the
// highest-id file byte for byte and with their times; with no cache, none is made.
TEST_F(OnlineMessagesCannedTest, ARunThatChangedNothingLeavesTheCacheAlone)
{
    const std::string cache = root_ + "/web/oldmessages.txt";
    const std::string highest = root_ + "/web/lastmessageid";
    const std::string lines = "##,57,2026-1-2,msg,Cal,\"old news\"\n";
    for (const bool fetch : {false, true})
    {
        SCOPED_TRACE(fetch ? "a fetch that finds nothing" : "no fetch");
        std::filesystem::remove(cache);
        std::filesystem::remove(highest);
        Answer({200, ""});
        {
            SIM_OnlineMessageManager messages(*server_, root_);
            if (fetch)
            {
                EXPECT_EQ(messages.FetchNewMessages(), 0);
            }
            messages.Shutdown();
        }
        EXPECT_FALSE(std::filesystem::exists(cache));
        EXPECT_FALSE(std::filesystem::exists(highest));

        WriteFile(cache, lines);
        WriteFile(highest, "60\n");
        // An old time: a write, however quick, would change it.
        const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(50);
        std::filesystem::last_write_time(cache, old);
        std::filesystem::last_write_time(highest, old);
        Answer({200, lines});
        {
            SIM_OnlineMessageManager messages(*server_, root_);
            if (fetch)
            {
                EXPECT_EQ(messages.FetchNewMessages(), 0);
            }
            messages.Shutdown();
        }
        EXPECT_EQ(ReadFile(cache), lines);
        EXPECT_EQ(ReadFile(highest), "60\n");
        EXPECT_EQ(std::filesystem::last_write_time(cache), old);
        EXPECT_EQ(std::filesystem::last_write_time(highest), old);
    }
}
} // namespace
