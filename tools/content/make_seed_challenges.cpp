// Writes the server's seed challenges (server/seed) from the shipped opponent set
// (campaign/data/opponents), with the game's own challenge-file writer. Run from the
// repository root after tools/content/make_campaign.py:
//
//     build/release/tools/make_seed_challenges
//
// Every opponent becomes a campaign challenge; thirty become public challenges on the
// skirmish maps from a dozen and a half captains, each with a thumbnail drawn here, a history
// of fights and ratings, and one of them asks for a content pack this game does not ship.
// The survival scenario gets a table of scores. seed.txt keeps its "welcome" lines and gets
// one line per challenge, fight, rating and score. Deterministic.
#include "StarterDataSupport.h"

#include "app/APP_DataSources.h"
#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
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

struct Opponent
{
    std::string id;
    std::string packs;
    int fighters = 0;
    int cruisers = 0;
    std::string race;
    int cost = 0;
};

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
        o.fighters = fields.NextInt();
        o.cruisers = fields.NextInt();
        o.race = fields.NextString();
        o.cost = fields.NextInt();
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

int main()
{
    InstallAppDataSources();
    const std::string scratch = (fs::temp_directory_path() / "veltrane-seed-challenges").string();
    fs::remove_all(scratch);
    testsupport::StarterData data(scratch);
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
        SIM_Scenario field;
        field.name = "campaign";
        field.guiname = "Campaign";
        field.backdrop = "backdrop_blue.jpg";
        field.icon = "scenario_convoy.jpg";
        field.mapsizex = kFieldX;
        field.mapsizey = kFieldY;
        field.starfield = true;
        field.playerDeployment = {10, 10, 750, 2190};
        if (!writer.WriteChallengeFile("_none_", "_none_", "Veltrane Command", field, fleet))
        {
            return 1;
        }
        const std::string file = "challenges/campaign_" + o.id + ".vlt";
        fs::copy_file(writer.GetLastWrittenPath(), std::string(kSeed) + "/" + file,
                      fs::copy_options::overwrite_existing);
        seed << "challenge,Veltrane Command,all,campaign," << o.race << "," << o.packs << ","
             << o.fighters << "," << o.cruisers << ",1," << o.cost << "," << file << ",-,_none_\n";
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
        seed << "public," << SeedDate(posted) << "," << p.sender << ",all," << p.scenario << ","
             << (race != nullptr ? race->guiname : o.race) << "," << o.packs << "," << o.fighters
             << "," << o.cruisers << "," << o.cost << "," << stem << ".vlt," << stem << ".jpg,"
             << p.taunt << "\n";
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
    std::printf("%d challenges written to %s\n", written, kSeed);
    fs::remove_all(scratch);
    return 0;
}
