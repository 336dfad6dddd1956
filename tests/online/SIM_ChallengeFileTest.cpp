/*
 * Takes challenge files through writing, parsing and loading, and checks that damaged ones are
 * refused without leaving anything registered. The fixture supplies starter data, a scenario and a
 * three-ship fleet; WriteDownloaded writes these out and stores the bytes under a challenge id,
 * from where LoadChallenge builds a battle. To get a file the writer would not produce, tests edit
 * the bytes or parse them into a Content, change it and serialise it again. Loaded designs go into
 * the registry shared by the whole process, so several tests compare that registry before and
 * after.
 */
#include "StarterDataSupport.h"
#include "TestSupport.h"

#include "battle/SIM_ChallengeBattle.h"
#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "online/SIM_ChallengeFile.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <sys/stat.h>

using testsupport::ReadFile;
using testsupport::RegisteredDesignNames;
using testsupport::WriteFile;

namespace
{
// Little-endian pieces for the expected bytes.
std::string I32(std::int32_t value)
{
    std::string out(4, '\0');
    // Going through an unsigned value keeps the shifts free of sign bits: -1 becomes four 0xFF
    // bytes, and 5000 (0x1388) becomes 88 13 00 00.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
    {
        out[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return out;
}
std::string F32(float value)
{
    std::int32_t bits = 0;
    // Copies the bit pattern instead of converting the number: 2000.0f is 0x44FA0000 and comes out
    // as 00 00 FA 44.
    std::memcpy(&bits, &value, 4);
    return I32(bits);
}
std::string Str(const std::string& text)
{
    // The length counts bytes and no terminator follows, so "hi" is 02 00 00 00 and then the two
    // letters.
    return I32(static_cast<std::int32_t>(text.size())) + text;
}

class ChallengeFileTest : public testsupport::UserRootFixture
{
protected:
    void SetUp() override
    {
        UserRootFixture::SetUp();
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
        file_ = std::make_unique<SIM_ChallengeFile>(UserRoot());
        scenario_ = std::make_unique<SIM_Scenario>();
        scenario_->name = "skirmish_test";
        scenario_->guiname = "Test Field";
        scenario_->backdrop = "backdrop_teal.jpg";
        scenario_->icon = "scenario_siege.jpg";
        scenario_->mapsizex = 2000.0f;
        scenario_->mapsizey = 1500.0f;
        scenario_->starfield = true;
        scenario_->fleetcostlimit = 40000;
        scenario_->pilotlimit = 30;
        // In file order; the third value is the right edge, which the load test reads back as 500.
        scenario_->playerDeployment = {10, 20, 500, 1480};
    }
    void TearDown() override
    {
        // Released here in the reverse order of SetUp, because members left to the destructor
        // would outlive the base class's TearDown.
        scenario_.reset();
        file_.reset();
        data_.reset();
        UserRootFixture::TearDown();
    }
    // Three ships of two designs, facing 270, 0 and 180.
    void MakeFleet(SIM_DeployedFleet& fleet)
    {
        // The first and third ships share a design, which lets the tests see that a design is
        // stored once however many ships use it. The three headings differ so that turning the
        // fleet round shows on each ship, including the wrap past 360.
        const struct
        {
            const char* design;
            float angle;
            float x;
        } ships[] = {{"ai_fed_line", 270.0f, 300.0f},
                     {"ai_fed_raider", 0.0f, 400.0f},
                     {"ai_fed_line", 180.0f, 500.0f}};
        int id = 1;
        for (const auto& s : ships)
        {
            auto ship = std::make_unique<SIM_DeployedShip>();
            ship->name = "Ship " + std::to_string(id);
            ship->design = s.design;
            ship->angle = s.angle;
            ship->x = s.x;
            ship->y = 100.0f * static_cast<float>(id);
            // The increment comes after the name and y have used the id, so ship 1 is "Ship 1" at
            // y 100, ship 2 is at 200 and ship 3 at 300.
            ship->shipid = id++;
            ship->orders->AddOrder("ATTACK_CRUISERS", 0.5f, 700.0f);
            fleet.AddShip(std::move(ship));
        }
    }
    // Writes the test fleet and places it as the downloaded challenge of that id.
    std::string WriteDownloaded(const std::string& id)
    {
        SIM_DeployedFleet fleet;
        MakeFleet(fleet);
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(file_->WriteChallengeFile("all", "Come and try", "Ann", *scenario_, fleet));
        const std::string bytes = ReadFile(file_->GetLastWrittenPath());
        WriteFile(file_->DownloadedPath(id), bytes);
        return bytes;
    }
    std::string Logs() const { return DebugLogText() + ReadFile(ErrorLog()); }

    std::unique_ptr<testsupport::StarterData> data_;
    std::unique_ptr<SIM_ChallengeFile> file_;
    std::unique_ptr<SIM_Scenario> scenario_;
};

TEST_F(ChallengeFileTest, WriterBytesFollowTheLayout)
{
    // Filled by hand and not from a fleet, so the expected bytes depend on no registered design or
    // installed pack. The numbers within a group mostly differ, so that two swapped fields change
    // the bytes.
    SIM_ChallengeFile::Content c;
    c.recipient = "all";
    c.taunt = "hi";
    c.sender = "Ann";
    c.name = "sk";
    c.guiname = "S";
    c.backdrop = "b.jpg";
    c.icon = "";
    c.mapWidth = 2000.0f;
    c.mapHeight = 1000.0f;
    c.starfield = 1;
    c.fleetCostLimit = 5000;
    c.pilotLimit = 10;
    c.deployment = {10, 20, 300, 980};
    c.variables = {"_sl_cruiser_laser,2"};
    // Slot 2 stands before slot 0 on purpose: modules are written in the order given, not sorted
    // by slot.
    c.designs = {{"L", "Lancer", "fed_frigate", {{"frigate_laser", 2}, {"frigate_engine", 0}}}};
    c.ships = {{"One", "L", 90.0f, 1, 7, 300.0f, 400.0f, {{0.5f, 800.0f, -1, "ATTACK_CRUISERS"}}},
               {"Two", "L", 90.0f, 3, 8, 300.0f, 500.0f, {}}};

    // Put together from the small helpers and not from Serialise, because a mistake made alike in
    // Serialise and Parse would pass a round trip. The leading zero is the number of required
    // packs. The starfield takes a single byte with no padding after it, and a ship without orders
    // still writes its order count of 0.
    const std::string expected =
        I32(0) + Str("all") + Str("hi") + Str("Ann") +                               // 1, 2
        Str("sk") + Str("S") + Str("b.jpg") + I32(0) + F32(2000.0f) + F32(1000.0f) + // 3
        std::string(1, '\x01') + I32(5000) + I32(10) + I32(10) + I32(20) + I32(300) + I32(980) +
        I32(1) + Str("_sl_cruiser_laser,2") + I32(1) + Str("L") + Str("Lancer") +
        Str("fed_frigate") + I32(2) +                                             // 4
        Str("frigate_laser") + I32(2) + Str("frigate_engine") + I32(0) + I32(2) + // 5
        Str("One") + Str("L") + F32(90.0f) + I32(1) + I32(7) + F32(300.0f) + F32(400.0f) + I32(1) +
        F32(0.5f) + F32(800.0f) + I32(-1) + Str("ATTACK_CRUISERS") + Str("Two") + Str("L") +
        F32(90.0f) + I32(3) + I32(8) + F32(300.0f) + F32(500.0f) + I32(0);
    const std::string bytes = SIM_ChallengeFile::Serialise(c);
    EXPECT_EQ(bytes, expected);
    // The empty icon is four zero bytes; read back, the file writes the same bytes.
    SIM_ChallengeFile::Content back;
    std::string error;
    ASSERT_TRUE(SIM_ChallengeFile::Parse(bytes, back, error)) << error;
    EXPECT_EQ(SIM_ChallengeFile::Serialise(back), bytes);
}

TEST_F(ChallengeFileTest, WrittenFleetListsEachDesignOnceInOrderOfFirstUse)
{
    SIM_DeployedFleet fleet;
    MakeFleet(fleet);
    // Has to come before the write: the excluded pack is left out of the required list, which
    // makes the count in the first four bytes 0.
    file_->ExcludeContent("vlt_base");
    ASSERT_TRUE(file_->WriteChallengeFile("all", "Come and try", "Ann", *scenario_, fleet));
    EXPECT_EQ(file_->GetLastWrittenPath(), UserRoot() + "/web/challenge.vlt");
    const std::string bytes = ReadFile(file_->GetLastWrittenPath());
    EXPECT_EQ(bytes.substr(0, 4), I32(0)); // no pack left to require

    SIM_ChallengeFile::Content c;
    std::string error;
    ASSERT_TRUE(SIM_ChallengeFile::Parse(bytes, c, error)) << error;
    ASSERT_EQ(c.designs.size(), 2u);
    EXPECT_EQ(c.designs[0].name, "ai_fed_line");
    EXPECT_EQ(c.designs[1].name, "ai_fed_raider");
    const SIM_ShipDesign* line = SIM_ShipDesign::GetDesign("ai_fed_line");
    ASSERT_NE(line, nullptr);
    // The writer lists only slots that hold a module, so the expected number is that of the filled
    // slots, not the size of the hull's slot list.
    std::size_t filled = 0;
    for (const SIM_DesignSlot& slot : line->slots)
    {
        filled += slot.moduleType != nullptr ? 1 : 0;
    }
    EXPECT_EQ(c.designs[0].modules.size(), filled);
    EXPECT_EQ(c.designs[0].hull, line->hull->GetName());
    EXPECT_EQ(c.ships.size(), 3u);
    EXPECT_EQ(c.recipient, "all");
    EXPECT_EQ(c.sender, "Ann");
    EXPECT_EQ(c.deployment, (std::array<std::int32_t, 4>{10, 20, 500, 1480}));
    EXPECT_EQ(SIM_ChallengeFile::Serialise(c), bytes);

    // With the base pack required, block 1 names it.
    file_->ClearExcludedContent();
    ASSERT_TRUE(file_->WriteChallengeFile("all", "x", "Ann", *scenario_, fleet));
    // Sixteen bytes are the count (4), the length of the name (4) and the eight letters of
    // "vlt_base".
    EXPECT_EQ(ReadFile(file_->GetLastWrittenPath()).substr(0, 16), I32(1) + Str("vlt_base"));
}

TEST_F(ChallengeFileTest, LoadTurnsTheFleetRoundOntoTheOtherSide)
{
    WriteDownloaded("1234");
    const std::unique_ptr<SIM_ChallengeBattle> loaded = file_->LoadChallenge("1234");
    ASSERT_NE(loaded, nullptr);
    const SIM_ChallengeBattle::Record& record = loaded->GetRecord();
    EXPECT_EQ(record.id, "1234");
    EXPECT_EQ(record.sender, "Ann");
    EXPECT_EQ(record.recipient, "all");
    EXPECT_EQ(record.taunt, "Come and try");
    const SIM_Scenario& target = loaded->Scenario();
    EXPECT_TRUE(target.IsGenerated());
    EXPECT_EQ(target.GetChallengeId(), "1234");
    EXPECT_EQ(target.GetChallengeAuthor(), "Ann");
    EXPECT_EQ(target.name, "skirmish_test");
    EXPECT_EQ(target.backdrop, "backdrop_teal.jpg");
    EXPECT_FLOAT_EQ(target.mapsizex, 2000.0f);
    EXPECT_FLOAT_EQ(target.mapsizey, 1500.0f);
    EXPECT_EQ(target.playerDeployment.right, 500);
    EXPECT_TRUE(target.variables.empty());

    const SIM_DeployedFleet& fleet = loaded->Fleet();
    ASSERT_EQ(fleet.Ships().size(), 3u);
    // Each heading is turned by 180 degrees and kept below 360: 270 becomes 90, 0 becomes 180 and
    // 180 becomes 0. Each x is mirrored on the map width of 2000, so 300 becomes 1700, while y
    // stays as it was.
    const float angles[] = {90.0f, 180.0f, 0.0f};
    const float xs[] = {1700.0f, 1600.0f, 1500.0f};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const SIM_DeployedShip& ship = *fleet.Ships()[i];
        EXPECT_FLOAT_EQ(ship.angle, angles[i]);
        EXPECT_FLOAT_EQ(ship.x, xs[i]);
        EXPECT_FLOAT_EQ(ship.y, 100.0f * static_cast<float>(i + 1));
        EXPECT_TRUE(ship.orders->HasOrder("ATTACK_CRUISERS"));
    }
    // Designs are registered under the challenge id and an underscore, so a downloaded
    // "ai_fed_line" stands beside the local one instead of replacing it. The ships must name the
    // prefixed design too.
    EXPECT_EQ(fleet.Ships()[0]->design, "1234_ai_fed_line");
    const SIM_ShipDesign* line = SIM_ShipDesign::GetDesign("1234_ai_fed_line");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->fromChallenge);
    EXPECT_FALSE(line->playerDesign);
    // The file layout carries no cost, so the loaded design's cost has to be worked out from its
    // hull and modules and must agree with the local design's.
    EXPECT_FLOAT_EQ(line->cost, SIM_ShipDesign::GetDesign("ai_fed_line")->cost);
    // Three ships but two designs, in the order the file lists them.
    ASSERT_EQ(loaded->RegisteredDesigns().size(), 2u);
    EXPECT_EQ(loaded->RegisteredDesigns()[0], line);
    EXPECT_EQ(loaded->RegisteredDesigns()[1]->name, "1234_ai_fed_raider");
}

TEST_F(ChallengeFileTest, AFirstLoadRegistersItsDesignsWithoutAWarning)
{
    WriteDownloaded("4711");
    const std::unique_ptr<SIM_ChallengeBattle> loaded = file_->LoadChallenge("4711");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Fleet().Ships().size(), 3u);
    // Looking for an earlier copy of a design the challenge brings is no missing design.
    EXPECT_EQ(Logs().find("Ship Design not found"), std::string::npos) << Logs();
}

// A challenge's file never changes under its id, so every load of it shares one set of
// designs: they leave the registry with the last accepted challenge that holds them, and never
// when a campaign keeps them (its captured ships and enemy fleets point at them).
TEST_F(ChallengeFileTest, TheDesignsOfAChallengeLeaveWithItsLastHolder)
{
    // The cases that keep designs have ids of their own, 1236 and 1237. Kept designs stay
    // registered after their case ends, so reusing 1234 there would break the cases that expect
    // its designs to be gone.
    for (const char* id : {"1234", "1235", "1236", "1237"})
    {
        WriteDownloaded(id);
    }
    struct Case
    {
        const char* name;
        // The loads in order: the challenge id, and whether a campaign keeps its designs.
        std::vector<std::pair<const char*, bool>> loads;
        // Released in this order (indices into the loads).
        std::vector<std::size_t> releases;
        // After each release: whether the first load's "<id>_ai_fed_line" is still registered.
        std::vector<bool> stillThere;
    };
    const Case cases[] = {
        {"one, let go", {{"1234", false}}, {0}, {false}},
        {"the same twice, first let go first",
         {{"1234", false}, {"1234", false}},
         {0, 1},
         {true, false}},
        {"the same twice, last let go first",
         {{"1234", false}, {"1234", false}},
         {1, 0},
         {true, false}},
        {"another challenge beside it", {{"1234", false}, {"1235", false}}, {1, 0}, {true, false}},
        {"kept by a campaign", {{"1236", true}}, {0}, {true}},
        {"accepted, then a campaign keeps it",
         {{"1237", false}, {"1237", true}},
         {1, 0},
         {true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, since designs kept by an earlier case belong to the starting
        // state of the next.
        const std::vector<std::string> before = RegisteredDesignNames();
        std::vector<std::unique_ptr<SIM_ChallengeBattle>> loaded;
        for (const auto& [id, kept] : c.loads)
        {
            loaded.push_back(file_->LoadChallenge(id));
            ASSERT_NE(loaded.back(), nullptr);
            if (kept)
            {
                loaded.back()->KeepDesigns();
            }
        }
        // One side is made a std::string so that the text is compared; two const char pointers
        // would be compared by address.
        if (c.loads.size() == 2 && std::string(c.loads[0].first) == c.loads[1].first)
        {
            // Loads of one challenge share its designs (what a campaign keeps, it lists no more).
            const auto& first = loaded[0]->RegisteredDesigns();
            const auto& second = loaded[1]->RegisteredDesigns();
            EXPECT_TRUE(first.empty() || second.empty() || first == second);
        }
        for (std::size_t i = 0; i < c.releases.size(); ++i)
        {
            // Emptied in place, not erased, so the remaining indices in releases still point at
            // the right loads. In "another challenge beside it", letting go of 1235 first leaves
            // the design of 1234 registered, and letting go of 1234 then removes it.
            loaded[c.releases[i]].reset();
            const SIM_ShipDesign* line =
                SIM_ShipDesign::GetDesign(std::string(c.loads[0].first) + "_ai_fed_line");
            EXPECT_EQ(line != nullptr, c.stillThere[i]) << "after release " << i;
            // A fleet still held finds every design it names.
            for (const auto& held : loaded)
            {
                if (held == nullptr)
                {
                    continue;
                }
                for (const SIM_DeployedShip* ship : held->Fleet().Ships())
                {
                    EXPECT_NE(SIM_ShipDesign::GetDesign(ship->design), nullptr) << ship->design;
                }
            }
        }
        if (!c.stillThere.back())
        {
            // Comparing the full list of names also catches the second design, "ai_fed_raider",
            // which the check above does not look at.
            EXPECT_EQ(RegisteredDesignNames(), before);
        }
    }
}

TEST_F(ChallengeFileTest, ContentChecksReadOnlyTheContentList)
{
    SIM_DeployedFleet fleet;
    MakeFleet(fleet);
    ASSERT_TRUE(file_->WriteChallengeFile("all", "x", "Ann", *scenario_, fleet));
    std::string bytes = ReadFile(file_->GetLastWrittenPath());
    WriteFile(file_->DownloadedPath("5"), bytes);
    EXPECT_TRUE(file_->HasAllContent("5"));
    EXPECT_EQ(file_->FindMissingContent("5"), "");
    // A second pack that is not installed, put in front of the base pack.
    bytes = I32(2) + Str("vlt_deepspace") + bytes.substr(4);
    WriteFile(file_->DownloadedPath("6"), bytes);
    EXPECT_FALSE(file_->HasAllContent("6"));
    EXPECT_EQ(file_->FindMissingContent("6"), "vlt_deepspace");
    EXPECT_FALSE(file_->HasAllContent("7")); // not downloaded
    // Challenge 5 exists and is complete, but an id with anything besides digits in it is refused.
    EXPECT_FALSE(file_->HasAllContent("../5"));
}

// A downloaded name that is a link (to a good file, even) or a FIFO is refused without being
// followed or waited on; the content check and the load both say so and go on.
TEST_F(ChallengeFileTest, ALinkOrAFifoInPlaceOfADownloadIsNeverRead)
{
    const std::string good = WriteDownloaded("1");
    // The link leads to a file that loads without trouble, so the refusal can only come from its
    // being a link.
    std::filesystem::create_symlink(file_->DownloadedPath("1"), file_->DownloadedPath("2"));
    // No process writes to this FIFO, so an ordinary blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(file_->DownloadedPath("3").c_str(), 0600), 0);
    for (const char* id : {"2", "3"})
    {
        SCOPED_TRACE(id);
        EXPECT_FALSE(file_->HasAllContent(id));
        EXPECT_EQ(file_->LoadChallenge(id), nullptr);
        // The path is part of the searched text, so the line logged for id 2 cannot pass for the
        // one expected for id 3.
        EXPECT_NE(
            Logs().find("Challenge file rejected, not a plain file: " + file_->DownloadedPath(id)),
            std::string::npos);
    }
    EXPECT_TRUE(file_->HasAllContent("1"));
}

// Damaged and hostile files: every one is refused with a log line, nothing fatal, and no
// design or scenario is left behind.
TEST_F(ChallengeFileTest, DamagedFilesAreRefusedWithAReason)
{
    const std::string good = WriteDownloaded("1");
    SIM_ChallengeFile::Content base;
    std::string error;
    ASSERT_TRUE(SIM_ChallengeFile::Parse(good, base, error)) << error;

    // Bytes up to the count that ends the content (the design and ship counts are last).
    auto withoutFleet = [&](bool keepDesigns)
    {
        // With the ships cleared the bytes end in a ship count of 0, and with the designs cleared
        // too they end in two zero counts. Cases can therefore cut off the last 4 or 8 bytes and
        // put a huge count there.
        SIM_ChallengeFile::Content c = base;
        c.ships.clear();
        if (!keepDesigns)
        {
            c.designs.clear();
        }
        return SIM_ChallengeFile::Serialise(c);
    };
    auto changed = [&](const std::function<void(SIM_ChallengeFile::Content&)>& change)
    {
        // Works on a copy of the good content, so a case has one fault and the logged reason can
        // be traced to it.
        SIM_ChallengeFile::Content c = base;
        change(c);
        return SIM_ChallengeFile::Serialise(c);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case pairs the bytes with a piece of the expected log text. The string over the cap
    // really has its 5000 bytes, so it is refused for its length and not for ending early. A cut
    // of 3 bytes leaves 12 of the 15 letters in the last order's "ATTACK_CRUISERS". The y of 1600
    // lies beyond the map height of 1500. Some faults sit late, such as the hull of the second
    // design or the behaviour of the third ship, to show that earlier sound parts leave nothing
    // registered.
    const struct
    {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "ends early"},
        {"cut in the header", good.substr(0, 10), "ends early"},
        {"cut in the scenario", good.substr(0, 60), "ends early"},
        {"cut in the designs", withoutFleet(true).substr(0, withoutFleet(true).size() - 10),
         "ends early"},
        {"cut in the fleet", good.substr(0, good.size() - 3), "ends early"},
        {"bytes after the fleet", good + "x", "after the fleet"},
        {"huge pack count", I32(0x7FFFFFFF) + good.substr(4), "too many content packs"},
        {"negative string length", I32(1) + I32(-1) + good.substr(8), "of -1 bytes"},
        {"string over the cap", I32(1) + I32(5000) + std::string(5000, 'a'), "of 5000 bytes"},
        {"huge design count",
         withoutFleet(false).substr(0, withoutFleet(false).size() - 8) + I32(100000) + I32(0),
         "too many designs"},
        {"huge ship count",
         withoutFleet(true).substr(0, withoutFleet(true).size() - 4) + I32(0x40000000),
         "too many ships"},
        {"NaN map width", changed([&](auto& c) { c.mapWidth = nan; }), "not finite"},
        {"infinite map", changed([](auto& c) { c.mapHeight = INFINITY; }), "not finite"},
        {"map of nothing", changed([](auto& c) { c.mapWidth = 0.0f; }), "map size"},
        {"NaN position", changed([&](auto& c) { c.ships[1].x = nan; }), "not finite"},
        {"off the map", changed([](auto& c) { c.ships[0].y = 1600.0f; }), "off the map"},
        {"NaN order value", changed([&](auto& c) { c.ships[0].orders[0].float2 = nan; }),
         "not finite"},
        {"empty squadron", changed([](auto& c) { c.ships[0].quantity = 0; }), "squadron of 0"},
        {"too many orders",
         changed([](auto& c) { c.ships[0].orders.resize(33, c.ships[0].orders[0]); }),
         "too many orders"},
        {"slot out of range", changed([](auto& c) { c.designs[0].modules[0].slot = 200; }),
         "uses slot 200"},
        {"slot used twice",
         changed([](auto& c) { c.designs[0].modules[1].slot = c.designs[0].modules[0].slot; }),
         "uses slot"},
        {"unknown module", changed([](auto& c) { c.designs[0].modules[0].type = "death_ray"; }),
         "unknown module type [death_ray]"},
        {"unknown hull", changed([](auto& c) { c.designs[1].hull = "star_destroyer"; }),
         "unknown hull [star_destroyer]"},
        {"unknown behaviour",
         changed([](auto& c) { c.ships[2].orders[0].behaviour = "SELF_DESTRUCT"; }),
         "unknown behaviour [SELF_DESTRUCT]"},
        {"unknown variable", changed([](auto& c) { c.variables = {"GRAVITY_WELL,2"}; }),
         "unknown scenario variable"},
        {"scenario name leaving its folder", changed([](auto& c) { c.name = "../../x"; }),
         "scenario's name"},
        {"ship name breaking a line", changed([](auto& c) { c.ships[0].name = "a\n[ship9]"; }),
         "ship has an unusable name"},
    };
    // Counted before the first load, so a design or scenario left by any refused file shows up in
    // the case that left it.
    const std::size_t designs = SIM_ShipDesign::AllDesigns.Count();
    const std::size_t scenarios = SIM_Scenario::AllScenarios.Count();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share id 99, and each overwrites the file of the one before.
        WriteFile(file_->DownloadedPath("99"), c.bytes);
        EXPECT_EQ(file_->LoadChallenge("99"), nullptr);
        EXPECT_NE(Logs().find(c.reason), std::string::npos) << Logs().substr(Logs().size() - 300);
        EXPECT_EQ(SIM_ShipDesign::AllDesigns.Count(), designs);
        EXPECT_EQ(SIM_Scenario::AllScenarios.Count(), scenarios);
    }
    // Every cut of the good file is refused, wherever it falls.
    for (std::size_t size = 0; size < good.size(); ++size)
    {
        SIM_ChallengeFile::Content c;
        ASSERT_FALSE(SIM_ChallengeFile::Parse(good.substr(0, size), c, error)) << size;
    }
    EXPECT_EQ(file_->LoadChallenge("12a"), nullptr);
    EXPECT_EQ(file_->LoadChallenge("4321"), nullptr); // not downloaded
    EXPECT_NE(Logs().find("Failed to open VLT file"), std::string::npos);
}

TEST_F(ChallengeFileTest, UnknownPicturesFallBackToTheDefaults)
{
    // A picture that is not among the installed ones does not cost the player the challenge: both
    // a path that climbs out of the folder and a plain unknown name are replaced by the default.
    // The scenario's name is treated more strictly, as a path there gets the file refused.
    scenario_->backdrop = "../../../etc/passwd";
    scenario_->icon = "not_installed.jpg";
    WriteDownloaded("77");
    const std::unique_ptr<SIM_ChallengeBattle> loaded = file_->LoadChallenge("77");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Scenario().backdrop, "backdrop_blue.jpg");
    EXPECT_EQ(loaded->Scenario().icon, "scenario_convoy.jpg");
}

TEST_F(ChallengeFileTest, OrdersNeedingATargetAreDroppedWithoutOne)
{
    SIM_DeployedFleet fleet;
    MakeFleet(fleet);
    ASSERT_TRUE(file_->WriteChallengeFile("all", "x", "Ann", *scenario_, fleet));
    SIM_ChallengeFile::Content c;
    std::string error;
    ASSERT_TRUE(SIM_ChallengeFile::Parse(ReadFile(file_->GetLastWrittenPath()), c, error));
    // The -1 names no target, so ESCORT is dropped while the attack orders can do without one. The
    // second ATTACK_FRIGATES repeats a behaviour already given and is dropped as well; the first
    // stays, which is why one order with 0.5 is left and not 0.9.
    c.ships[0].orders = {{0.0f, 0.0f, -1, "ESCORT"},
                         {0.5f, 600.0f, -1, "ATTACK_FRIGATES"},
                         {0.9f, 900.0f, -1, "ATTACK_FRIGATES"}};
    WriteFile(file_->DownloadedPath("8"), SIM_ChallengeFile::Serialise(c));
    const std::unique_ptr<SIM_ChallengeBattle> loaded = file_->LoadChallenge("8");
    ASSERT_NE(loaded, nullptr);
    const SIM_ShipOrders& orders = *loaded->Fleet().Ships()[0]->orders;
    ASSERT_EQ(orders.Orders().size(), 1u);
    EXPECT_EQ(orders.Orders()[0]->behaviourName, "ATTACK_FRIGATES");
    EXPECT_FLOAT_EQ(orders.Orders()[0]->float1, 0.5f);
}
} // namespace
