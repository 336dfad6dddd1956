#include "OnlineTestSupport.h"

#include "online/SIM_OnlineMessageManager.h"

#include <filesystem>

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
