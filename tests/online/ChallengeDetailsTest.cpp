/*
 * Exercises the challenge details dialog and what hangs on it, from plain functions up to a real
 * server in the test process. The first tests feed pictures, pack names, stored page paths and
 * history lines to single functions and compare what comes back. The screen tests then run one
 * path: a challenge is posted, the list screen downloads it, the details open, and accepting leads
 * to the deployment screen or to a message. Downloads and checks run on workers, so a test waits
 * for the done flag and then draws or updates a frame to let the result take effect. The list
 * screen, challenge database, deployment screen and battle session are shared by the whole
 * process, so tests clear what they put there.
 */
#include "GameDesktop.h"
#include "OnlineServerFixture.h"
#include "RawConnection.h"
#include "RecordingDesktop.h"
#include "ShellStub.h"
#include "StarterDataSupport.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_ChallengeBattle.h"
#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "engine/D3DEngine.h"
#include "engine/GHook.h"
#include "engine/LibTextChunk.h"
#include "engine/LibTextRecorder.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "frontend/WebLinks.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_SubtleTextButton.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "online/GUI_ChallengeDetails.h"
#include "online/GUI_ChallengeDetailsData.h"
#include "online/GUI_ChallengeDetailsHistory.h"
#include "online/GUI_ChallengeHistoryEntry.h"
#include "online/GUI_ChallengeList.h"
#include "online/GUI_ChallengeListClientWindow.h"
#include "online/GUI_ChallengeListWindow.h"
#include "online/GUI_ChallengeStrip.h"
#include "online/GUI_ChallengeThumbnail.h"
#include "online/GUI_ChallengeUpsell.h"
#include "online/GUI_ColumnSortButton.h"
#include "online/GUI_RetaliationsList.h"
#include "online/SIM_ChallengeDatabase.h"
#include "online/SIM_ChallengeFile.h"
#include "online/SIM_ChallengeRecord.h"
#include "online/SIM_ChallengeReporter.h"
#include "online/SIM_Server.h"
#include "online/SIM_ThumbnailCheck.h"
#include "platform/ImageFile.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using testsupport::ReadFile;
using testsupport::RegisteredDesignNames;
using testsupport::WriteFile;
using Table = GUI_ChallengeListClientWindow;

namespace
{
namespace fs = std::filesystem;

// Copies by range, so zero bytes inside picture data are kept along with the rest.
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string JpegOf(const std::string& path, int width, int height)
{
    // Four bytes for each pixel, all 0x80: a 64 by 48 picture takes 12288 bytes before
    // compression.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 0x80);
    EXPECT_TRUE(platform::SaveJpeg(path, width, height, rgba));
    // Hands back the compressed bytes as a string, and leaves the file in place: Post ignores the
    // result and uploads the file itself.
    return ReadFile(path);
}

// Waits (bounded) for a worker's done flag.
bool WaitFor(const std::function<bool()>& done)
{
    // Up to 1000 sleeps of 10 ms, so a worker gets about ten seconds. The flag is tested before
    // each sleep, and work already finished costs no wait.
    for (int i = 0; i < 1000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asks once more, so a flag raised during the last sleep still counts; after a timeout the
    // caller's EXPECT_TRUE sees false.
    return done();
}

// The frame's part in a mode switch: leaving the list screen deactivates it.
class RecordingNavigation final : public GameNavigation
{
public:
    // The list is deactivated while modeId_ still names the old mode, and the new one is stored
    // last. Setting the list mode while already on the list deactivates nothing.
    void SetMode(int id) override
    {
        modes.push_back(id);
        if (modeId_ == MODE_CHALLENGELIST && id != MODE_CHALLENGELIST)
            GetChallengeList().Deactivate();
        modeId_ = id;
    }
    // Stores the mode without touching `modes`, so the switches made by OpenScreen don't show up
    // where tests compare the recorded changes.
    void SwitchMode(int id, GUI_GameModeBase*) override { modeId_ = id; }
    int GetModeId() const override { return modeId_; }
    GUI_GameModeBase* GetMode() const override { return nullptr; }
    void OnKey(int) override {}
    void Shutdown() override {}
    void TakeScreenshot() override {}

    // Modes asked for through SetMode, in order; an empty list means the game never asked to leave
    // the screen.
    std::vector<int> modes;

private:
    int modeId_ = 0;
};
} // namespace

// ---- thumbnails ------------------------------------------------------------------------

struct ThumbnailCase
{
    const char* name;
    // A function rather than ready bytes, because the JPEG cases write a file and the folder
    // exists only once the fixture is set up.
    std::function<std::vector<std::uint8_t>(const std::string& folder)> bytes;
    // The verdict expected from the check; a refused picture must also come with a reason.
    bool usable;
};

// Joins the temporary user folder, where JPEG cases are written, with the table of pictures.
class ThumbnailCheckTest : public testsupport::UserRootFixture,
                           public ::testing::WithParamInterface<ThumbnailCase>
{
};

TEST_P(ThumbnailCheckTest, OnlySmallWholePicturesPass)
{
    const std::vector<std::uint8_t> bytes = GetParam().bytes(UserRoot());
    std::string why;
    EXPECT_EQ(SIM_ThumbnailCheck::IsUsable(bytes, why), GetParam().usable) << why;
    if (!GetParam().usable)
    {
        // A refusal has to explain itself, so a false result with an empty reason fails too.
        EXPECT_FALSE(why.empty());
    }
}

namespace
{
// Builds the first 33 bytes of a PNG: 8 of signature, 8 of chunk length and type, 8 of size, and 9
// that close the header. No picture data follows, so whoever reads it learns a size and finds
// nothing to decode.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // PNG stores numbers with the high byte first: 100000 is 0x000186A0 and goes out as 00 01 86
    // A0.
    for (std::uint32_t v : {width, height})
        for (int shift : {24, 16, 8, 0})
            b.push_back(static_cast<std::uint8_t>(v >> shift));
    // Bit depth 8, colour type 6, three zero method bytes, then four zero bytes where the chunk's
    // checksum stands.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}
// A JPEG frame header that claims a size, with nothing behind it.
std::vector<std::uint8_t> JpegHeader(int width, int height)
{
    // Start marker, then a frame header whose length field, 11, counts itself and the nine bytes
    // after it. Height comes before width, each with the high byte first: 60000 is 0xEA60 and is
    // written EA 60. The frame has a single component.
    return {0xFF,
            0xD8,
            0xFF,
            0xC0,
            0,
            11,
            8,
            static_cast<std::uint8_t>(height >> 8),
            static_cast<std::uint8_t>(height),
            static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(width),
            1,
            1,
            0x11,
            0};
}
} // namespace

// The pair 1024 and 1025 pins the longest side allowed, and the two header cases claim huge sizes
// in a few bytes, so a check that trusted the claim would have to allocate for it. The case name
// becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ThumbnailCheckTest,
    ::testing::Values(
        ThumbnailCase{"smallJpeg",
                      [](const std::string& f) { return Bytes(JpegOf(f + "/a.jpg", 64, 48)); },
                      true},
        ThumbnailCase{"largestSide",
                      [](const std::string& f) { return Bytes(JpegOf(f + "/b.jpg", 1024, 8)); },
                      true},
        ThumbnailCase{"tooWide",
                      [](const std::string& f) { return Bytes(JpegOf(f + "/c.jpg", 1025, 8)); },
                      false},
        ThumbnailCase{"hugeClaimInAJpegHeader",
                      [](const std::string&) { return JpegHeader(60000, 60000); }, false},
        ThumbnailCase{"hugeClaimInAPngHeader",
                      [](const std::string&) { return PngHeader(100000, 100000); }, false},
        ThumbnailCase{"pngHeaderWithoutPicture",
                      [](const std::string&) { return PngHeader(16, 16); }, false},
        ThumbnailCase{"cutShortJpeg",
                      [](const std::string& f)
                      { return Bytes(JpegOf(f + "/d.jpg", 64, 64).substr(0, 40)); },
                      false},
        ThumbnailCase{"notAPicture",
                      [](const std::string&) { return Bytes("<html>no such file</html>"); }, false},
        ThumbnailCase{"empty", [](const std::string&) { return std::vector<std::uint8_t>{}; },
                      false},
        ThumbnailCase{"tooManyBytes",
                      [](const std::string& f)
                      {
                          // A whole 8 by 8 picture, so its size in pixels gives no ground for
                          // refusal.
                          std::vector<std::uint8_t> b = Bytes(JpegOf(f + "/e.jpg", 8, 8));
                          // Zeros after the picture's end bring the data to one byte past the
                          // limit, which makes the length the thing under test.
                          b.resize(SIM_ThumbnailCheck::kMaxBytes + 1, 0);
                          return b;
                      },
                      false}),
    [](const ::testing::TestParamInfo<ThumbnailCase>& info) { return info.param.name; });

// ---- the content pack offer's address --------------------------------------------------

struct LinkCase
{
    // Used as the end of the test's name, so letters and digits, and no two alike.
    const char* name;
    const char* base;
    const char* pack;
    const char* link; // empty: nothing is opened
};

class UpsellLinkTest : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(UpsellLinkTest, OnlyPlainPackNamesOnAWebBase)
{
    // BuildLink returns the finished address, or an empty string when the base or the pack name is
    // refused.
    EXPECT_EQ(GUI_ChallengeUpsell::BuildLink(GetParam().base, GetParam().pack), GetParam().link);
}

// The link is the base followed by "?content=" and the pack name. Names with a blank, an
// ampersand, a slash or a percent sign are refused whole rather than escaped, so a name can't add
// a parameter or change the path. A base with a query of its own is refused as well, since the
// link adds its own question mark.
INSTANTIATE_TEST_SUITE_P(
    Links, UpsellLinkTest,
    ::testing::Values(LinkCase{"plain", "https://shop.invalid/content", "vlt_deepspace",
                               "https://shop.invalid/content?content=vlt_deepspace"},
                      LinkCase{"dotsAndDashes", "https://shop.invalid/c", "Pack-2.1",
                               "https://shop.invalid/c?content=Pack-2.1"},
                      LinkCase{"blank", "https://shop.invalid/c", "deep space", ""},
                      LinkCase{"ampersand", "https://shop.invalid/c", "a&b=c", ""},
                      LinkCase{"slash", "https://shop.invalid/c", "../admin", ""},
                      LinkCase{"percent", "https://shop.invalid/c", "a%20b", ""},
                      LinkCase{"empty", "https://shop.invalid/c", "", ""},
                      LinkCase{"tooLong", "https://shop.invalid/c",
                               "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                               ""},
                      LinkCase{"plainHttp", "http://shop.invalid/c", "pack",
                               "http://shop.invalid/c?content=pack"},
                      LinkCase{"otherScheme", "ftp://shop.invalid/c", "pack", ""},
                      LinkCase{"baseWithQuery", "https://shop.invalid/c?x=1", "pack", ""},
                      LinkCase{"noBase", "", "pack", ""},
                      LinkCase{"notAWebAddress", "file:///etc/passwd", "pack", ""}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

// The stored base is a path on the server the game talks to, or a whole web address; nothing
// else becomes a link.
TEST(UpsellPageBaseTest, APathLiesOnTheConfiguredServer)
{
    // One stored value, the server the game is set to talk to, and the base expected from the two;
    // an empty base means no link can be built.
    struct Case
    {
        const char* stored;
        const char* server;
        const char* base;
    };
    // A relative path is joined to the server with a slash between them, and a whole web address
    // stands without regard to the server. A leading slash, a step up with "..", a blank and an
    // empty value all give nothing, and so does a good path on a server whose scheme isn't a web
    // one.
    const Case cases[] = {
        {"veltrane/store/content", "http://127.0.0.1:8080",
         "http://127.0.0.1:8080/veltrane/store/content"},
        {"veltrane/store/content", "https://vlt.example.org:443",
         "https://vlt.example.org:443/veltrane/store/content"},
        {"https://shop.invalid/c", "http://127.0.0.1:8080", "https://shop.invalid/c"},
        {"/etc/passwd", "http://127.0.0.1:8080", ""},
        {"veltrane/../../x", "http://127.0.0.1:8080", ""},
        {"veltrane/store content", "http://127.0.0.1:8080", ""},
        {"", "http://127.0.0.1:8080", ""},
        {"veltrane/store/content", "file://host:1", ""},
    };
    for (const Case& c : cases)
    {
        // Several rows store the same path, so the trace names the stored value and the failure
        // message adds the two addresses.
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ServerPageAddress(c.stored, c.server), c.base);
    }
}

TEST(UpsellLinkNameTest, SixtyFourCharactersAreAName)
{
    // The longest name accepted; together with the "tooLong" case above it marks the limit from
    // both sides.
    const std::string longest(64, 'a');
    EXPECT_EQ(GUI_ChallengeUpsell::BuildLink("https://shop.invalid/c", longest),
              "https://shop.invalid/c?content=" + longest);
}

// ---- the details history ---------------------------------------------------------------

TEST(DetailsHistoryTest, ParsesListLinesAndDropsHostileOnes)
{
    // Seven lines, of which three survive. A line needs the exact "##" mark and three fields: the
    // one with two fields, the HTML and the one marked "# " are dropped. A fourth field is ignored
    // rather than fatal. The last line is well formed but has a date of 2100 characters, and is
    // dropped for its length.
    std::istringstream in("##,10-03-05,ann,Victory\n"
                          "<html>\n"
                          "##,10-03-04,bea,Attempt,extra\n"
                          "##,only,two\n"
                          "# ,10-01-01,cal,Victory\n"
                          "##,10-03-06,da\x01n,Attempt\r\n" +
                          std::string("##,") + std::string(2100, 'x') + ",eve,Victory\n");
    const auto entries = GUI_ChallengeDetailsHistory::ParseHistory(in);
    // An ASSERT, because the lines below index the first three entries.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].date, "10-03-05");
    EXPECT_EQ(entries[0].name, "ann");
    EXPECT_EQ(entries[0].outcome, "Victory");
    EXPECT_EQ(entries[1].name, "bea");
    EXPECT_EQ(entries[1].outcome, "Attempt");
    // Control characters never reach the screen.
    EXPECT_EQ(entries[2].name, "da n");
    // The line ended in a carriage return and a newline; neither may stay on the outcome, or the
    // comparison fails.
    EXPECT_EQ(entries[2].outcome, "Attempt");
}

TEST(DetailsHistoryTest, SortsStablyAsText)
{
    using History = GUI_ChallengeDetailsHistory;
    // "bea" stands before "Cal" with the same date, which is what shows whether the sort by date
    // is stable.
    std::vector<History::Entry> list = {{.name = "bea", .outcome = "Victory", .date = "9/1/10"},
                                        {.name = "ann", .outcome = "Attempt", .date = "10/1/10"},
                                        {.name = "Cal", .outcome = "Attempt", .date = "9/1/10"}};
    // Dates are compared character by character: "10/1/10" goes first because '1' sorts before
    // '9'.
    History::SortEntries(list, History::Date);
    EXPECT_EQ(list[0].name, "ann"); // "10/..." before "9/...": text, not dates
    EXPECT_EQ(list[1].name, "bea"); // equal dates keep their order
    EXPECT_EQ(list[2].name, "Cal");
    // Plain character order again: 'C' has a lower code than 'a', so "Cal" comes before "ann".
    History::SortEntries(list, History::Name);
    EXPECT_EQ(list[0].name, "Cal"); // capitals first
    // The two attempts go before the victory; which attempt leads isn't checked.
    History::SortEntries(list, History::Outcome);
    EXPECT_EQ(list[0].outcome, "Attempt");
    EXPECT_EQ(list[2].outcome, "Victory");
}

// ---- the details dialog against the real server ----------------------------------------

namespace
{
// Sets up a player named "bea" with starter data, a list screen and a recorded navigation and
// desktop. Tests post challenges as other captains with Post, open the list with OpenScreen, reach
// a dialog with OpenDetails and press its button with Accept, mostly in that order.
class ChallengeDetailsScreenTest : public OnlineServerFixture
{
protected:
    void SetUp() override
    {
        // Has to come first: the user folder and the server that the rest of the set-up uses
        // belong to the base fixture.
        OnlineServerFixture::SetUp();
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
        fs::create_directories(UserRoot() + "/web/challenges");
        fs::create_directories(UserRoot() + "/web/challengedata");
        // The name is stored and then applied to the server. Player compares against the stored
        // one, and the dialog offers DELETE by it.
        GetServer().WriteUserName("bea");
        ASSERT_TRUE(GetServer().ApplyUserName("bea"));
        GetChallengeDatabase().Clear();
        // From here the game's mode changes reach nav_, which keeps them for the tests to compare.
        navigation_ = std::make_unique<ScopedHook<GameNavigation>>(NavigationHook(), nav_);
        desktop_ = std::make_unique<testsupport::RecordingDesktop>();
    }
    void TearDown() override
    {
        // Accepting a challenge may already have closed the list, so it is deactivated only while
        // its window exists.
        if (GetChallengeList().ListWindow() != nullptr)
            GetChallengeList().Deactivate();
        // Messages, offers and dialogs a test left open go here, before the data and the server
        // behind them.
        GetWindowManager().DeleteAllWindows();
        GetChallengeDatabase().Clear();
        // The deployment screen outlives the test and would otherwise hold on to the accepted
        // challenge and its designs.
        GetDeploymentGUI().SetScenario(nullptr);
        // The hooks and the data are undone in the reverse of the order SetUp made them, the base
        // fixture last.
        desktop_.reset();
        navigation_.reset();
        data_.reset();
        OnlineServerFixture::TearDown();
    }
    // Gives the server connection that acts under a name. The player's own name gives the game's
    // own connection; other names get a captain of their own, made at first use and found again in
    // captains_ afterwards.
    SIM_Server& Player(const std::string& name)
    {
        auto found = captains_.find(name);
        if (found != captains_.end())
            return *found->second;
        if (name == GetServer().ReadUserName())
            return GetServer();
        // A captain has a user folder of its own, and the web folders in it must exist before
        // files are written or downloaded there.
        SIM_Server& captain = Captain(name);
        fs::create_directories(captain.UserFolder() + "/web/challenges");
        fs::create_directories(captain.UserFolder() + "/web/challengedata");
        captains_[name] = &captain;
        return captain;
    }
    // A challenge of the sender's on the server, with a whole fleet file and a thumbnail;
    // the file's first pack may be one that is not installed.
    std::string Post(const std::string& sender, const std::string& recipient,
                     const std::string& parent = "", const std::string& missingPack = "",
                     const std::string& fileBytes = "")
    {
        // The order matters: the server hands out the id when the challenge is added, and the
        // fleet file and the thumbnail are then posted under that id. The checks are EXPECTs
        // because the function returns a value, which an ASSERT doesn't allow.
        SIM_Server& captain = Player(sender);
        EXPECT_TRUE(captain.AddChallenge(recipient, "Come and try", "skirmish_test", parent));
        const std::string id = captain.GetLastChallengeId();
        const std::string folder = captain.UserFolder();
        // Bytes given by the caller are posted just as they are, and missingPack then has no
        // effect.
        std::string bytes = fileBytes;
        if (bytes.empty())
        {
            // The file is written by the game's own writer in the sender's folder, so the
            // receiving side reads the real format.
            SIM_ChallengeFile file(folder);
            SIM_Scenario scenario;
            scenario.name = "skirmish_test";
            scenario.guiname = "Test Field";
            // The width matters later: the challenger sees the fleet mirrored, so a ship at 300 on
            // a field of 2000 turns up at 1700.
            scenario.mapsizex = 2000.0f;
            scenario.mapsizey = 1500.0f;
            scenario.fleetcostlimit = 40000;
            scenario.pilotlimit = 30;
            scenario.playerDeployment = {10, 20, 500, 1480};
            SIM_DeployedFleet fleet;
            auto ship = std::make_unique<SIM_DeployedShip>();
            ship->name = "Picket";
            // Once the challenge is accepted, this design is registered under the challenge's id:
            // for id 7 it would be "7_ai_fed_raider".
            ship->design = "ai_fed_raider";
            ship->x = 300.0f;
            ship->y = 700.0f;
            ship->shipid = 1;
            fleet.AddShip(std::move(ship));
            EXPECT_TRUE(
                file.WriteChallengeFile(recipient, "Come and try", sender, scenario, fleet));
            bytes = ReadFile(file.GetLastWrittenPath());
            if (!missingPack.empty())
            {
                // Two packs: the one not installed first, then the file's own list.
                std::string packs;
                // Writes 32 bits with the low byte first: 2 becomes 02 00 00 00.
                const auto put32 = [&packs](std::uint32_t v)
                {
                    for (int i = 0; i < 4; ++i)
                        packs.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
                };
                // The new count of packs, followed by the length and the letters of the pack that
                // isn't installed.
                put32(2);
                put32(static_cast<std::uint32_t>(missingPack.size()));
                packs += missingPack;
                // Skips the file's own four-byte count, which the count written above replaces.
                // Two is right as long as the file lists one pack itself; a scenario that made it
                // list more would need a higher number here.
                bytes = packs + bytes.substr(4);
            }
        }
        // The same path serves each posting by this sender, so the upload must finish before the
        // next call overwrites the file.
        const std::string path = folder + "/web/upload.vlt";
        WriteFile(path, bytes);
        EXPECT_TRUE(captain.PostChallenge(path, id));
        const std::string picture = folder + "/web/thumb.jpg";
        // 256 by 256 lies well within the limits of the thumbnail check, so a dialog for this
        // challenge has a picture to show.
        JpegOf(picture, 256, 256);
        EXPECT_TRUE(captain.PostThumbnail(picture, id));
        return id;
    }
    GUI_ChallengeListWindow& OpenScreen()
    {
        // Tells the navigation that the list is the current mode; without it a later SetMode
        // wouldn't deactivate the list.
        Navigation().SwitchMode(MODE_CHALLENGELIST, &GetChallengeList());
        GetChallengeList().Activate();
        GUI_ChallengeListWindow& window = *GetChallengeList().ListWindow();
        // Starts the download on a worker. The wait and FinishDownload then bring the new records
        // into the table without drawing a frame.
        window.table->Rebuild(true);
        EXPECT_TRUE(WaitFor([&] { return window.table->DownloadDone(); }));
        window.table->FinishDownload();
        return window;
    }
    // The row of that challenge, scrolled into view: the server's seed fills more than a
    // screen.
    GUI_ChallengeStrip* Row(const std::string& id)
    {
        GUI_ChallengeListClientWindow& table = *GetChallengeList().ListWindow()->table;
        // The first pass searches the rows as they stand, the second after the table has been
        // scrolled to the top and sorted by date. A null result after both means the list doesn't
        // show the challenge, which DeleteTest relies on.
        for (int pass = 0; pass < 2; ++pass)
        {
            for (GUI_ChallengeStrip* row : table.rows)
                if (row->record.id == id)
                    return row;
            // Newest first from the top, where a challenge just posted stands.
            if (table.scroll != nullptr)
                table.scroll->firstLine = 0;
            table.SetSortColumn(GUI_ChallengeListClientWindow::Date);
            // Choosing the column already in use turns its order, so a second call gives newest
            // first when the first one ended in oldest first.
            if (table.reverse == false)
                table.SetSortColumn(GUI_ChallengeListClientWindow::Date);
        }
        return nullptr;
    }
    // The row's Details button, then the history download to its end.
    GUI_ChallengeDetails& OpenDetails(const std::string& id)
    {
        GUI_ChallengeStrip* row = Row(id);
        EXPECT_NE(row, nullptr);
        // The button's callback gets its row as an integer, the way the window code passes it, so
        // no mouse click has to be aimed at the row.
        row->detailsButton->callback(reinterpret_cast<intptr_t>(row));
        GUI_ChallengeDetails* details = GUI_ChallengeDetails::Live();
        EXPECT_NE(details, nullptr);
        // The wait box must be up as soon as the dialog opens, while the history is still on its
        // way.
        EXPECT_NE(GUI_PleaseWait::Current(), nullptr);
        EXPECT_TRUE(WaitFor([&] { return details->history->DownloadDone(); }));
        Render(); // the history panel takes its list and the wait box goes
        EXPECT_EQ(GUI_PleaseWait::Current(), nullptr);
        return *details;
    }
    // ACCEPT, the check to its end, and the frame's update that acts on it.
    void Accept(GUI_ChallengeDetails& details)
    {
        // Starts the check on a worker. After a successful accept the list is left and the dialog
        // deleted, so a caller mustn't use `details` once this function returns.
        details.acceptButton->callback(reinterpret_cast<intptr_t>(&details));
        // Reads the dialog's own flag, so it has to come before the update that may delete the
        // dialog.
        EXPECT_TRUE(WaitFor([&] { return details.CheckDone(); }));
        Render();
        GetChallengeList().Update();
    }
    std::string MessageText() const
    {
        // Empty when no message box is open, so comparing with "" checks that the player was told
        // nothing.
        return GUI_Message::Live() ? GUI_Message::Live()->text : std::string();
    }

    std::unique_ptr<testsupport::StarterData> data_;
    // Declared before navigation_, so the hook that points at it is destroyed first.
    RecordingNavigation nav_;
    std::unique_ptr<ScopedHook<GameNavigation>> navigation_;
    std::unique_ptr<testsupport::RecordingDesktop> desktop_;
    // Addresses of captains already set up, not owned here; the player's own connection isn't
    // stored among them.
    std::map<std::string, SIM_Server*> captains_;
};
} // namespace

TEST_F(ChallengeDetailsScreenTest, DetailsShowTheChallengeItsThumbnailAndHistory)
{
    const std::string id = Post("ann", "all");
    // Both reports are made before the screen opens, so the list and the history are downloaded
    // with them included.
    ASSERT_TRUE(Player("cal").ReportChallengeAttempt(id));
    ASSERT_TRUE(Player("dan").ReportChallengeVictory(id));
    OpenScreen();
    GUI_ChallengeDetails& details = OpenDetails(id);
    // The title carries the id in brackets after the translated text.
    EXPECT_EQ(details.title, GetString("CHALLENGE_DETAILS_TITLE") + " (" + id + ")");
    // The values are checked by position: recipient, sender and taunt in 0 to 2, the id in 8.
    // Another order in the data panel means changing these numbers.
    EXPECT_EQ(details.data->values[0], "all");
    EXPECT_EQ(details.data->values[1], "ann");
    EXPECT_EQ(details.data->values[2], "Come and try");
    EXPECT_EQ(details.data->values[8], id);
    EXPECT_TRUE(details.thumbnail->available);
    EXPECT_TRUE(fs::exists(GetServer().GetThumbnailPath(id)));
    // Not the player's own: no DELETE; not downloaded yet.
    EXPECT_EQ(details.deleteButton, nullptr);
    // Without the file in the player's folder the button says DOWNLOAD; another test sees it turn
    // to FIGHT.
    EXPECT_FALSE(details.local);
    EXPECT_EQ(details.acceptButton->label, GetString("CHALLENGE_BUTTON_DOWNLOAD"));
    GUI_ChallengeDetailsHistory& history = *details.history;
    EXPECT_FALSE(history.WorkerRunning());
    ASSERT_EQ(history.entries.size(), 2u);
    // entryRows counts the rows that show an entry, while `rows` also holds the empty ones, so
    // loops over entries must stop at entryRows.
    EXPECT_EQ(history.entryRows, 2);
    EXPECT_GT(history.rows.size(), 2u); // empty rows fill the panel
    // The history's dates read as the server wrote them, as in the history dialog, in
    // letters small enough to stay in their column; the challenge's own date reads as the
    // list writes dates.
    LibTextRenderer& text = GetTextRenderer();
    LibTextRecorder recorder;
    // The renderer is shared and keeps the address of this local recorder, so it is detached right
    // after the one drawing it should see.
    text.SetRecorder(&recorder);
    history.Draw();
    text.SetRecorder(nullptr);
    for (int i = 0; i < history.entryRows; ++i)
    {
        const GUI_ChallengeHistoryEntry& row = *history.rows[static_cast<std::size_t>(i)];
        // Rows point into the vector of entries by index, so the test looks at the entry's own
        // row.
        ASSERT_EQ(row.entry, &history.entries[static_cast<std::size_t>(i)]);
        const std::string& date = row.date;
        int year = 0;
        int month = 0;
        int day = 0;
        // Three numbers joined by dashes, as the server writes a date; other separators would stop
        // the scan before 3.
        ASSERT_EQ(std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day), 3) << date;
        bool drawn = false;
        for (const auto& chunk : recorder.chunks)
            drawn = drawn || chunk->text == date;
        EXPECT_TRUE(drawn) << date;
        // Width depends on the current font and size, so the size the row really uses is set
        // before measuring.
        text.SetFont("zekton16.dds", row.dateSize);
        EXPECT_LE(text.GetTextWidth(date), 86) << date;
        EXPECT_GE(row.dateSize, 12.0f);
    }
    // Puts the shared renderer back to size 16 for whatever draws next.
    text.SetFont("zekton16.dds", 16.0f);
    // Eight characters with a slash at index 2, unlike the dashes in the history rows.
    EXPECT_EQ(details.data->values[5].size(), 8u) << details.data->values[5];
    EXPECT_EQ(details.data->values[5][2], '/');
    // The first press sorts by name upwards, which puts "cal" before "dan"; the second press on
    // the same header turns the order.
    history.headers[GUI_ChallengeDetailsHistory::Name]->Activate();
    EXPECT_EQ(history.entries[0].name, "cal");
    history.headers[GUI_ChallengeDetailsHistory::Name]->Activate();
    EXPECT_EQ(history.entries[0].name, "dan");
    EXPECT_EQ(history.entries[0].outcome, "Victory");
    Render();
}

// The history panel's rows are the history dialog's: date, name and outcome in three cells of
// their own, and a name too wide for its cell shows the words that fit, whole, without an
// ellipsis.
TEST_F(ChallengeDetailsScreenTest, HistoryRowsAreThreeCellsWithNamesCutAtAWord)
{
    const std::string id = Post("ann", "all");
    const std::string captain = "Admiral Vey of the Outer Reach";
    ASSERT_TRUE(Player(captain).ReportChallengeVictory(id));
    OpenScreen();
    GUI_ChallengeDetailsHistory& history = *OpenDetails(id).history;
    ASSERT_EQ(history.entryRows, 1);
    const GUI_ChallengeHistoryEntry& row = *history.rows.front();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    // A precondition: if the full name fitted its cell, nothing would be cut and the checks below
    // would prove nothing.
    ASSERT_GT(text.GetTextWidth(captain), GUI_ChallengeHistoryEntry::kNameWidth);
    EXPECT_FALSE(row.name.empty());
    // Compares one character more than is shown and expects a blank there, so the cut falls at a
    // word's end. If the row showed "Admiral Vey", the first 12 characters of the name would have
    // to be "Admiral Vey ".
    EXPECT_EQ(captain.compare(0, row.name.size() + 1, row.name + " "), 0)
        << "whole words: " << row.name;
    EXPECT_LT(text.GetTextWidth(row.name), GUI_ChallengeHistoryEntry::kNameWidth);
    // It ends inside its own cell, before the outcome's.
    Render();
    // The drawing just before gives the cells their places on the screen; 10 is the distance of
    // the text from its cell's left edge.
    EXPECT_LT(row.nameColumn.left + 10 + text.GetTextWidth(row.name), row.outcomeColumn.left)
        << row.name;
    LibTextRecorder recorder;
    text.SetRecorder(&recorder);
    history.Draw();
    text.SetRecorder(nullptr);
    std::vector<std::string> drawn;
    for (const auto& chunk : recorder.chunks)
        drawn.push_back(chunk->text);
    // The exact string must be among the pieces drawn, so the text on the screen is the shortened
    // name itself.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), row.name), drawn.end())
        << testing::PrintToString(drawn);
    for (const std::string& piece : drawn)
        EXPECT_EQ(piece.find("..."), std::string::npos) << piece;

    // Each row, filled or empty, is three cells: the panel shows between them.
    for (const GUI_ChallengeHistoryEntry* shown : {history.rows.front(), history.rows.back()})
    {
        // The samples are taken relative to the row's left edge, three pixels above its bottom.
        const int left = shown->rect.left;
        // Below the row's text.
        const int y = shown->rect.bottom - 3;
        // The gaps lie 94 and 254 pixels into the row. Each is compared with points 20 pixels to
        // either side, so 74 and 114 for the first, and both must be brighter by more than 60.
        for (const int gap : {left + 94, left + 254})
        {
            for (const int cell : {gap - 20, gap + 20})
                EXPECT_GT(Brightness(Pixel(cell, y)), Brightness(Pixel(gap, y)) + 60)
                    << "cell at " << cell - left << ", gap at " << gap - left;
        }
    }
}

// The last header stands clear of the scroll bar beside it, its caption whole inside it.
TEST_F(ChallengeDetailsScreenTest, TheOutcomeHeaderStandsClearOfTheScrollBar)
{
    const std::string id = Post("ann", "all");
    OpenScreen();
    GUI_ChallengeDetailsHistory& history = *OpenDetails(id).history;
    // Nobody has reported anything on this challenge, and the panel still has its scroll bar.
    ASSERT_NE(history.scroll, nullptr);
    const GUI_ColumnSortButton& outcome = *history.headers[GUI_ChallengeDetailsHistory::Outcome];
    EXPECT_GE(history.scroll->rect.left - outcome.rect.right, 6);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", outcome.CaptionSize());
    // The caption is measured at the size the button chose for it and must leave the inset free on
    // both sides.
    EXPECT_LE(static_cast<float>(text.GetTextWidth(outcome.caption)),
              static_cast<float>(outcome.width) - 2.0f * GUI_ColumnSortButton::kCaptionInset);
    EXPECT_GE(outcome.CaptionSize(), 12.0f);
    text.SetFont("zekton16.dds", 16.0f);
}

TEST_F(ChallengeDetailsScreenTest, ABadPictureShowsTheBlackSquare)
{
    const std::string id = Post("ann", "all");
    OpenScreen();
    // A picture already in the folder is used as it is: this one claims to be enormous.
    const std::string path = GetServer().GetThumbnailPath(id);
    // The same fifteen bytes as JpegHeader(60000, 60000): EA 60 twice is the claimed height and
    // width.
    std::string claim;
    for (std::uint8_t b : std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0xEA, 0x60,
                                                    0xEA, 0x60, 1, 1, 0x11, 0})
        claim.push_back(static_cast<char>(b));
    WriteFile(path, claim);
    // The file has to be in place before the dialog opens, because the picture is looked at then.
    GUI_ChallengeDetails& details = OpenDetails(id);
    EXPECT_FALSE(details.thumbnail->available);
    // A refused picture is removed from the folder as well, so it isn't found there the next time.
    EXPECT_FALSE(fs::exists(path));
    Render();
}

TEST_F(ChallengeDetailsScreenTest, AcceptingOpensTheDeploymentAndLeavingTheListDeletesTheDialog)
{
    const std::string id = Post("ann", "all");
    OpenScreen();
    GUI_ChallengeDetails& details = OpenDetails(id);
    // From here `details` refers to a deleted window, and the test asks the singletons instead.
    Accept(details);
    // The switch came after the window update; leaving the list deleted both windows.
    EXPECT_EQ(nav_.modes, (std::vector<int>{MODE_DEPLOYMENT}));
    EXPECT_EQ(GUI_ChallengeDetails::Live(), nullptr);
    EXPECT_EQ(GetChallengeList().ListWindow(), nullptr);
    EXPECT_TRUE(GetWindowManager().PendingDeletions().empty());
    EXPECT_EQ(MessageText(), "");

    GUI_DeploymentGUI& deployment = GetDeploymentGUI();
    ASSERT_NE(deployment.Challenge(), nullptr);
    const SIM_ChallengeBattle& accepted = *deployment.Challenge();
    // The screen uses the scenario inside the accepted challenge, not a copy, so the two must live
    // equally long.
    EXPECT_EQ(deployment.GetScenario(), &accepted.Scenario());
    EXPECT_EQ(deployment.GetScenario()->GetChallengeId(), id);
    EXPECT_EQ(deployment.GetScenario()->GetChallengeAuthor(), "ann");
    EXPECT_TRUE(deployment.GetScenario()->IsGenerated());
    // BACK on the deployment screen leads to the list again rather than to the menu mode a
    // skirmish might use.
    EXPECT_EQ(deployment.returnMode, MODE_CHALLENGELIST);
    EXPECT_EQ(accepted.GetRecord().id, id);
    EXPECT_EQ(accepted.GetRecord().sender, "ann");
    EXPECT_EQ(accepted.GetRecord().taunt, "Come and try");
    ASSERT_EQ(accepted.Fleet().Ships().size(), 1u);
    // The sender's ship stood on the left; the challenger meets it on the right.
    EXPECT_FLOAT_EQ(accepted.Fleet().Ships()[0]->x, 1700.0f);
    // The design's name gets the challenge's id in front, which keeps it apart from a design of
    // the same name that the player has.
    EXPECT_EQ(accepted.Fleet().Ships()[0]->design, id + "_ai_fed_raider");
    EXPECT_TRUE(fs::exists(GetServer().GetChallengeFilePath(id)));
}

namespace
{
std::unique_ptr<SIM_DeployedFleet> SampleFleet()
{
    auto fleet = std::make_unique<SIM_DeployedFleet>();
    // The path is relative, so the tests must run from the folder that holds the game's data.
    EXPECT_TRUE(fleet->Load("data/sample deployment/deployed.txt", nullptr, false));
    return fleet;
}

// The designs the ships of the battle's enemy side name, each one registered.
std::vector<std::string> EnemyDesigns(SIM_BattleSession& session)
{
    // The names come in the order of the ships, so a caller can compare the whole list. A design
    // that is named but not registered fails here.
    std::vector<std::string> names;
    for (const SIM_DeployedShip* ship : session.EnemyFleet().Ships())
    {
        names.push_back(ship->design);
        EXPECT_NE(SIM_ShipDesign::GetDesign(ship->design), nullptr) << ship->design;
    }
    return names;
}

// A plain skirmish in the game's battle session: the battle before it is let go.
void FightASkirmish()
{
    SIM_BattleSetup setup;
    setup.playerFleet = SampleFleet();
    // A fixed seed makes the skirmish start the same way on each run.
    setup.seed = 5;
    SIM_Scenario* convoy = testsupport::StarterData::FindScenario("skirmish_convoy");
    ASSERT_NE(convoy, nullptr);
    // Start takes over the setup and the fleet in it. The session's earlier battle is dropped
    // here, and with it the session's hold on a challenge.
    ASSERT_TRUE(GetBattleSession().Start(*convoy, std::move(setup)));
    EXPECT_EQ(GetBattleSession().Challenge(), nullptr);
}
} // namespace

// The designs a challenge brings stay while it is on the deployment screen and while a battle
// against it lasts, and leave once both have let it go.
TEST_F(ChallengeDetailsScreenTest, AcceptFightAndReleaseLeaveTheDesignsAsTheyWere)
{
    GetD3DEngine().CreateGameRenderTargets();
    // Taken before the challenge is downloaded or accepted; the last line expects exactly this
    // list again.
    const std::vector<std::string> before = RegisteredDesignNames();
    const std::string id = Post("ann", "all");
    OpenScreen();
    Accept(OpenDetails(id));
    GUI_DeploymentGUI& deployment = GetDeploymentGUI();
    ASSERT_NE(deployment.Challenge(), nullptr);
    const std::string design = id + "_ai_fed_raider";
    EXPECT_NE(SIM_ShipDesign::GetDesign(design), nullptr);

    // The battle needs a fleet for the player, which nobody has placed by hand in this test.
    deployment.playerFleet = SampleFleet();
    deployment.StartBattle();
    SIM_BattleSession& session = GetBattleSession();
    ASSERT_TRUE(session.Fighting());
    ASSERT_NE(session.Challenge(), nullptr);
    // The same object, not an equal one: screen and session share the accepted challenge, and its
    // designs stay as long as either holds it.
    EXPECT_EQ(session.Challenge(), deployment.Challenge().get());
    EXPECT_EQ(EnemyDesigns(session), std::vector<std::string>{design});

    // BACK leaves the challenge; the battle fought against it still has it.
    deployment.Back();
    EXPECT_EQ(deployment.Challenge(), nullptr);
    EXPECT_EQ(deployment.GetScenario(), nullptr);
    // The screen has let go, so it is the session alone that keeps the design registered now.
    EXPECT_NE(SIM_ShipDesign::GetDesign(design), nullptr);
    EXPECT_EQ(session.Battle().GetScenario()->GetChallengeId(), id);

    // Starting another battle makes the session let go too, and the designs leave with the last
    // holder.
    FightASkirmish();
    EXPECT_EQ(RegisteredDesignNames(), before);
}

// A second challenge accepted while the first is on deployment (and fought) replaces it on the
// screen; the battle against the first keeps its own scenario, fleet and designs, and the
// next battle fights the second. The same challenge accepted again shares its designs.
TEST_F(ChallengeDetailsScreenTest, ASecondChallengeAcceptedKeepsEachBattlesOwnFleet)
{
    GetD3DEngine().CreateGameRenderTargets();
    const std::vector<std::string> before = RegisteredDesignNames();
    const std::string first = Post("ann", "all");
    const std::string other = Post("cal", "all");
    // The first round accepts a different challenge while one is being fought, the second round
    // the very same one, whose designs are then held twice.
    for (const std::string& second : {other, first})
    {
        SCOPED_TRACE(second == first ? "the same again" : "another");
        OpenScreen();
        Accept(OpenDetails(first));
        GUI_DeploymentGUI& deployment = GetDeploymentGUI();
        ASSERT_NE(deployment.Challenge(), nullptr);
        deployment.playerFleet = SampleFleet();
        deployment.StartBattle();
        SIM_BattleSession& session = GetBattleSession();
        ASSERT_TRUE(session.Fighting());
        // A plain pointer for comparing; it is valid while the session fights this battle, and
        // isn't used after the next one starts.
        const SIM_ChallengeBattle* fought = session.Challenge();

        OpenScreen();
        Accept(OpenDetails(second));
        ASSERT_NE(deployment.Challenge(), nullptr);
        // Even the same challenge accepted again makes a new object, so the deployment screen
        // doesn't change the battle under way.
        EXPECT_NE(deployment.Challenge().get(), fought);
        EXPECT_EQ(deployment.Challenge()->GetRecord().id, second);
        // The battle against the first goes on with what it was set up from.
        EXPECT_EQ(session.Challenge(), fought);
        EXPECT_EQ(session.Battle().GetScenario(), &fought->Scenario());
        EXPECT_EQ(session.Battle().GetScenario()->GetChallengeId(), first);
        EXPECT_EQ(EnemyDesigns(session), std::vector<std::string>{first + "_ai_fed_raider"});
        SIM_BattleFrame frame;
        SIM_BattleSession::Limits limits;
        // Thirty frames are really played after the replacement, so a scenario or design freed too
        // early would be used here.
        limits.maxFrames = 30;
        session.Run(frame, limits);

        deployment.playerFleet = SampleFleet();
        deployment.StartBattle();
        ASSERT_TRUE(session.Fighting());
        // Now the session moves on to the second challenge and lets go of the first.
        EXPECT_EQ(session.Challenge(), deployment.Challenge().get());
        EXPECT_EQ(session.Battle().GetScenario()->GetChallengeId(), second);
        EXPECT_EQ(EnemyDesigns(session), std::vector<std::string>{second + "_ai_fed_raider"});

        // Clears the screen's hold, and the skirmish after it clears the session's. Both are
        // needed before the designs can match the list taken at the start, and the next round
        // begins from there.
        deployment.SetScenario(nullptr);
        FightASkirmish();
        EXPECT_EQ(RegisteredDesignNames(), before);
    }
}

TEST_F(ChallengeDetailsScreenTest, ADownloadedChallengeIsFoughtWhenTheServerIsGone)
{
    const std::string id = Post("ann", "all");
    OpenScreen();
    Accept(OpenDetails(id));
    ASSERT_EQ(nav_.modes.size(), 1u);
    // Back on the list with the file downloaded: FIGHT, and no server needed.
    Navigation().SwitchMode(MODE_CHALLENGELIST, &GetChallengeList());
    GetChallengeList().Activate();
    GUI_ChallengeDetails& details = OpenDetails(id);
    // The file from the first accept is still in the player's folder, which changes the button's
    // caption to FIGHT.
    EXPECT_TRUE(details.local);
    EXPECT_EQ(details.acceptButton->label, GetString("CHALLENGE_BUTTON_FIGHT"));
    // The server goes after the details and their history have loaded, so what runs without it is
    // the accept step.
    server_.reset();
    Accept(details);
    // The second accept reached the deployment mode as the first did, with no message about the
    // lost connection.
    EXPECT_EQ(nav_.modes, (std::vector<int>{MODE_DEPLOYMENT, MODE_DEPLOYMENT}));
    EXPECT_EQ(MessageText(), "");
}

// Accepting that cannot go on says why (or offers the pack) and the list stays.
struct AcceptFailure
{
    // Also picks the steps the test takes, so a renamed case needs the comparisons in the test
    // changed with it.
    const char* name;
    const char* messageKey; // null: the content pack offer instead
};

// Takes over the whole screen fixture, so each failure starts from a fresh server, list and
// dialog.
class AcceptFailureTest : public ChallengeDetailsScreenTest,
                          public ::testing::WithParamInterface<AcceptFailure>
{
};

TEST_P(AcceptFailureTest, TheListStays)
{
    const std::string kind = GetParam().name;
    std::string id;
    if (kind == "withdrawn" || kind == "missingPack" || kind == "rejectedFile")
        id = Post("ann", "all", "", kind == "missingPack" ? "vlt_deepspace" : "",
                  kind == "rejectedFile" ? "[fleet]\nnot a challenge\n" : "");
    else
        id = Post("ann", "all");
    OpenScreen();
    // A pointer, because two of the cases replace the dialog with another one.
    GUI_ChallengeDetails* details = &OpenDetails(id);
    if (kind == "withdrawn")
    {
        // The sender withdraws the challenge after the player has opened it, so it is the check
        // behind ACCEPT that finds it gone.
        ASSERT_TRUE(Player("ann").DeleteChallenge(id));
        Accept(*details);
    }
    else if (kind == "emptyId" || kind == "lostDownload")
    {
        // A record the server never had (or one whose id is empty) reaches the accept step.
        SIM_ChallengeRecord odd = details->record;
        // The id was never handed out in this test, so its download must fail; the empty one is
        // refused as an id.
        odd.id = kind == "emptyId" ? "" : "987654";
        // Without a local file the accept step has to try the download.
        odd.localFileState = SIM_ChallengeRecord::kNoLocalFile;
        // The new dialog replaces the live one, and the old one stays until the update below
        // deletes it.
        details = OpenChallengeDetails(odd);
        GetChallengeList().Update(); // the first one goes at the end of the update
        EXPECT_TRUE(WaitFor([&] { return details->history->DownloadDone(); }));
        Render();
        // Calls the accept step directly: through the button, the server check would come first,
        // and these two cases are about the step behind it.
        EXPECT_FALSE(details->AcceptChallenge());
    }
    else
    {
        Accept(*details);
    }
    EXPECT_TRUE(nav_.modes.empty());
    // -1 stands for no switch waiting, so a later update won't leave the list either.
    EXPECT_EQ(GetChallengeList().PendingMode(), -1);
    ASSERT_NE(GetChallengeList().ListWindow(), nullptr);
    EXPECT_EQ(GUI_ChallengeDetails::Live(), details);
    EXPECT_TRUE(details->visible);
    if (GetParam().messageKey != nullptr)
    {
        // A message and the pack offer exclude each other: each case expects one and checks that
        // the other is absent.
        EXPECT_EQ(MessageText(), GetString(GetParam().messageKey));
        EXPECT_EQ(GUI_ChallengeUpsell::Live(), nullptr);
    }
    else
    {
        EXPECT_EQ(MessageText(), "");
        ASSERT_NE(GUI_ChallengeUpsell::Live(), nullptr);
        EXPECT_EQ(GUI_ChallengeUpsell::Live()->packName, "vlt_deepspace");
    }
    Render();
}

// A null key marks the one case that ends in the content pack offer.
INSTANTIATE_TEST_SUITE_P(
    Failures, AcceptFailureTest,
    ::testing::Values(AcceptFailure{"withdrawn", "CHALLENGE_CHECK_FAIL_TEXT"},
                      AcceptFailure{"emptyId", "CHALLENGE_ACCEPT_BAD_ID"},
                      AcceptFailure{"lostDownload", "CHALLENGE_ACCEPT_DOWNLOAD_FAILED"},
                      AcceptFailure{"rejectedFile", "CHALLENGE_ACCEPT_REJECTED"},
                      AcceptFailure{"missingPack", nullptr}),
    [](const ::testing::TestParamInfo<AcceptFailure>& info) { return info.param.name; });

TEST_F(ChallengeDetailsScreenTest, TheOfferOpensThePacksPageAndClosesAtTheEndOfTheFrame)
{
    const std::string id = Post("ann", "all", "", "vlt_deepspace");
    OpenScreen();
    Accept(OpenDetails(id));
    GUI_ChallengeUpsell* offer = GUI_ChallengeUpsell::Live();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->modal);
    // The offer's callback is given 0 here, unlike the row and dialog buttons, which are handed
    // their own address.
    offer->button->callback(0);
    ASSERT_EQ(desktop_->targets.size(), 1u);
    // The page lies on the server the game is set to talk to.
    EXPECT_EQ(desktop_->targets[0],
              GetInternet().ServerAddress() + "/veltrane/store/content?content=vlt_deepspace");
    // The offer stops being the live one at once, but the window lasts until the update, because
    // the callback runs inside one of its own buttons.
    EXPECT_EQ(GUI_ChallengeUpsell::Live(), nullptr);
    EXPECT_TRUE(GetWindowManager().Owns(offer)); // still there until the update ends
    GetChallengeList().Update();
    EXPECT_FALSE(GetWindowManager().Owns(offer));
    // Closing the offer leaves the details open beneath it.
    EXPECT_NE(GUI_ChallengeDetails::Live(), nullptr);
}

// A desktop with no web browser: xdg-open ends with 3, and the player hears of it once the
// offer has closed, rather than the offer closing without a word.
TEST_F(ChallengeDetailsScreenTest, APageNoBrowserCanShowIsNamed)
{
    // Makes the command that opens a page end with status 3 and log how it was called.
    testsupport::ShellStub stub(3);
    ASSERT_TRUE(stub.Ready());
    // Created after the stub, so it is destroyed before it; it is the real desktop, in place of
    // the recording one from the fixture.
    testsupport::GameDesktop desktop;
    GUI_ChallengeUpsell* offer = OpenChallengeUpsell("vlt_deepspace");
    ASSERT_NE(offer, nullptr);
    offer->button->callback(0);
    GetChallengeList().Update();
    EXPECT_EQ(GUI_ChallengeUpsell::Live(), nullptr);
    // Lets the outcome of the started command arrive; the message below depends on it.
    desktop.Settle();
    const std::string link =
        GetInternet().ServerAddress() + "/veltrane/store/content?content=vlt_deepspace";
    // The log holds the working folder on one line and the link on the next, so the address
    // arrived as one whole argument.
    EXPECT_EQ(stub.WaitForLog(), fs::current_path().string() + "\n" + link + "\n");
    ASSERT_NE(GUI_Message::Live(), nullptr) << "the player is told";
    // The message must contain the link itself, so the player can open it by hand, and the
    // placeholder in its text must have been filled in.
    EXPECT_NE(MessageText().find(link), std::string::npos) << MessageText();
    EXPECT_EQ(MessageText().find("<ADDRESS>"), std::string::npos) << MessageText();
}

// The seed's open challenge that needs the Shroud pack, which this release lacks, leads to a
// page about the pack that the game's own server serves.
TEST_F(ChallengeDetailsScreenTest, TheSeedsShroudChallengeLeadsToAPageTheServerServes)
{
    SIM_ChallengeDatabase& list = GetChallengeDatabase();
    ASSERT_TRUE(list.Refresh());
    const auto& records = list.Records();
    // The seed's challenge is found by a word in its taunt, since its id isn't fixed here.
    const auto shroud = std::find_if(records.begin(), records.end(),
                                     [](const SIM_ChallengeRecord& r)
                                     { return r.taunt.find("Shroud") != std::string::npos; });
    ASSERT_NE(shroud, records.end());
    // The pack list is inside the challenge file, so the file has to be here before its content
    // can be checked.
    ASSERT_TRUE(GetServer().DownloadChallengeFile(shroud->id));
    SIM_ChallengeFile file(UserRoot());
    ASSERT_FALSE(file.HasAllContent(shroud->id));
    const std::string pack = file.FindMissingContent(shroud->id);
    EXPECT_EQ(pack, "vlt_shroud");
    GUI_ChallengeUpsell* offer = OpenChallengeUpsell(pack);
    ASSERT_NE(offer, nullptr);
    offer->button->callback(0);
    ASSERT_EQ(desktop_->targets.size(), 1u);
    const std::string link = desktop_->targets[0];
    const std::string server = GetInternet().ServerAddress();
    // rfind with position 0 tests for a prefix. The added slash stops a server on port 80 from
    // matching a link to port 8080.
    ASSERT_EQ(link.rfind(server + "/", 0), 0u) << link;
    // What is left after the server part is the path with its query, fetched over a raw connection
    // as a browser would ask for it.
    const std::string answer =
        testsupport::RawConnection::Fetch(server_->port(), link.substr(server.size()));
    EXPECT_EQ(testsupport::RawConnection::Status(answer), 200);
    EXPECT_NE(answer.find("Content-Type: text/html"), std::string::npos) << answer;
    const std::string page = testsupport::RawConnection::Body(answer);
    // The page must be about this very pack: its title, the notice and the pack name from the
    // query.
    EXPECT_NE(page.find("<h1>The Shroud</h1>"), std::string::npos) << page;
    EXPECT_NE(page.find("not part of this release"), std::string::npos) << page;
    EXPECT_NE(page.find("vlt_shroud"), std::string::npos) << page;
    GetChallengeList().Update();
}

// DELETE shows only on the player's own challenges; the server has the last word.
struct DeleteCase
{
    const char* name;
    // With true, "ann" posts the challenge and the kept list is edited to name "bea".
    bool forged; // the local list claims the player posted it; the server knows better
    bool deleted;
};

class DeleteTest : public ChallengeDetailsScreenTest,
                   public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(DeleteTest, OnlyTheServerSaysWhoOwnsAChallenge)
{
    const std::string id = GetParam().forged ? Post("ann", "all") : Post("bea", "all");
    OpenScreen();
    if (GetParam().forged)
    {
        // Edit the kept list as a player might, then read it again.
        GetChallengeList().Deactivate();
        // Without this the screen would show the records still in memory and miss the edited file.
        GetChallengeDatabase().Clear();
        const std::string listPath = UserRoot() + "/web/challenges/challengelist.txt";
        std::string text = ReadFile(listPath);
        // The id and both commas are part of the search, so the sender's field of this one line is
        // hit and not the same letters elsewhere.
        const std::string from = "##," + id + ",ann,";
        ASSERT_NE(text.find(from), std::string::npos);
        text.replace(text.find(from), from.size(), "##," + id + ",bea,");
        WriteFile(listPath, text);
        GetChallengeList().Activate();
    }
    GUI_ChallengeDetails& details = OpenDetails(id);
    // The button appears in both cases, since it goes by the name in the local list; who really
    // owns the challenge is settled when it is pressed.
    ASSERT_NE(details.deleteButton, nullptr);
    details.deleteButton->callback(reinterpret_cast<intptr_t>(&details));
    // Asked right after the press and before an update, so a deleted challenge must leave the
    // table at once.
    const bool listed = Row(id) != nullptr;
    if (GetParam().deleted)
    {
        EXPECT_EQ(MessageText(), "");
        EXPECT_FALSE(details.visible);
        // The dialog is hidden and no longer live straight away, and the window itself goes in the
        // next update.
        EXPECT_EQ(GUI_ChallengeDetails::Live(), nullptr);
        EXPECT_FALSE(listed);
        GetChallengeList().Update();
        EXPECT_FALSE(GetWindowManager().Owns(&details));
    }
    else
    {
        // The server refused, so the dialog, the row and the record all stay, and the player gets
        // a message.
        EXPECT_EQ(MessageText(), GetString("CHALLENGE_DELETE_FAILED"));
        EXPECT_EQ(GUI_ChallengeDetails::Live(), &details);
        EXPECT_TRUE(details.visible);
        EXPECT_TRUE(listed);
    }
}

INSTANTIATE_TEST_SUITE_P(Owners, DeleteTest,
                         ::testing::Values(DeleteCase{"own", false, true},
                                           DeleteCase{"forged", true, false}),
                         [](const ::testing::TestParamInfo<DeleteCase>& info)
                         { return info.param.name; });

TEST_F(ChallengeDetailsScreenTest, RetaliationsListOnlyAnswersAndOpenTheirOwnDetails)
{
    const std::string first = Post("bea", "all");
    // Posted with the first challenge as its parent, which makes it a retaliation; the one from
    // "cal" has no parent.
    const std::string answer = Post("ann", "all", first);
    const std::string other = Post("cal", "all");
    OpenScreen();
    // Hostile lines in the kept list never become rows of either table.
    const std::string listPath = UserRoot() + "/web/challenges/challengelist.txt";
    // Two lines name the first challenge as their parent and would be retaliations if they parsed:
    // one has the id "12x", the other a stray quote in its taunt. The third is no list line at
    // all.
    WriteFile(listPath, ReadFile(listPath) +
                            "##,12x,eve,all,\"taunt\",0,0,0,0,0,\"map\",2010-1-1,\"race\"," +
                            first + "\n##,55,eve,all,\"a\"b\",0,0,0,0,0,\"map\",2010-1-1,\"r\"," +
                            first + "\n<script>\n");
    // The list is closed, cleared and opened again, so the file with the added lines is read from
    // disk.
    GetChallengeList().Deactivate();
    GetChallengeDatabase().Clear();
    GetChallengeList().Activate();
    // Counted after that reading, to show later that opening a second dialog leaves the records
    // alone.
    const std::size_t held = GetChallengeDatabase().Records().size();
    GUI_ChallengeDetails& details = OpenDetails(first);
    Table& retaliations = *details.retaliations->table;
    // One row, the real answer: neither the bad lines nor the unrelated challenge got in.
    ASSERT_EQ(retaliations.rows.size(), 1u);
    EXPECT_EQ(retaliations.rows[0]->record.id, answer);
    EXPECT_NE(Row(other), nullptr);
    // The answer's own details replace these at the end of the update; the records the
    // list screen's rows use stay.
    retaliations.rows[0]->detailsButton->callback(reinterpret_cast<intptr_t>(retaliations.rows[0]));
    GUI_ChallengeDetails* next = GUI_ChallengeDetails::Live();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, &details);
    EXPECT_EQ(next->record.id, answer);
    // The new dialog downloads a history of its own, which is let finish before the update deletes
    // the old one.
    EXPECT_TRUE(WaitFor([&] { return next->history->DownloadDone(); }));
    Render();
    GetChallengeList().Update();
    EXPECT_FALSE(GetWindowManager().Owns(&details));
    EXPECT_EQ(GetChallengeDatabase().Records().size(), held);
    EXPECT_NE(Row(answer), nullptr);
    // Value 9 is the challenge this one answers.
    EXPECT_EQ(next->data->values[9], first);
    Render();
}

TEST_F(ChallengeDetailsScreenTest, ReportsOfAChallengeBattleReachTheServer)
{
    const std::string id = Post("ann", "all");
    SIM_ChallengeReporter reporter(GetServer());
    reporter.ReportAttempt(id);
    reporter.ReportVictory(id);
    // Not an id, so it must add nothing: the counts at the end are still one and one.
    reporter.ReportVictory("not a number");
    // The server counts them under the player's name.
    SIM_Server& ann = Player("ann");
    // Read through another captain's connection, so the history is what the server holds and not
    // something kept by the player.
    ASSERT_TRUE(ann.GetChallengeHistory(id));
    const std::string history = ReadFile(ann.GetChallengeHistoryPath());
    EXPECT_NE(history.find(",bea,Attempt"), std::string::npos) << history;
    EXPECT_NE(history.find(",bea,Victory"), std::string::npos) << history;
    OpenScreen();
    ASSERT_NE(Row(id), nullptr);
    // The attempt counts as an acceptance and the victory as a victory; neither raises the other's
    // number.
    EXPECT_EQ(Row(id)->record.victories, 1);
    EXPECT_EQ(Row(id)->record.acceptances, 1);
}

// Each report the server takes marks the list's counts as changed, a victory reported alone
// too: when the attempt's report was lost, the list must still fetch the new counts.
TEST_F(ChallengeDetailsScreenTest, EveryReportTheServerTakesMarksTheCountsChanged)
{
    const std::string id = Post("ann", "all");
    SIM_ChallengeReporter reporter(GetServer());
    struct Case
    {
        const char* what;
        // A pointer to the report method, so the same loop can drive both kinds of report.
        void (SIM_ChallengeReporter::*report)(const std::string&);
        std::string challenge;
        bool changed;
    };
    const Case cases[] = {
        {"an attempt", &SIM_ChallengeReporter::ReportAttempt, id, true},
        {"a victory without its attempt", &SIM_ChallengeReporter::ReportVictory, id, true},
        {"a victory over no challenge", &SIM_ChallengeReporter::ReportVictory, "not a number",
         false},
    };
    for (const Case& c : cases)
    {
        // Cleared before each report; otherwise the mark left by an earlier case would hide a
        // report that sets none, and would fail the last case.
        GetChallengeDatabase().ClearCountsChanged();
        (reporter.*c.report)(c.challenge);
        EXPECT_EQ(GetChallengeDatabase().CountsChanged(), c.changed) << c.what;
    }
    // The database is shared by the process, so the mark isn't left for the next test to find.
    GetChallengeDatabase().ClearCountsChanged();
}

// A challenge just fought: the list opened again after the battle downloads the counts the
// server now holds, and its rows stand in the order its marked header says.
TEST_F(ChallengeDetailsScreenTest, AFoughtChallengeShowsTheServersCountsWhenTheListOpensAgain)
{
    const std::string id = Post("ann", "all");
    OpenScreen();
    ASSERT_NE(Row(id), nullptr);
    // The counts before the battle, so the ones at the end are known to be new.
    EXPECT_EQ(Row(id)->victoriesText, "0");
    EXPECT_EQ(Row(id)->acceptancesText, "0");
    // Off to the battle: the screen goes, the battle reports its attempt and its victory.
    GetChallengeList().Deactivate();
    SIM_ChallengeReporter reporter(GetServer());
    // Each accepted report marks the counts as changed, which is what makes the reopened list go
    // to the server.
    reporter.ReportAttempt(id);
    reporter.ReportVictory(id);
    Navigation().SwitchMode(MODE_CHALLENGELIST, &GetChallengeList());
    GetChallengeList().Activate();
    Table& table = *GetChallengeList().ListWindow()->table;
    EXPECT_NE(GUI_PleaseWait::Current(), nullptr) << "the list is downloaded at once";
    ASSERT_TRUE(WaitFor([&] { return table.DownloadDone(); }));
    // The frame takes in the finished download and closes the wait box.
    Render();
    EXPECT_EQ(GUI_PleaseWait::Current(), nullptr);
    EXPECT_TRUE(table.headers[Table::Date]->marked);
    // Dates are compared as year, month, day with the later one first; challenges of the same day
    // may stand in either order.
    EXPECT_TRUE(std::is_sorted(table.records.begin(), table.records.end(),
                               [](const SIM_ChallengeRecord* a, const SIM_ChallengeRecord* b) {
                                   return std::tie(a->year, a->month, a->day) >
                                          std::tie(b->year, b->month, b->day);
                               }))
        << "newest first, as after REFRESH";
    GUI_ChallengeStrip* row = Row(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->victoriesText, "1");
    EXPECT_EQ(row->acceptancesText, "1");
    // Opened again with nothing fought since, the kept list is shown as it is.
    GetChallengeList().Deactivate();
    GetChallengeList().Activate();
    // No wait box means no download: the one above used up the mark for changed counts.
    EXPECT_EQ(GUI_PleaseWait::Current(), nullptr);
}
