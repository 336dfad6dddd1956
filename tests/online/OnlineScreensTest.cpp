/*
 * Runs the online windows against a real server process on loopback and checks both what the
 * player would see and what ends up on disk. A test opens a window through the window manager or a
 * screen through its accessor, works it by calls or clicks, then reads its fields, its drawn text
 * and the files under the user root. The player and the other captains share one transport and one
 * server, so a name or message from a captain is there for the player's next request. Where
 * captains write to Ann, her name is registered first; message managers and windows are made after
 * the state they are meant to find.
 */
#include "OnlineServerFixture.h"

#include "app/UserFolderService.h"
#include "engine/GHashTable.h"
#include "engine/LibTextChunk.h"
#include "engine/LibTextRecorder.h"
#include "engine/LibTextRenderer.h"
#include "engine/SIM_Internet.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_SubtleTextButton.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameNavigation.h"
#include "online/GUI_Inbox.h"
#include "online/GUI_LoginNameWindow.h"
#include "online/GUI_LoginScreen.h"
#include "online/GUI_OnlineMessage.h"
#include "online/GUI_OnlineMessagePopup.h"
#include "online/SIM_OnlineMessageManager.h"
#include "online/SIM_Server.h"
#include "online/StatusColours.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
namespace fs = std::filesystem;

class OnlineScreensTest : public OnlineServerFixture
{
protected:
    // Counts requests whoever sent them, captains included, so a test compares the count before
    // and after a step rather than expecting a fixed number.
    std::size_t RequestCount() const { return server_->Requests().size(); }
    // Every text a window draws in one frame, joined.
    static std::string DrawnText(GUI_WindowBase& window)
    {
        // The renderer is shared and is handed a plain pointer to the local recorder, so the
        // pointer has to be set back to null before this returns; otherwise later drawing could
        // reach a dead object.
        LibTextRenderer& text = GetTextRenderer();
        LibTextRecorder recorder;
        text.SetRecorder(&recorder);
        window.Draw();
        text.SetRecorder(nullptr);
        std::string drawn;
        // Each chunk gets its own newline, so a sentence wrapped into two chunks cannot be found
        // in the result as one string. Finding a whole sentence here therefore also shows that it
        // was drawn on one line.
        for (const auto& chunk : recorder.chunks)
            drawn += chunk->text + "\n";
        return drawn;
    }
};

TEST_F(OnlineScreensTest, ANewNameIsAcceptedStoredAndShownGreen)
{
    auto* window = GetWindowManager().Open<GUI_LoginNameWindow>(GetServer());
    EXPECT_EQ(window->nameField->GetText(), "");
    EXPECT_EQ(window->accepted, 0);
    EXPECT_EQ(window->statusText, GetString("INTERNET_USERNAME_NOTSET"));
    EXPECT_EQ(window->StatusColour(), 0x80FFFFFFu);
    Render();
    EXPECT_FALSE(window->submitButton->enabled) << "nothing typed";

    // The outer spaces are there to be trimmed: two in front and one behind go, the one inside the
    // name stays, and the file must hold exactly "Captain Ann".
    window->nameField->SetText("  Captain Ann ");
    Render();
    ASSERT_TRUE(window->submitButton->enabled);
    window->Submit();
    EXPECT_EQ(window->accepted, 1);
    EXPECT_EQ(window->statusText, GetString("INTERNET_USERNAME_ACCEPTED"));
    EXPECT_EQ(window->StatusColour(), 0xFF20FF20u);
    EXPECT_EQ(ReadFile(UserRoot() + "/web/vltcdu"), "Captain Ann");

    // Opened again, it holds the stored name and says so.
    GetWindowManager().DeleteWindow(window);
    // The first pointer is dead once its window is deleted, so everything from here on reads the
    // new window, which Live() must also return.
    auto* again = GetWindowManager().Open<GUI_LoginNameWindow>(GetServer());
    EXPECT_EQ(again->nameField->GetText(), "Captain Ann");
    EXPECT_EQ(again->accepted, 1);
    EXPECT_EQ(GUI_LoginNameWindow::Live(), again);
}

TEST_F(OnlineScreensTest, ATakenNameShowsTheServersWordsAndKeepsTheFile)
{
    // Bea is registered from another folder with an account of its own, which is what makes the
    // name taken for this player.
    Captain("Bea");
    GetServer().WriteUserName("Ann");
    // Ann is accepted first so that there is a stored name to lose: the refused "Bea" must not
    // overwrite it.
    ASSERT_TRUE(GetServer().ApplyUserName("Ann"));
    auto* window = GetWindowManager().Open<GUI_LoginNameWindow>(GetServer());
    ASSERT_EQ(window->accepted, 1);
    window->nameField->SetText("Bea");
    window->Submit();
    EXPECT_EQ(window->accepted, 0);
    EXPECT_EQ(window->statusText, "That name is already taken");
    EXPECT_EQ(window->StatusColour(), kAnswerRefusedColour) << "a refusal reads as an error";
    EXPECT_EQ(ReadFile(UserRoot() + "/web/vltcdu"), "Ann") << "the stored name stays";
}

TEST_F(OnlineScreensTest, NoServerSaysSoRatherThanAnEarlierAnswer)
{
    Captain("Bea");
    auto* window = GetWindowManager().Open<GUI_LoginNameWindow>(GetServer());
    window->nameField->SetText("Bea");
    window->Submit();
    // A refusal is put on the status line before the server stops. If the next attempt left the
    // old text standing, the check after it would still see "already taken" and fail.
    ASSERT_EQ(window->statusText, "That name is already taken");
    server_->Stop();
    window->nameField->SetText("Cal");
    window->Submit();
    EXPECT_EQ(window->accepted, 0);
    EXPECT_EQ(window->statusText, GetString("INTERNET_USERNAME_NOSERVER"));
    EXPECT_EQ(window->StatusColour(), kAnswerRefusedColour);
    // No name was ever accepted for this player, so the file must not exist at all, not even
    // empty: neither a refusal nor an unreachable server may write it.
    EXPECT_FALSE(fs::exists(UserRoot() + "/web/vltcdu"));
}

TEST_F(OnlineScreensTest, TheLoginScreenDropsTheApostropheAndPlacesItsBar)
{
    GUI_LoginScreen& screen = GetLoginScreen();
    screen.Activate();
    GUI_LoginNameWindow* window = screen.NameWindow();
    ASSERT_NE(window, nullptr);
    // The layout is checked for a screen of 1024 by 768. The window runs from 162 to 862, which is
    // centred, and the messages button from 792 to 992.
    EXPECT_EQ(window->rect.left, 1024 / 2 - 350);
    EXPECT_EQ(window->rect.top, 240);
    EXPECT_EQ(window->rect.right - window->rect.left, 700);
    EXPECT_EQ(screen.MainMenuButton().rect.left, 32);
    EXPECT_EQ(screen.MainMenuButton().rect.top, 768 - 32);
    EXPECT_EQ(screen.MessagesButton().rect.left, 1024 - 232);
    EXPECT_EQ(screen.MessagesButton().rect.right, 1024 - 32);
    // Focus is set by hand on both sides, the screen's pointer and the field's own flag, in place
    // of a click into the field.
    screen.keyboardFocus = window->nameField;
    window->nameField->focused = true;
    screen.OnKey(GUI_LoginScreen::kApostropheKey);
    EXPECT_EQ(window->nameField->GetText(), "");
    // An ordinary key must still arrive. Without this check the empty field above could just as
    // well mean that no key reaches it.
    screen.OnKey(30); // A
    EXPECT_EQ(window->nameField->GetText().size(), 1u);
    // Deactivate takes the name window away, as the two checks after it show, so the screen's
    // pointer to that window's field is cleared first.
    screen.keyboardFocus = nullptr;
    screen.Deactivate();
    EXPECT_EQ(screen.NameWindow(), nullptr);
    EXPECT_EQ(GUI_LoginNameWindow::Live(), nullptr);
}

// The status line says challenges are open once the name is registered; the bar offers the
// way there from then on.
TEST_F(OnlineScreensTest, ARegisteredNameOpensTheWayToTheChallenges)
{
    GUI_LoginScreen& screen = GetLoginScreen();
    screen.Activate();
    GUI_LoginNameWindow* window = screen.NameWindow();
    ASSERT_NE(window, nullptr);
    GUI_ButtonText& challenges = screen.ChallengesButton();
    EXPECT_EQ(challenges.rect.left, 1024 / 2 - 100);
    EXPECT_EQ(challenges.rect.top, 768 - 32);
    // The button sits between its two neighbours on the bar, and these two comparisons keep it
    // from overlapping either of them; touching edges are allowed.
    EXPECT_GE(challenges.rect.left, screen.MainMenuButton().rect.right);
    EXPECT_LE(challenges.rect.right, screen.MessagesButton().rect.left);
    // The button's state is read after an Update, here and again once the name is accepted,
    // because that is the step in which the screen follows the name.
    screen.Update();
    EXPECT_FALSE(challenges.enabled) << "no name yet";

    window->nameField->SetText("Captain Dee");
    window->Submit();
    ASSERT_EQ(window->accepted, 1);
    screen.Update();
    EXPECT_TRUE(challenges.enabled);
    // The callback is run directly instead of through a click. It moves the navigation to mode 6,
    // and the test then switches to mode 0 so that it does not end in the mode it opened.
    challenges.callback(0);
    EXPECT_EQ(Navigation().GetModeId(), 6);
    Navigation().SwitchMode(0, nullptr);
    screen.Deactivate();
    // The way out starts a screen transition, which must not outlive this test's textures.
    GUI_Transition& transition = GetTransition();
    transition.active = false;
    transition.restartPending = false;
    transition.mask = nullptr;
}

// One typed text and what SubmittableName must make of it; nullopt means that nothing is to be
// sent.
struct NameCase
{
    const char* typed;
    std::optional<std::string> sent;
};

class UserNameRulesTest : public ::testing::TestWithParam<NameCase>
{
};

// SubmittableName is a static function of the text alone, so these cases need neither a window nor
// a server.
TEST_P(UserNameRulesTest, TheWindowSendsOnlyATrimmedNonBlankName)
{
    EXPECT_EQ(GUI_LoginNameWindow::SubmittableName(GetParam().typed), GetParam().sent);
}

// Spaces at the ends are cut and those inside stay. A tab or newline is not trimmed but refuses
// the whole name, even at the end as in "Ann\t". Quotes, brackets and semicolons pass through
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Names, UserNameRulesTest,
    ::testing::Values(NameCase{"", std::nullopt}, NameCase{"    ", std::nullopt},
                      NameCase{"Ann", "Ann"}, NameCase{"  Ann  ", "Ann"},
                      NameCase{"Red Ann", "Red Ann"}, NameCase{"Ann\t", std::nullopt},
                      NameCase{"a\nb", std::nullopt},
                      NameCase{"x'); DROP TABLE names;--", "x'); DROP TABLE names;--"}));

// The limit applies after trimming: 130 typed characters, two of them outer spaces, leave 128 and
// pass. With 129 letters the name is refused outright, not cut down to 128.
TEST(UserNameLengthTest, AtMost128CharactersAfterTrimming)
{
    EXPECT_EQ(GUI_LoginNameWindow::SubmittableName(std::string(128, 'n')), std::string(128, 'n'));
    EXPECT_EQ(GUI_LoginNameWindow::SubmittableName(" " + std::string(128, 'n') + " "),
              std::string(128, 'n'));
    EXPECT_EQ(GUI_LoginNameWindow::SubmittableName(std::string(129, 'n')), std::nullopt);
}

TEST_F(OnlineScreensTest, AnEmptyStoredNameAsksNothing)
{
    // This leaves a stored name that is empty, which must count the same as having no name to ask
    // for.
    GetServer().WriteUserName("");
    SIM_OnlineMessageManager messages(GetServer(), UserRoot());
    // The count is taken after the manager is made, so it covers the check for new messages and
    // nothing before it.
    const std::size_t before = RequestCount();
    CheckForNewOnlineMessages(GetServer(), messages);
    EXPECT_EQ(RequestCount(), before);
    EXPECT_EQ(GUI_OnlineMessagePopup::Current(), nullptr);
}

TEST_F(OnlineScreensTest, NewMessagesBringTheEnvelopeWithTheirCount)
{
    // Ann has to be known to the server before Bea writes to her. Registering also brings the
    // welcome message, which is why the envelope shows 2 after one message was sent.
    GetServer().WriteUserName("Ann");
    ASSERT_TRUE(GetServer().ApplyUserName("Ann"));
    SIM_Server& bea = Captain("Bea");
    ASSERT_TRUE(bea.SendOnlineMessage("Rematch at dawn?", "Ann"));
    SIM_OnlineMessageManager messages(GetServer(), UserRoot());
    CheckForNewOnlineMessages(GetServer(), messages);
    GUI_OnlineMessagePopup* popup = GUI_OnlineMessagePopup::Current();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CountText(), "2") << "the welcome and Bea's";
    // Nothing new: no new envelope.
    CloseOnlineMessagePopup();
    // The same manager is asked again, and it already holds both messages. The first envelope was
    // closed beforehand, so one found now could only come from this second check.
    CheckForNewOnlineMessages(GetServer(), messages);
    EXPECT_EQ(GUI_OnlineMessagePopup::Current(), nullptr);
}

TEST_F(OnlineScreensTest, TheEnvelopeSlidesUpFromBelowTheScreen)
{
    GUI_OnlineMessagePopup* popup = ShowOnlineMessagePopup(3);
    EXPECT_EQ(popup->rect.left, 1024 - 80);
    EXPECT_EQ(popup->rect.top, 768 + 40);
    // From 808 the first 400 lifts the envelope 60 pixels, to 748. At that pace another 800 would
    // be 120 more, but only the 60 left to the resting place at 688 are taken, and no later step
    // moves it further.
    popup->Slide(400.0f);
    EXPECT_EQ(popup->rect.top, 768 - 20);
    popup->Slide(800.0f);
    EXPECT_EQ(popup->rect.top, 768 - 80);
    popup->Slide(5000.0f);
    EXPECT_EQ(popup->rect.top, 768 - 80);
    EXPECT_EQ(popup->rect.right - popup->rect.left, 64);
    // A second envelope takes the place of the first as the current one, so the older pointer is
    // not used after this.
    GUI_OnlineMessagePopup* second = ShowOnlineMessagePopup(4);
    EXPECT_EQ(GUI_OnlineMessagePopup::Current(), second);
    EXPECT_EQ(second->CountText(), "4");
}

TEST_F(OnlineScreensTest, TheInboxListsDeletesAndBlocksThroughItsRows)
{
    // The real strings are loaded because this test compares whole English sentences, not just the
    // result of a lookup by key.
    GetStringTable().LoadSection("data/strings.ini", false);
    GetServer().WriteUserName("Ann");
    ASSERT_TRUE(GetServer().ApplyUserName("Ann"));
    SIM_Server& bea = Captain("Bea");
    SIM_Server& cal = Captain("Cal");
    ASSERT_TRUE(bea.SendOnlineMessage("Well fought, Ann.", "Ann"));
    ASSERT_TRUE(cal.SendOnlineMessage("Your frigates, again", "Ann"));
    ASSERT_TRUE(bea.SendOnlineMessage("Again tomorrow?", "Ann"));
    SIM_OnlineMessageManager messages(GetServer(), UserRoot());
    auto* inbox = GetWindowManager().Open<GUI_Inbox>(messages);
    // Three messages were sent and the welcome makes four. The rows follow the order of sending,
    // so Bea's first is at 1 and Cal's at 2.
    ASSERT_EQ(inbox->Rows().size(), 4u);
    EXPECT_EQ(inbox->Rows()[1]->Message().sender, "Bea");
    EXPECT_EQ(inbox->Rows()[1]->Message().message, "Well fought, Ann.");
    EXPECT_EQ(inbox->Rows()[2]->Message().sender, "Cal");
    EXPECT_EQ(inbox->ScrollBar().maxFirstLine, 0);
    EXPECT_TRUE(inbox->ChallengesButton().enabled) << "a name is stored";
    Render();

    // Delete Cal's message with its row's button.
    GUI_OnlineMessage* calRow = inbox->Rows()[2];
    // The rectangle is copied before the click, since the click removes this row and calRow must
    // not be used afterwards.
    const GUIRect del = calRow->DeleteButton().rect;
    EXPECT_EQ(del.left, calRow->rect.left + 2 + 10);
    EXPECT_EQ(del.right - del.left, 100);
    EXPECT_EQ(inbox->statusText, "");
    EXPECT_TRUE(Click((del.left + del.right) / 2, (del.top + del.bottom) / 2));
    ASSERT_EQ(inbox->Rows().size(), 3u);
    for (GUI_OnlineMessage* row : inbox->Rows())
        EXPECT_NE(row->Message().sender, "Cal");
    EXPECT_EQ(inbox->statusText, "Deleted the message from Cal.");
    EXPECT_EQ(inbox->statusColour, kAnswerTakenColour);
    EXPECT_NE(DrawnText(*inbox).find("Deleted the message from Cal."), std::string::npos);

    // Block Bea from one of hers: both go.
    GUI_OnlineMessage* beaRow = inbox->Rows()[1];
    ASSERT_EQ(beaRow->Message().sender, "Bea");
    const GUIRect block = beaRow->BlockButton().rect;
    EXPECT_EQ(block.left, beaRow->rect.left + 2 + 150 + 10);
    EXPECT_TRUE(Click((block.left + block.right) / 2, (block.top + block.bottom) / 2));
    // Blocking works on the sender and not on the one row: of three messages both of Bea's go. The
    // manager's own list is checked as well, because the rows are just a view of it.
    ASSERT_EQ(inbox->Rows().size(), 1u);
    EXPECT_EQ(messages.AllMessages().size(), 1u);
    EXPECT_EQ(inbox->statusText,
              "Blocked Bea: their messages are gone, and no more will reach you.");
    EXPECT_EQ(inbox->statusColour, kAnswerTakenColour);
    // The cache holds what is left, and a new fetch brings none of it back.
    const std::string cache = ReadFile(messages.CachePath());
    EXPECT_EQ(cache.find("Bea"), std::string::npos);
    EXPECT_EQ(cache.find("Cal"), std::string::npos);
    inbox->Refresh();
    EXPECT_EQ(inbox->Rows().size(), 1u);
    EXPECT_EQ(DrawnText(*inbox).find(GetString("INBOX_EMPTY")), std::string::npos);

    // The last one, with the server gone: it goes from here, and the inbox says what that
    // means; the empty inbox says it is empty.
    server_->Stop();
    GUI_OnlineMessage* last = inbox->Rows()[0];
    const GUIRect lastDelete = last->DeleteButton().rect;
    EXPECT_TRUE(
        Click((lastDelete.left + lastDelete.right) / 2, (lastDelete.top + lastDelete.bottom) / 2));
    EXPECT_TRUE(inbox->Rows().empty());
    EXPECT_EQ(inbox->statusText, GetString("INBOX_NOSERVER"));
    EXPECT_EQ(inbox->statusColour, kAnswerRefusedColour);
    const std::string drawn = DrawnText(*inbox);
    EXPECT_NE(drawn.find("No messages yet."), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("the server could not be reached"), std::string::npos) << drawn;
}

// Block on the game's own welcome acts at once, as on any row; what it came to takes two
// lines, both inside the dialog, below the list's frame and above the dialog's own.
TEST_F(OnlineScreensTest, ABlockStatusOfTwoLinesStaysInsideTheInbox)
{
    GetStringTable().LoadSection("data/strings.ini", false);
    GetServer().WriteUserName("Ann");
    ASSERT_TRUE(GetServer().ApplyUserName("Ann"));
    SIM_OnlineMessageManager messages(GetServer(), UserRoot());
    auto* inbox = GetWindowManager().Open<GUI_Inbox>(messages);
    ASSERT_EQ(inbox->Rows().size(), 1u);
    const std::string sender = inbox->Rows()[0]->Message().sender;
    EXPECT_EQ(sender, "Veltrane Command");
    const GUIRect block = inbox->Rows()[0]->BlockButton().rect;
    EXPECT_TRUE(Click((block.left + block.right) / 2, (block.top + block.bottom) / 2));
    EXPECT_TRUE(inbox->Rows().empty());
    EXPECT_EQ(inbox->statusText,
              "Blocked Veltrane Command: their messages are gone, and no more will reach you.");

    // This records a frame by hand instead of calling DrawnText, because the checks need the
    // position and colour of each chunk and not just its words.
    LibTextRenderer& text = GetTextRenderer();
    LibTextRecorder recorder;
    text.SetRecorder(&recorder);
    inbox->Draw();
    text.SetRecorder(nullptr);
    // The status lines are picked out by their colour, so any other text drawn in that colour
    // would be counted too. The pointers belong to the recorder, which must outlive this list.
    std::vector<const LibTextChunk*> status;
    for (const auto& chunk : recorder.chunks)
        if (chunk->colour == inbox->statusColour)
            status.push_back(chunk.get());
    ASSERT_EQ(status.size(), 2u) << "the sentence is wider than the room beside the button";
    // Wrapping breaks the sentence at a space and drops it, so joining the two lines with one
    // space must give back the full text.
    EXPECT_EQ(status[0]->text + " " + status[1]->text, inbox->statusText);
    // A few pixels clear of the list's frame above and of the dialog's edge below.
    constexpr float kClear = 4.0f;
    for (const LibTextChunk* line : status)
    {
        EXPECT_GE(line->y, static_cast<float>(inbox->clientRect.bottom) + kClear) << line->text;
        EXPECT_LE(line->y + line->size, static_cast<float>(inbox->rect.bottom) - kClear)
            << line->text;
        EXPECT_LT(line->x + line->width, static_cast<float>(inbox->ChallengesButton().rect.left));
    }
}

TEST_F(OnlineScreensTest, TwentyMessagesScrollSevenRowsAtATime)
{
    GetServer().WriteUserName("Ann");
    ASSERT_TRUE(GetServer().ApplyUserName("Ann"));
    std::string cache;
    // The notes get ids 1001 to 1020 and dates that rise with them, from 2026-12-2 for the first
    // to 2026-12-21 for the twentieth. The file is written before the manager is made, so that the
    // inbox opens with it.
    for (int id = 1; id <= 20; ++id)
        cache += "##," + std::to_string(1000 + id) + ",2026-12-" + std::to_string(id % 28 + 1) +
                 ",msg,Dal,\"note " + std::to_string(id) + "\"\n";
    WriteFile(UserRoot() + "/web/oldmessages.txt", cache);
    SIM_OnlineMessageManager messages(GetServer(), UserRoot());
    auto* inbox = GetWindowManager().Open<GUI_Inbox>(messages);
    ASSERT_EQ(messages.AllMessages().size(), 20u) << "the welcome is older than the cache";
    ASSERT_EQ(inbox->Rows().size(), 7u);
    // Seven of the twenty rows show at once, so the last possible first line is 20 - 7 = 13.
    EXPECT_EQ(inbox->ScrollBar().maxFirstLine, 13);
    EXPECT_EQ(inbox->Rows()[0]->rect.top, inbox->HeaderRects()[0].bottom + 2);
    // One step moves the list by a single message, not by a page: "note 2" comes to the top and
    // there are still seven rows.
    inbox->ScrollBar().ScrollDown();
    Render(); // the inbox sees the scroll and rebuilds its rows
    EXPECT_EQ(inbox->Rows()[0]->Message().message, "note 2");
    EXPECT_EQ(inbox->Rows().size(), 7u);
}

TEST_F(OnlineScreensTest, WithoutANameTheInboxLeavesTheChallengesShut)
{
    GetStringTable().LoadSection("data/strings.ini", false);
    // No name has been written in this test, so the inbox has no messages to list, not even the
    // welcome, and the button stays disabled.
    SIM_OnlineMessageManager messages(GetServer(), UserRoot());
    auto* inbox = GetWindowManager().Open<GUI_Inbox>(messages);
    EXPECT_TRUE(inbox->Rows().empty());
    EXPECT_NE(DrawnText(*inbox).find("No messages yet."), std::string::npos);
    EXPECT_FALSE(inbox->ChallengesButton().enabled);
    EXPECT_EQ(inbox->rect.right - inbox->rect.left, 900);
    EXPECT_EQ(inbox->rect.bottom - inbox->rect.top, 540);
}
} // namespace
