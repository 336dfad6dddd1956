// Writes the server's seed challenges (server/seed) from the shipped opponent set
// (campaign/data/opponents), with the game's own challenge-file writer. Run from the
// repository root after tools/content/make_campaign.py:
//
//     build/release/tools/make_seed_challenges
//
// Every opponent becomes a campaign challenge; a few become public challenges on the
// skirmish maps, each with a thumbnail drawn here, and one of them asks for a content pack
// this game does not ship. seed.txt keeps its "welcome" lines and gets one "challenge" line
// per file. Deterministic.
#include "StarterDataSupport.h"

#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "engine/GBufferedFile.h"
#include "engine/GTokenizer.h"
#include "online/SIM_ChallengeFile.h"
#include "platform/ImageFile.h"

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
};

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
    const int h = 192;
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
        seed << "challenge," << p.sender << ",all," << p.scenario << "," << o.race << "," << o.packs
             << "," << o.fighters << "," << o.cruisers << ",0," << o.cost << "," << stem << ".vlt,"
             << stem << ".jpg," << p.taunt << "\n";
        ++written;
    }
    std::ofstream out(std::string(kSeed) + "/seed.txt");
    out << seed.str();
    std::printf("%d challenges written to %s\n", written, kSeed);
    fs::remove_all(scratch);
    return 0;
}
