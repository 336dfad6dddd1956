#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/OnlineUserFolder.h"

class SIM_ChallengeBattle;
class SIM_DeployedFleet;
class SIM_Scenario;
class SIM_ShipDesign;

// The challenge file (".vlt"): one posted fleet with the content packs it needs, three
// header texts, the scenario it was deployed on, its designs and its ships with their orders.
// The writer makes <user>/web/challenge.vlt; the reader opens a downloaded
// <user>/web/challenges/<id>.vlt, turns the fleet round onto the enemy side, registers its
// designs under "<id>_" names and hands all of it back as one accepted challenge
// (SIM_ChallengeBattle); it keeps nothing of what it loaded.
//
// Layout (little-endian; a string is an int32 length 0..2047 and that many bytes):
//   packs:     int32 N, N strings
//   header:    recipient, taunt, sender
//   scenario:  name, guiname, backdrop, icon, float width, float height, byte starfield,
//              int32 cost limit, int32 pilot limit, 4 x int32 deployment, int32 V, V strings
//   designs:   int32 D, each: name, guiname, hull, int32 M, M x (module type, int32 slot)
//   fleet:     int32 S, each: name, design, float angle, int32 quantity, int32 ship id,
//              float x, float y, int32 O, O x (float, float, int32 target, behaviour)
//
// Files from other players are hostile: the reader caps every size and count, refuses
// anything it cannot use (unknown hull, module type, behaviour or scenario variable, a slot
// the hull lacks, a number that is not finite or leaves the map) with one log line, and is
// never fatal. A refused file changes nothing.
class SIM_ChallengeFile
{
public:
    static constexpr std::int32_t kMaxString = 2047;
    static constexpr std::int32_t kMaxPacks = 64;
    static constexpr std::int32_t kMaxVariables = 64;
    static constexpr std::int32_t kMaxDesigns = 64;
    static constexpr std::int32_t kMaxModules = 256;
    static constexpr std::int32_t kMaxShips = 256;
    static constexpr std::int32_t kMaxOrders = 32;
    static constexpr std::int32_t kMaxQuantity = 16;
    static constexpr float kMaxMapSize = 100000.0f;
    static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

    // The file's content as plain values, exactly as stored.
    struct Module
    {
        std::string type;
        std::int32_t slot = 0;
    };
    struct Design
    {
        std::string name;
        std::string guiname;
        std::string hull;
        std::vector<Module> modules;
    };
    struct Order
    {
        float float1 = 0.0f;
        float float2 = 0.0f;
        std::int32_t targetId = -1;
        std::string behaviour;
    };
    struct Ship
    {
        std::string name;
        std::string design;
        float angle = 0.0f;
        std::int32_t quantity = 1;
        std::int32_t shipId = -1;
        float x = 0.0f;
        float y = 0.0f;
        std::vector<Order> orders;
    };
    struct Content
    {
        std::vector<std::string> packs;
        std::string recipient;
        std::string taunt;
        std::string sender;
        std::string name;
        std::string guiname;
        std::string backdrop;
        std::string icon;
        float mapWidth = 0.0f;
        float mapHeight = 0.0f;
        std::uint8_t starfield = 0;
        std::int32_t fleetCostLimit = 0;
        std::int32_t pilotLimit = 0;
        std::array<std::int32_t, 4> deployment{};
        std::vector<std::string> variables;
        std::vector<Design> designs;
        std::vector<Ship> ships;
    };

    // The user folder is read from the game at each use unless one is given here.
    explicit SIM_ChallengeFile(std::string userFolder = {});
    virtual ~SIM_ChallengeFile();
    SIM_ChallengeFile(const SIM_ChallengeFile&) = delete;
    SIM_ChallengeFile& operator=(const SIM_ChallengeFile&) = delete;

    // Writes <user>/web/challenge.vlt in one step; false (logged) when a design of the fleet
    // is not registered, a text is too long, the user folder is not known or the file cannot
    // be written.
    bool WriteChallengeFile(const std::string& recipient, const std::string& taunt,
                            const std::string& sender, const SIM_Scenario& scenario,
                            const SIM_DeployedFleet& fleet);
    std::string GetLastWrittenPath() const { return lastWrittenPath_; }

    void ExcludeContent(const std::string& packName);
    bool IsContentExcluded(const std::string& packName) const;
    void ClearExcludedContent() { excludedContent_.clear(); }

    // Whether every pack the downloaded challenge needs is installed; false for a file that
    // cannot be read.
    bool HasAllContent(const std::string& challengeId);
    // The first pack of the downloaded challenge that is not installed; empty (logged) when
    // none is missing or the file cannot be read.
    std::string FindMissingContent(const std::string& challengeId);

    // The accepted challenge of <user>/web/challenges/<id>.vlt: a generated scenario of the
    // file's scenario block carrying the id and, as its author, the sender; the loaded
    // fleet; the file's header; and the designs it registered (or found registered by an
    // earlier load of the same challenge). Null, logged and with nothing changed, for a
    // missing or unusable file.
    std::unique_ptr<SIM_ChallengeBattle> LoadChallenge(const std::string& challengeId) const;
    // The two halves of LoadChallenge. ReadContent reads and parses the downloaded file and
    // changes nothing (a worker may run it); LoadContent checks the content against the
    // game's data, registers its designs and builds the accepted challenge (main thread).
    bool ReadContent(const std::string& challengeId, Content& content) const;
    std::unique_ptr<SIM_ChallengeBattle> LoadContent(const std::string& challengeId,
                                                     const Content& content) const;

    // The bytes of a file, and their reading back. Parse fails (with the reason) on anything
    // but a whole, well-formed file within the caps; it looks nothing up.
    static std::string Serialise(const Content& content);
    static bool Parse(std::string_view bytes, Content& content, std::string& error);
    // Whether the content can be loaded into this game: every hull, module type, slot,
    // behaviour and scenario variable known. The reason otherwise.
    static bool CheckAgainstGameData(const Content& content, std::string& error);
    // What the writer stores for the fleet on the scenario; false when a design is missing.
    bool MakeContent(const std::string& recipient, const std::string& taunt,
                     const std::string& sender, const SIM_Scenario& scenario,
                     const SIM_DeployedFleet& fleet, Content& content, std::string& error) const;

    // Empty while the user folder is not known.
    std::string DownloadedPath(const std::string& challengeId) const;

private:
    class Writer;
    class Reader;

    static void WriteContentList(Writer& out, const Content& content);
    static void WriteScenario(Writer& out, const Content& content);
    static void WriteRect(Writer& out, const std::array<std::int32_t, 4>& rect);
    static void WriteDesigns(Writer& out, const Content& content);
    static void WriteDesign(Writer& out, const Design& design);
    static void WriteFleet(Writer& out, const Content& content);
    static void WriteShipOrders(Writer& out, const Ship& ship);
    static void WriteString(Writer& out, const std::string& text);
    static bool ReadStringList(Reader& in, std::vector<std::string>& list, std::int32_t cap,
                               const char* what, const char* item);
    static bool ReadContentList(Reader& in, Content& content);
    static bool ReadHeader(Reader& in, Content& content);
    static bool ReadScenario(Reader& in, Content& content);
    static bool ReadDesigns(Reader& in, Content& content);
    static bool ReadFleet(Reader& in, Content& content);
    static bool ReadString(Reader& in, std::string& text, const char* what);

    // The downloaded file of the id (a plain id only) whole; false (logged) when it cannot be
    // read, is not a plain file (a link or a FIFO is never followed or waited on) or is
    // larger than a challenge file may be.
    bool ReadDownloadedBytes(const std::string& challengeId, std::string& bytes,
                             std::string& path) const;
    // The content list of a downloaded file; false (logged) when it cannot be read.
    bool ReadPacks(const std::string& challengeId, std::vector<std::string>& packs) const;
    void ApplyScenario(const Content& content, SIM_Scenario& scenario) const;
    // The challenge's designs in the registry: those registered now and those an earlier
    // load of the same challenge left there.
    std::vector<SIM_ShipDesign*> RegisterDesigns(const Content& content,
                                                 const std::string& prefix) const;
    std::unique_ptr<SIM_DeployedFleet> BuildFleet(const Content& content,
                                                  const std::string& prefix) const;

    OnlineUserFolder folder_;
    std::string lastWrittenPath_;
    std::vector<std::string> excludedContent_;
};

SIM_ChallengeFile& GetChallengeFile();
