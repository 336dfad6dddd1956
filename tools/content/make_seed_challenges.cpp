// Writes the server's seed challenges (server/seed) with the game's own challenge-file
// writer, every fleet's cost and makeup counted by the game's own rules. Run from the
// repository root after tools/content/make_campaign.py:
//
//     build/release/tools/make_seed_challenges
//
// The shipped opponent set (campaign/data/opponents) becomes campaign challenges, and thirty
// of them public challenges on the skirmish maps from a dozen and a half captains, each with
// a thumbnail drawn here, a history of fights and ratings; one of them asks for a content pack
// this game does not ship. Then each race gets a ladder of campaign fleets from a patrol to a
// grand fleet (see kLadder), so that every budget a campaign world asks for, on every map and
// difficulty, finds several fleets of the world's race. The survival scenario gets a table of
// scores. seed.txt keeps its "welcome" lines and gets one line per challenge, fight, rating
// and score. Deterministic.
#include "ScratchFolder.h"
#include "StarterDataSupport.h"

#include "app/APP_DataSources.h"
#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/GBufferedFile.h"
#include "engine/GTokenizer.h"
#include "online/SIM_ChallengeFile.h"
#include "platform/ImageFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kOpponents = "campaign/data/opponents";
constexpr const char* kSeed = "server/seed";
// The opponent deployments stand on the enemy side of this field.
constexpr float kFieldX = 3000.0f;
constexpr float kFieldY = 2200.0f;

// An opponent of the index; its cost and makeup are counted from its fleet (MakeoutOf).
struct Opponent
{
    std::string id;
    std::string packs;
    std::string race;
};

// The campaign ladder. A world's AI fights with a fleet of its race costing half to nine
// tenths of the world's budget (any fleet up to 3,000 when that is more), and budgets run from
// about a thousand (an attacker beaten back) to the dearest world's cost times the hard
// multiplier, some 110,000. Rungs 12 % apart put five or six of them into every such range,
// and each rung has two fleets of each race: one that may carry fighters (with cruisers or
// without), one that does not (with cruisers or frigates alone), so that a world where
// fighters or cruisers cannot fight still finds several (frigates alone fit every world).
constexpr float kLadderBottom = 1700.0f;
constexpr float kLadderTop = 110000.0f;
constexpr float kLadderStep = 1.12f;
// A fleet is filled to at least this share of its rung's cost below it, and goes at most
// the other above it (small fleets come in coarse steps: a frigate is some 1,500 to 2,000).
constexpr float kLadderUnder = 0.06f;
constexpr float kLadderOver = 0.15f;
// Ships (squadrons count once) in one fleet, at most: what the deployment zone holds in rows.
constexpr int kMaxShips = 60;

enum class Makeup
{
    Mixed,
    Frigates,
    NoFighters,
    NoCruisers
};
// The two fleets of a rung, turn about.
constexpr Makeup kWithFighters[] = {Makeup::Mixed, Makeup::NoCruisers};
constexpr Makeup kWithoutFighters[] = {Makeup::NoFighters, Makeup::Frigates};

// The designs a race's captains field: the AI's own and the sample designs a player starts
// with.
const char* const kDesignRoles[] = {
    "ai_%s_carrier", "ai_%s_escort",  "ai_%s_flagship", "ai_%s_interceptor", "ai_%s_line",
    "ai_%s_raider",  "ai_%s_striker", "%s bastion",     "%s bomber",         "%s guardian",
    "%s gunboat",    "%s gunline",    "%s picket",      "%s stalker",        "%s support"};
const char* const kRacePrefix[] = {"fed", "kor", "vha"};

struct PublicChallenge
{
    int opponent; // index into the opponent set
    const char* sender;
    const char* scenario;
    const char* taunt;
    const char* extraPack; // a pack this game lacks, or null
};

const PublicChallenge kPublic[] = {
    {1, "Ysolde Varn", "skirmish_convoy", "My escorts have never lost a freighter. Try it.",
     nullptr},
    {6, "Tarek Ambrin", "skirmish_outpost", "Break the picket line if you can.", nullptr},
    {13, "Commodore Brandt", "skirmish_deepfield", "Deep space is quiet. Keep it that way.",
     nullptr},
    {20, "Irune Oskal", "skirmish_nebula", "Fought in the Shroud expanse - bring the pack.",
     "vlt_shroud"},
    {0, "Maren Holt", "skirmish_outpost", "Two frigates and a grudge. That is all you get.",
     nullptr},
    {2, "Dace Orrin", "skirmish_convoy", "Nobody has touched the cargo yet.", nullptr},
    {3, "Pell Sarrow", "skirmish_gauntlet", "Run the gauntlet. Mind the left flank.", nullptr},
    {4, "Ysolde Varn", "skirmish_outpost", "A second picket, tighter than the first.", nullptr},
    {5, "Halvard Kest", "skirmish_nebula", "The fog hides more than you think.", nullptr},
    {7, "Sefa Lindqvist", "skirmish_deepfield", "Long range, patient gunners. Come closer.",
     nullptr},
    {8, "Orla Quenby", "skirmish_gauntlet", "I built this line in an afternoon. Beat it.", nullptr},
    {9, "Tarek Ambrin", "skirmish_convoy", "Escort duty, the hard way.", nullptr},
    {10, "Wen Haldor", "skirmish_nebula", "Cruisers in the cloud. Good luck finding them.",
     nullptr},
    {11, "Commodore Brandt", "skirmish_gauntlet", "The Academy final exam, as I set it.", nullptr},
    {12, "Ilse Morrow", "skirmish_convoy", "Fighters everywhere. Bring point defence.", nullptr},
    {14, "Dace Orrin", "skirmish_deepfield", "Hold the centre and nothing gets through.", nullptr},
    {15, "Rusk Emberlin", "skirmish_gauntlet", "Every ship here has a name and a score to settle.",
     nullptr},
    {16, "Maren Holt", "skirmish_deepfield", "A wall of armour. Find the door.", nullptr},
    {17, "Sefa Lindqvist", "skirmish_gauntlet", "Fast hulls, short tempers.", nullptr},
    {18, "Nilo Varga", "skirmish_deepfield", "Three wings, one plan, no mercy.", nullptr},
    {19, "Pell Sarrow", "skirmish_deepfield", "The last captain who tried this is still drifting.",
     nullptr},
    {21, "Halvard Kest", "skirmish_deepfield", "Heavy guns, heavier hearts.", nullptr},
    {22, "Orla Quenby", "skirmish_gauntlet", "Closer, closer... now.", nullptr},
    {23, "Wen Haldor", "skirmish_deepfield", "Outnumbered is how I like it.", nullptr},
    {2, "Ilse Morrow", "skirmish_nebula", "Small fleet, big ideas.", nullptr},
    {5, "Rusk Emberlin", "skirmish_outpost", "Stand your ground, if you can find any.", nullptr},
    {8, "Nilo Varga", "skirmish_convoy", "Beat the convoy, buy me a drink.", nullptr},
    {10, "Kaia Thorne", "skirmish_gauntlet", "My first challenge. Be gentle. Or don't.", nullptr},
    {12, "Kaia Thorne", "skirmish_nebula", "Round two. I have been practising.", nullptr},
    {16, "Bram Ostrava", "skirmish_deepfield", "This fleet has never been beaten. Yet.", nullptr},
};

// Captains who fight the seeded challenges and post survival scores.
const char* const kCaptains[] = {"Ana Brisk",   "Jory Calder", "Mina Sorrel", "Oskar Vell",
                                 "Tamsin Rook", "Eli Fenwick", "Sora Quill",  "Lev Marchetti",
                                 "Pia Domhall", "Cato Weir",   "Rhea Anslow", "Idris Vane"};
const char* const kRaces[] = {"federation", "korrath", "vhael"};

// A small deterministic generator, so the seed is the same on every run.
struct Dice
{
    std::uint32_t state;
    std::uint32_t Next(std::uint32_t range)
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    }
};

// "2025-10-02" plus some days, in a calendar of plain months (the seed needs no more).
std::string SeedDate(int dayNumber)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 2025;
    int month = 10;
    int day = 2 + dayNumber;
    while (day > kDays[month - 1])
    {
        day -= kDays[month - 1];
        if (++month > 12)
        {
            month = 1;
            ++year;
        }
    }
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(year) + "-" + two(month) + "-" + two(day);
}

std::vector<Opponent> ReadIndex()
{
    std::vector<Opponent> out;
    GBufferedFile index;
    if (!index.Load(std::string(kOpponents) + "/index.txt"))
    {
        return out;
    }
    std::string line;
    while (index.ReadLine(line, 2047))
    {
        if (line.rfind("##", 0) != 0)
        {
            continue;
        }
        GTokenizer fields;
        fields.Init(line, ',');
        fields.NextString();
        Opponent o;
        o.id = fields.NextString();
        o.packs = fields.NextString();
        fields.NextInt(); // fighters
        fields.NextInt(); // cruisers
        o.race = fields.NextString();
        out.push_back(o);
    }
    return out;
}

// The deployment as its own player deployed it: on the left, facing the other way.
bool LoadAsSender(const Opponent& o, SIM_DeployedFleet& fleet, float shiftY)
{
    if (!fleet.Load(std::string(kOpponents) + "/" + o.id + ".txt", nullptr, false) ||
        fleet.Ships().empty())
    {
        return false;
    }
    for (SIM_DeployedShip* ship : fleet.Ships())
    {
        ship->x = kFieldX - ship->x;
        ship->y += shiftY;
        ship->angle = ship->angle >= 180.0f ? ship->angle - 180.0f : ship->angle + 180.0f;
    }
    return true;
}

// A small picture of the fleet on its field: stars, the deployment zone and a mark per ship.
bool DrawThumbnail(const std::string& path, const SIM_DeployedFleet& fleet,
                   const SIM_Scenario& scenario, std::uint32_t seed)
{
    const int w = 256;
    const int h = 256;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 0);
    auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        if (x >= 0 && y >= 0 && x < w && y < h)
        {
            const std::size_t i = static_cast<std::size_t>((y * w + x) * 4);
            rgba[i] = r;
            rgba[i + 1] = g;
            rgba[i + 2] = b;
            rgba[i + 3] = 255;
        }
    };
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            put(x, y, 6, 10, static_cast<std::uint8_t>(24 + y / 12));
        }
    }
    std::uint32_t state = seed;
    for (int i = 0; i < 140; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const int x = static_cast<int>((state >> 8) % w);
        state = state * 1664525u + 1013904223u;
        const int y = static_cast<int>((state >> 8) % h);
        const auto v = static_cast<std::uint8_t>(120 + (state >> 24) % 120);
        put(x, y, v, v, v);
    }
    const float sx = static_cast<float>(w) / scenario.mapsizex;
    const float sy = static_cast<float>(h) / scenario.mapsizey;
    const SIM_Scenario::Rect& zone = scenario.playerDeployment;
    for (int x = static_cast<int>(zone.left * sx); x <= static_cast<int>(zone.right * sx); ++x)
    {
        put(x, static_cast<int>(zone.top * sy), 40, 90, 60);
        put(x, static_cast<int>(zone.bottom * sy), 40, 90, 60);
    }
    for (const SIM_DeployedShip* ship : fleet.Ships())
    {
        const int cx = static_cast<int>(ship->x * sx);
        const int cy = static_cast<int>(ship->y * sy);
        const int size = ship->quantity > 1 ? 1 : 2;
        for (int dy = -size; dy <= size; ++dy)
        {
            for (int dx = -size; dx <= size; ++dx)
            {
                put(cx + dx, cy + dy, 230, 190, 80);
            }
        }
    }
    return platform::SaveJpeg(path, w, h, rgba, 85);
}

// What a loaded fleet brings, by the game's own rules: its cost and whether it has fighters
// or cruisers.
struct Makeout
{
    int cost = 0;
    int fighters = 0;
    int cruisers = 0;
};

Makeout MakeoutOf(const SIM_DeployedFleet& fleet)
{
    Makeout out;
    out.cost = static_cast<int>(fleet.cost);
    for (const SIM_DeployedShip* ship : fleet.Ships())
    {
        const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(ship->design);
        const SIM_ShipClass kind =
            design && design->hull ? design->hull->GetClass() : SIM_ShipClass::CRUISER;
        out.fighters |= kind == SIM_ShipClass::FIGHTER ? 1 : 0;
        out.cruisers |= kind == SIM_ShipClass::CRUISER ? 1 : 0;
    }
    return out;
}

bool Allowed(Makeup makeup, const SIM_ShipDesign& design)
{
    const SIM_ShipClass kind = design.hull->GetClass();
    const bool carrier = design.CountModulesOfClass("SIM_CarrierModule") > 0;
    switch (makeup)
    {
    case Makeup::Frigates:
        return kind == SIM_ShipClass::FRIGATE;
    case Makeup::NoFighters:
        return kind != SIM_ShipClass::FIGHTER && !carrier;
    case Makeup::NoCruisers:
        return kind != SIM_ShipClass::CRUISER;
    case Makeup::Mixed:
        break;
    }
    return true;
}

// A fleet of the race's designs allowed by the makeup, as near the target cost as the
// designs come, laid out on the sender's side of the field (cruisers in front, fighters
// behind). The deployment text; empty when no design fits.
std::string LadderFleetText(const std::string& fleetName, const char* prefix, Makeup makeup,
                            float target, Dice& dice, std::string& signature)
{
    std::vector<const SIM_ShipDesign*> pool;
    for (const char* role : kDesignRoles)
    {
        char name[64];
        std::snprintf(name, sizeof(name), role, prefix);
        const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(name);
        if (design && design->hull && design->cost > 0.0f && Allowed(makeup, *design))
        {
            pool.push_back(design);
        }
    }
    struct Pick
    {
        const SIM_ShipDesign* design;
        int quantity;
    };
    std::vector<Pick> picks;
    float cost = 0.0f;
    const float most = target * (1.0f + kLadderOver);
    while (cost < target * (1.0f - kLadderUnder) && static_cast<int>(picks.size()) < kMaxShips)
    {
        // Any design that still fits; a squadron of fighters is three to six of them.
        std::vector<Pick> fitting;
        for (const SIM_ShipDesign* design : pool)
        {
            const bool fighter = design->hull->GetClass() == SIM_ShipClass::FIGHTER;
            int quantity = fighter ? 3 + static_cast<int>(dice.Next(4)) : 1;
            while (fighter && quantity > 2 &&
                   cost + design->cost * static_cast<float>(quantity) > most)
            {
                --quantity;
            }
            if (cost + design->cost * static_cast<float>(quantity) <= most)
            {
                fitting.push_back({design, quantity});
            }
        }
        if (fitting.empty())
        {
            break;
        }
        const Pick pick = fitting[dice.Next(static_cast<std::uint32_t>(fitting.size()))];
        picks.push_back(pick);
        cost += pick.design->cost * static_cast<float>(pick.quantity);
    }
    if (picks.empty())
    {
        return {};
    }
    std::stable_sort(picks.begin(), picks.end(),
                     [](const Pick& a, const Pick& b)
                     { return a.design->hull->GetClass() < b.design->hull->GetClass(); });
    std::vector<std::string> parts;
    for (const Pick& pick : picks)
    {
        parts.push_back(pick.design->name + " x" + std::to_string(pick.quantity));
    }
    std::sort(parts.begin(), parts.end());
    signature.clear();
    for (const std::string& part : parts)
    {
        signature += part + ";";
    }
    // Twelve to a column, columns from the zone's front edge back.
    constexpr int kRows = 12;
    std::ostringstream text;
    text << "[config]\nfleetname = " << fleetName << "\n\n";
    for (std::size_t n = 0; n < picks.size(); ++n)
    {
        const int column = static_cast<int>(n) / kRows;
        const int row = static_cast<int>(n) % kRows;
        const int inColumn = std::min<int>(kRows, static_cast<int>(picks.size()) - column * kRows);
        const int x = 700 - column * 120;
        const int y = static_cast<int>(kFieldY / 2.0f) + (row * 2 - (inColumn - 1)) * 80;
        text << "[ship" << n << "]\nshipid = " << n + 1 << "\nname = " << picks[n].design->guiname
             << " " << n + 1 << "\ndesign = " << picks[n].design->name << "\npos = " << x << ","
             << y << "\nquantity = " << picks[n].quantity
             << "\nangle = 90\n"
                "behaviour_0 = ATTACK_CRUISERS,-1,0.80,800.00\n"
                "behaviour_1 = ATTACK_FRIGATES,-1,0.50,500.00\n"
                "behaviour_2 = ATTACK_FIGHTERS,-1,0.20,300.00\n\n";
    }
    return text.str();
}

// The field a campaign challenge is posted on: the enemy side of a plain skirmish field.
const SIM_Scenario& CampaignField()
{
    static SIM_Scenario field;
    field.name = "campaign";
    field.guiname = "Campaign";
    field.backdrop = "backdrop_blue.jpg";
    field.icon = "scenario_convoy.jpg";
    field.mapsizex = kFieldX;
    field.mapsizey = kFieldY;
    field.starfield = true;
    field.playerDeployment = {10, 10, 750, 2190};
    return field;
}

std::string CampaignLine(const std::string& race, const std::string& packs, const Makeout& m,
                         const std::string& file)
{
    std::ostringstream line;
    line << "challenge,Veltrane Command,all,campaign," << race << "," << packs << "," << m.fighters
         << "," << m.cruisers << ",1," << m.cost << "," << file << ",-,_none_\n";
    return line.str();
}

std::vector<std::string> WelcomeLines()
{
    std::vector<std::string> out;
    std::ifstream in(std::string(kSeed) + "/seed.txt");
    std::string line;
    while (std::getline(in, line))
    {
        if (line.rfind("welcome,", 0) == 0)
        {
            out.push_back(line);
        }
    }
    return out;
}
} // namespace

int main(int argc, char** argv)
{
    InstallAppDataSources();
    const toolsupport::ScratchFolder scratchFolder("veltrane-seed-challenges.");
    const std::string& scratch = scratchFolder.Path();
    if (scratch.empty())
    {
        std::fprintf(stderr, "no scratch folder could be made in the temporary folder\n");
        return 1;
    }
    testsupport::StarterData data(scratch);
    if (argc > 1 && std::string(argv[1]) == "--designs")
    {
        // What the ladders are built from: each race's designs, their class and cost.
        for (const char* prefix : kRacePrefix)
        {
            for (const char* role : kDesignRoles)
            {
                char name[64];
                std::snprintf(name, sizeof(name), role, prefix);
                if (const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(name))
                {
                    std::printf("%-20s class %d cost %7.0f\n", name,
                                static_cast<int>(design->hull->GetClass()), design->cost);
                }
            }
        }
        return 0;
    }
    const std::vector<Opponent> opponents = ReadIndex();
    if (opponents.empty())
    {
        std::fprintf(stderr, "no opponent set: run from the repository root\n");
        return 1;
    }
    const std::vector<std::string> welcome = WelcomeLines();
    fs::remove_all(std::string(kSeed) + "/challenges");
    fs::create_directories(std::string(kSeed) + "/challenges");
    std::ostringstream seed;
    seed << "# Loaded once into an empty database. See ServerApp::Seed for the line forms.\n"
            "# The challenges are written by tools/content/make_seed_challenges.cpp.\n";
    for (const std::string& line : welcome)
    {
        seed << line << "\n";
    }

    SIM_ChallengeFile writer(scratch);
    int written = 0;
    for (const Opponent& o : opponents)
    {
        SIM_DeployedFleet fleet;
        if (!LoadAsSender(o, fleet, 0.0f))
        {
            std::fprintf(stderr, "opponent %s could not be read\n", o.id.c_str());
            return 1;
        }
        if (!writer.WriteChallengeFile("_none_", "_none_", "Veltrane Command", CampaignField(),
                                       fleet))
        {
            return 1;
        }
        const std::string file = "challenges/campaign_" + o.id + ".vlt";
        fs::copy_file(writer.GetLastWrittenPath(), std::string(kSeed) + "/" + file,
                      fs::copy_options::overwrite_existing);
        seed << CampaignLine(o.race, o.packs, MakeoutOf(fleet), file);
        ++written;
    }

    Dice dice{20261215u};
    for (const PublicChallenge& p : kPublic)
    {
        const Opponent& o = opponents.at(static_cast<std::size_t>(p.opponent));
        const SIM_Scenario* scenario = testsupport::StarterData::FindScenario(p.scenario);
        SIM_DeployedFleet fleet;
        if (scenario == nullptr || !LoadAsSender(o, fleet, 400.0f))
        {
            std::fprintf(stderr, "public challenge on %s could not be made\n", p.scenario);
            return 1;
        }
        if (!writer.WriteChallengeFile("all", p.taunt, p.sender, *scenario, fleet))
        {
            return 1;
        }
        std::string bytes;
        {
            std::ifstream in(writer.GetLastWrittenPath(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (p.extraPack != nullptr)
        {
            SIM_ChallengeFile::Content content;
            std::string error;
            if (!SIM_ChallengeFile::Parse(bytes, content, error))
            {
                return 1;
            }
            content.packs.push_back(p.extraPack);
            bytes = SIM_ChallengeFile::Serialise(content);
        }
        const std::string stem = std::string("challenges/") + p.scenario + "_" + o.id;
        {
            std::ofstream out(std::string(kSeed) + "/" + stem + ".vlt", std::ios::binary);
            out << bytes;
        }
        if (!DrawThumbnail(std::string(kSeed) + "/" + stem + ".jpg", fleet, *scenario,
                           static_cast<std::uint32_t>(std::stoul(o.id))))
        {
            return 1;
        }
        // The list of challenges carries no packs: the file itself names the one it lacks.
        const int posted = static_cast<int>(dice.Next(400));
        // A posted challenge names its race as the game shows it, as the game posts it.
        const SIM_Race* race = SIM_Race::GetRace(o.race, false);
        const Makeout makeout = MakeoutOf(fleet);
        seed << "public," << SeedDate(posted) << "," << p.sender << ",all," << p.scenario << ","
             << (race != nullptr ? race->guiname : o.race) << "," << o.packs << ","
             << makeout.fighters << "," << makeout.cruisers << "," << makeout.cost << "," << stem
             << ".vlt," << stem << ".jpg," << p.taunt << "\n";
        // Who fought it since: each fight is an attempt, a won one a victory as well.
        const int fights = static_cast<int>(dice.Next(9));
        int day = posted;
        for (int f = 0; f < fights; ++f)
        {
            day += 1 + static_cast<int>(dice.Next(12));
            const char* captain = kCaptains[dice.Next(std::size(kCaptains))];
            seed << "history," << SeedDate(std::min(day, 420)) << "," << captain << ",Attempt\n";
            if (dice.Next(3) == 0)
            {
                seed << "history," << SeedDate(std::min(day, 420)) << "," << captain
                     << ",Victory\n";
            }
        }
        const int raters = static_cast<int>(dice.Next(6));
        for (int r = 0; r < raters; ++r)
        {
            seed << "rating," << kCaptains[(r * 5 + written) % std::size(kCaptains)] << ","
                 << 1 + dice.Next(5) << "," << 1 + dice.Next(5) << "\n";
        }
        ++written;
    }

    // The ladders, race after race, rung after rung.
    Dice ladderDice{20270101u};
    int ladder = 0;
    for (std::size_t r = 0; r < std::size(kRaces); ++r)
    {
        std::set<std::string> made;
        int rung = 0;
        for (float target = kLadderBottom; target <= kLadderTop; target *= kLadderStep, ++rung)
        {
            for (int series = 0; series < 2; ++series)
            {
                // Each race starts its turns of makeups elsewhere, so the races' rungs differ.
                const std::size_t turn = (static_cast<std::size_t>(rung) + r) % 2;
                const Makeup makeup = series == 0 ? kWithFighters[turn] : kWithoutFighters[turn];
                char stem[64];
                std::snprintf(stem, sizeof(stem), "campaign_%s_%02d%c", kRaces[r], rung + 1,
                              series == 0 ? 'a' : 'b');
                // A fleet like one the race already has is drawn again: every rung its own.
                std::string text;
                std::string signature;
                for (int draw = 0; draw < 16 && (text.empty() || made.count(signature)); ++draw)
                {
                    text = LadderFleetText(stem, kRacePrefix[r], makeup, target, ladderDice,
                                           signature);
                }
                made.insert(signature);
                const std::string scratchFile = scratch + "/" + stem + ".txt";
                std::ofstream(scratchFile) << text;
                SIM_DeployedFleet fleet;
                if (text.empty() || !fleet.Load(scratchFile, nullptr, false) ||
                    fleet.Ships().empty() ||
                    !writer.WriteChallengeFile("_none_", "_none_", "Veltrane Command",
                                               CampaignField(), fleet))
                {
                    std::fprintf(stderr, "ladder fleet %s could not be made\n", stem);
                    return 1;
                }
                const std::string file = std::string("challenges/") + stem + ".vlt";
                fs::copy_file(writer.GetLastWrittenPath(), std::string(kSeed) + "/" + file,
                              fs::copy_options::overwrite_existing);
                seed << CampaignLine(kRaces[r], "vlt_base", MakeoutOf(fleet), file);
                ++written;
                ++ladder;
            }
        }
    }

    // The survival table: a spread of scores from small to very large.
    for (std::size_t i = 0; i < std::size(kCaptains); ++i)
    {
        for (int run = 0; run < 2; ++run)
        {
            const int score = 2000 + static_cast<int>(dice.Next(40)) * 3500 +
                              (run == 0 ? static_cast<int>(dice.Next(12)) * 110000 : 0);
            seed << "score,survival_siege," << kCaptains[i] << "," << kRaces[dice.Next(3)] << ","
                 << score << "\n";
        }
    }
    std::ofstream out(std::string(kSeed) + "/seed.txt");
    out << seed.str();
    std::printf("%d challenges written to %s, %d of them the campaign ladders\n", written, kSeed,
                ladder);
    return 0;
}
