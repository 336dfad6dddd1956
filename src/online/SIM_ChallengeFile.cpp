/*
 * Converts a challenge between the bytes of a .vlt file, the plain Content struct and the game's
 * own scenario, designs and fleet. Writing goes through MakeContent, which parses its own result
 * as a test, then Serialise and an atomic write. Reading goes through ReadDownloadedBytes and
 * Parse, which checks structure and ranges; LoadContent then checks names against the game data.
 * RegisterDesigns and BuildFleet rely on that check, since they use hulls, slots and behaviours
 * without testing them again. The Write and Read methods have to keep the same field order.
 */
#include "online/SIM_ChallengeFile.h"

#include "app/APP_ContentPackage.h"
#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_ChallengeBattle.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_ModuleFactory.h"
#include "data/AnomalyTypes.h"
#include "data/DataTextFunctions.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/OnlineId.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

namespace
{
// The pictures a challenge may name, and the ones shown when this install lacks them.
constexpr const char* kBackdropFolder = "data/bitmaps/backdrops/";
constexpr const char* kIconFolder = "data/bitmaps/scenarios/";
constexpr const char* kDefaultBackdrop = "backdrop_blue.jpg";
constexpr const char* kDefaultIcon = "scenario_convoy.jpg";

void Log(const std::string& line)
{
    GetDebugLog().LogError(line);
}

// Texts that end up in the game's own text files (design and deployment files, the
// campaign's saves) must not break a line or start a section.
bool IsPlainText(const std::string& text)
{
    // Read as unsigned, so bytes from 0x80 up, as in UTF-8 text, count as 128 to 255. As negative
    // numbers they would fall below 0x20 and be refused.
    for (unsigned char c : text)
    {
        if (c < 0x20 || c == 0x7F)
        {
            return false;
        }
    }
    return IsSafeLineText(text);
}

bool IsKnownVariable(const std::string& line)
{
    // The name runs up to the first comma; without a comma it is the whole line.
    const std::string name = line.substr(0, line.find(','));
    if (FindAnomalyMultiplier(name) >= 0 || FindAnomalyFlag(name) >= 0)
    {
        return true;
    }
    // The name has to start with the four characters "_sl_", and the rest has to be a module type:
    // "_sl_abc,1" asks for the module "abc". The prefix is tested first, so substr(4) is not
    // reached by a shorter name.
    return name.rfind("_sl_", 0) == 0 &&
           SIM_ShipModuleType::GetModuleType(name.substr(4), false) != nullptr;
}

SIM_ShipHull* FindHull(const std::string& name)
{
    // Hulls are loaded on first use, so a challenge can be checked before anything else has needed
    // them.
    if (SIM_ShipHull::AllHulls.Count() == 0)
    {
        SIM_ShipHull::LoadAllHulls();
    }
    for (SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
    {
        if (hull->name == name)
        {
            return hull;
        }
    }
    return nullptr;
}

std::string PictureOrDefault(const std::string& name, const char* folder, const char* fallback)
{
    // The name comes from the file, so it is tested as a path part before it is joined to the
    // folder and looked up on disk.
    if (IsSafePathPart(name) && FileExists(std::string(folder) + name))
    {
        return name;
    }
    return fallback;
}
} // namespace

// Little-endian bytes into a string.
class SIM_ChallengeFile::Writer
{
public:
    void Int(std::int32_t value)
    {
        // Shifted as unsigned, lowest byte first: 258, which is 0x102, goes out as 02 01 00 00.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
        {
            bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
        }
    }
    // Stored by bit pattern, with no rounding: 1.0 is 0x3F800000 and goes out as 00 00 80 3F.
    void Float(float value) { Int(std::bit_cast<std::int32_t>(value)); }
    void Byte(std::uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    void Raw(const std::string& text) { bytes += text; }

    std::string bytes;
};

// Little-endian bytes out of a buffer; every read fails once the buffer is used up.
class SIM_ChallengeFile::Reader
{
public:
    // Keeps a view and not a copy, so the buffer has to live as long as the reader.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Int(std::int32_t& value)
    {
        // pos_ does not pass the end, so this subtraction cannot wrap round. Comparing pos_ +
        // count with the size could, for a very large count.
        if (bytes_.size() - pos_ < 4)
        {
            return Fail("the file ends early");
        }
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
        {
            // The step through unsigned char keeps a byte such as 0xFF at 255; sign-extended, it
            // would set the higher bits as well.
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i]))
                    << (8 * i);
        }
        pos_ += 4;
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    bool Float(float& value)
    {
        std::int32_t bits = 0;
        if (!Int(bits))
        {
            return false;
        }
        value = std::bit_cast<float>(bits);
        // NaN has to stop here. A later test such as x < 0 || x > width is false on both sides for
        // NaN and would let it pass.
        return std::isfinite(value) || Fail("a number is not finite");
    }
    bool Byte(std::uint8_t& value)
    {
        if (pos_ >= bytes_.size())
        {
            return Fail("the file ends early");
        }
        value = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool Raw(std::size_t count, std::string& text)
    {
        // Nothing is taken when too few bytes are left: asking for 12 with 10 remaining fails and
        // leaves pos_ where it was.
        if (bytes_.size() - pos_ < count)
        {
            return Fail("the file ends early");
        }
        text.assign(bytes_.substr(pos_, count));
        pos_ += count;
        return true;
    }
    // A count between 0 and the cap.
    bool Count(std::int32_t& value, std::int32_t cap, const char* what)
    {
        // Callers resize a list to this count, so the cap is applied before any memory is asked
        // for. A negative count is refused as well: FF FF FF FF reads as -1.
        if (!Int(value))
        {
            return false;
        }
        if (value < 0 || value > cap)
        {
            return Fail(std::string("too many ") + what + " (" + std::to_string(value) + ")");
        }
        return true;
    }
    // Returns false so that a reader can fail and return in one statement. The first reason is
    // kept, because later ones would just follow from it.
    bool Fail(std::string reason)
    {
        if (error.empty())
        {
            error = std::move(reason);
        }
        return false;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

    std::string error;

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

SIM_ChallengeFile::SIM_ChallengeFile(std::string userFolder) : folder_(std::move(userFolder)) {}

SIM_ChallengeFile::~SIM_ChallengeFile() = default;

std::string SIM_ChallengeFile::DownloadedPath(const std::string& challengeId) const
{
    // The id goes into the path unchanged; ReadDownloadedBytes tests it with IsOnlineId before it
    // opens the file.
    return folder_.File("web/challenges/" + challengeId + ".vlt");
}

// ---- writing ----

void SIM_ChallengeFile::WriteString(Writer& out, const std::string& text)
{
    // Length in bytes, then the text without a closing zero: "abc" becomes 03 00 00 00 61 62 63.
    out.Int(static_cast<std::int32_t>(text.size()));
    out.Raw(text);
}

void SIM_ChallengeFile::WriteContentList(Writer& out, const Content& content)
{
    // The packs have to stay at the very start of the file, because ReadPacks reads that list and
    // nothing after it. The three texts that follow are read by ReadHeader.
    out.Int(static_cast<std::int32_t>(content.packs.size()));
    for (const std::string& pack : content.packs)
    {
        WriteString(out, pack);
    }
    WriteString(out, content.recipient);
    WriteString(out, content.taunt);
    WriteString(out, content.sender);
}

// Four numbers with no count in front, in the order left, top, right, bottom that MakeContent and
// ApplyScenario share.
void SIM_ChallengeFile::WriteRect(Writer& out, const std::array<std::int32_t, 4>& rect)
{
    for (std::int32_t value : rect)
    {
        out.Int(value);
    }
}

void SIM_ChallengeFile::WriteScenario(Writer& out, const Content& content)
{
    WriteString(out, content.name);
    WriteString(out, content.guiname);
    WriteString(out, content.backdrop);
    WriteString(out, content.icon);
    out.Float(content.mapWidth);
    out.Float(content.mapHeight);
    out.Byte(content.starfield);
    out.Int(content.fleetCostLimit);
    out.Int(content.pilotLimit);
    WriteRect(out, content.deployment);
    out.Int(static_cast<std::int32_t>(content.variables.size()));
    for (const std::string& variable : content.variables)
    {
        WriteString(out, variable);
    }
}

void SIM_ChallengeFile::WriteDesign(Writer& out, const Design& design)
{
    WriteString(out, design.name);
    WriteString(out, design.guiname);
    WriteString(out, design.hull);
    out.Int(static_cast<std::int32_t>(design.modules.size()));
    for (const Module& module : design.modules)
    {
        WriteString(out, module.type);
        // The slot number travels with the module, because empty slots are not stored and the
        // position in the list does not tell the slot.
        out.Int(module.slot);
    }
}

void SIM_ChallengeFile::WriteDesigns(Writer& out, const Content& content)
{
    out.Int(static_cast<std::int32_t>(content.designs.size()));
    for (const Design& design : content.designs)
    {
        WriteDesign(out, design);
    }
}

void SIM_ChallengeFile::WriteShipOrders(Writer& out, const Ship& ship)
{
    // The count goes out straight after the ship's y, which is where ReadFleet expects it, ahead
    // of the first order.
    out.Int(static_cast<std::int32_t>(ship.orders.size()));
    for (const Order& order : ship.orders)
    {
        out.Float(order.float1);
        out.Float(order.float2);
        out.Int(order.targetId);
        WriteString(out, order.behaviour);
    }
}

void SIM_ChallengeFile::WriteFleet(Writer& out, const Content& content)
{
    out.Int(static_cast<std::int32_t>(content.ships.size()));
    for (const Ship& ship : content.ships)
    {
        WriteString(out, ship.name);
        WriteString(out, ship.design);
        out.Float(ship.angle);
        out.Int(ship.quantity);
        out.Int(ship.shipId);
        out.Float(ship.x);
        out.Float(ship.y);
        WriteShipOrders(out, ship);
    }
}

std::string SIM_ChallengeFile::Serialise(const Content& content)
{
    Writer out;
    WriteContentList(out, content);
    WriteScenario(out, content);
    WriteDesigns(out, content);
    WriteFleet(out, content);
    // bytes is a member of a local object, so without the move it would be copied.
    return std::move(out.bytes);
}

bool SIM_ChallengeFile::MakeContent(const std::string& recipient, const std::string& taunt,
                                    const std::string& sender, const SIM_Scenario& scenario,
                                    const SIM_DeployedFleet& fleet, Content& content,
                                    std::string& error) const
{
    content = Content{};
    for (const APP_ContentPackage::Package& pack : GetContentPackages().Packages())
    {
        // Packs are listed whether or not this fleet uses them, and HasAllContent on the receiving
        // side asks for each one listed. ExcludeContent is the way to keep a pack out.
        if (!IsContentExcluded(pack.name))
        {
            content.packs.push_back(pack.name);
        }
    }
    content.recipient = recipient;
    content.taunt = taunt;
    content.sender = sender;
    content.name = scenario.name;
    content.guiname = scenario.guiname;
    content.backdrop = scenario.backdrop;
    content.icon = scenario.icon;
    content.mapWidth = scenario.mapsizex;
    content.mapHeight = scenario.mapsizey;
    content.starfield = scenario.starfield ? 1 : 0;
    content.fleetCostLimit = scenario.fleetcostlimit;
    content.pilotLimit = scenario.pilotlimit;
    content.deployment = {scenario.playerDeployment.left, scenario.playerDeployment.top,
                          scenario.playerDeployment.right, scenario.playerDeployment.bottom};
    content.variables = scenario.variables;

    std::set<std::string> collected;
    for (const SIM_DeployedShip* ship : fleet.Ships())
    {
        // Each design is stored once, however many ships fly it: five ships of two designs give
        // two entries.
        if (!collected.insert(ship->design).second)
        {
            continue;
        }
        const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(ship->design);
        if (design == nullptr || design->hull == nullptr)
        {
            error = "no design named [" + ship->design + "]";
            return false;
        }
        Design stored;
        stored.name = design->name;
        stored.guiname = design->guiname;
        stored.hull = design->hull->GetName();
        for (const SIM_DesignSlot& slot : design->slots)
        {
            // Empty slots are skipped. A hull with modules in slots 0 and 2 and nothing in 1 gives
            // two entries, numbered 0 and 2.
            if (slot.moduleType != nullptr)
            {
                stored.modules.push_back({slot.moduleType->name, slot.slotIndex});
            }
        }
        content.designs.push_back(std::move(stored));
    }
    // Ships refer to their design by name, the same name under which it was collected above. The
    // challenge's prefix is added when the file is loaded, not here.
    for (const SIM_DeployedShip* ship : fleet.Ships())
    {
        Ship stored;
        stored.name = ship->name;
        stored.design = ship->design;
        stored.angle = ship->angle;
        stored.quantity = ship->quantity;
        stored.shipId = ship->shipid;
        stored.x = ship->x;
        stored.y = ship->y;
        for (const auto& order : ship->orders->Orders())
        {
            stored.orders.push_back(
                {order->float1, order->float2, order->targetId, order->behaviourName});
        }
        content.ships.push_back(std::move(stored));
    }
    // What the readers would refuse is not written either.
    const std::string bytes = Serialise(content);
    Content check;
    if (!Parse(bytes, check, error))
    {
        return false;
    }
    return true;
}

bool SIM_ChallengeFile::WriteChallengeFile(const std::string& recipient, const std::string& taunt,
                                           const std::string& sender, const SIM_Scenario& scenario,
                                           const SIM_DeployedFleet& fleet)
{
    const std::string path = folder_.FileToWrite("web/challenge.vlt");
    if (path.empty())
    {
        return false;
    }
    Content content;
    std::string error;
    if (!MakeContent(recipient, taunt, sender, scenario, fleet, content, error))
    {
        Log("Challenge file not written, " + error + ": " + path);
        return false;
    }
    std::error_code ec;
    // The result is not tested, since a missing folder shows up as a failed write just below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!platform::WriteFileAtomically(path, Serialise(content)))
    {
        Log("Failed to write challenge file " + path);
        return false;
    }
    // Set after a successful write, so a failed attempt leaves the path of the earlier file in
    // place.
    lastWrittenPath_ = path;
    return true;
}

// ---- reading ----

bool SIM_ChallengeFile::ReadString(Reader& in, std::string& text, const char* what)
{
    std::int32_t length = 0;
    if (!in.Int(length))
    {
        return false;
    }
    // Tested before the cast below, where a length of -1 would turn into a huge unsigned count.
    if (length < 0 || length > kMaxString)
    {
        return in.Fail(std::string("a ") + what + " of " + std::to_string(length) + " bytes");
    }
    if (!in.Raw(static_cast<std::size_t>(length), text))
    {
        return false;
    }
    // The text ends at its first zero byte, as it always has.
    text.resize(std::min(text.size(), text.find('\0')));
    return true;
}

bool SIM_ChallengeFile::ReadStringList(Reader& in, std::vector<std::string>& list, std::int32_t cap,
                                       const char* what, const char* item)
{
    std::int32_t count = 0;
    if (!in.Count(count, cap, what))
    {
        return false;
    }
    list.resize(static_cast<std::size_t>(count));
    // Count has already held the size to the cap, so a damaged file cannot ask for an endless
    // list. On failure the list stays partly filled; Parse clears it, and ReadPacks does not hand
    // it out.
    for (std::string& text : list)
    {
        if (!ReadString(in, text, item))
        {
            return false;
        }
    }
    return true;
}

bool SIM_ChallengeFile::ReadContentList(Reader& in, Content& content)
{
    return ReadStringList(in, content.packs, kMaxPacks, "content packs", "pack name");
}

bool SIM_ChallengeFile::ReadHeader(Reader& in, Content& content)
{
    // The calls run from left to right and stop at the first failure, so their order is the layout
    // of the file.
    return ReadContentList(in, content) && ReadString(in, content.recipient, "recipient") &&
           ReadString(in, content.taunt, "taunt") && ReadString(in, content.sender, "sender");
}

bool SIM_ChallengeFile::ReadScenario(Reader& in, Content& content)
{
    // This chain is the file layout too, matching WriteScenario field by field. Ranges are tested
    // after the whole fixed part has been read.
    if (!ReadString(in, content.name, "scenario name") ||
        !ReadString(in, content.guiname, "scenario title") ||
        !ReadString(in, content.backdrop, "backdrop") || !ReadString(in, content.icon, "icon") ||
        !in.Float(content.mapWidth) || !in.Float(content.mapHeight) ||
        !in.Byte(content.starfield) || !in.Int(content.fleetCostLimit) ||
        !in.Int(content.pilotLimit))
    {
        return false;
    }
    for (std::int32_t& value : content.deployment)
    {
        if (!in.Int(value))
        {
            return false;
        }
    }
    // Both sides have to be above zero. ReadFleet measures ship positions against this size, so
    // the scenario has to be read before the fleet.
    if (!(content.mapWidth > 0.0f && content.mapWidth <= kMaxMapSize && content.mapHeight > 0.0f &&
          content.mapHeight <= kMaxMapSize))
    {
        return in.Fail("the map size is not that of a battlefield");
    }
    // The starfield byte is a yes or no, so 2 and above count as damage; the two limits may be
    // zero.
    if (content.starfield > 1 || content.fleetCostLimit < 0 || content.pilotLimit < 0)
    {
        return in.Fail("the scenario's limits are damaged");
    }
    for (std::int32_t value : content.deployment)
    {
        // The corners are held to the range from 0 to kMaxMapSize, not to this map's own width and
        // height.
        if (value < 0 || static_cast<float>(value) > kMaxMapSize)
        {
            return in.Fail("the deployment area is damaged");
        }
    }
    return ReadStringList(in, content.variables, kMaxVariables, "scenario variables",
                          "scenario variable");
}

bool SIM_ChallengeFile::ReadDesigns(Reader& in, Content& content)
{
    std::int32_t count = 0;
    if (!in.Count(count, kMaxDesigns, "designs"))
    {
        return false;
    }
    content.designs.resize(static_cast<std::size_t>(count));
    for (Design& design : content.designs)
    {
        std::int32_t modules = 0;
        if (!ReadString(in, design.name, "design name") ||
            !ReadString(in, design.guiname, "design title") ||
            !ReadString(in, design.hull, "hull name") || !in.Count(modules, kMaxModules, "modules"))
        {
            return false;
        }
        design.modules.resize(static_cast<std::size_t>(modules));
        for (Module& module : design.modules)
        {
            if (!ReadString(in, module.type, "module type") || !in.Int(module.slot))
            {
                return false;
            }
            // An outer limit that needs no game data, and it keeps the number from being negative
            // when it is later cast to an unsigned index. How many slots the hull really has is
            // tested in CheckAgainstGameData.
            if (module.slot < 0 || module.slot >= kMaxModules)
            {
                return in.Fail("slot " + std::to_string(module.slot) + " of design [" +
                               design.name + "]");
            }
        }
    }
    return true;
}

bool SIM_ChallengeFile::ReadFleet(Reader& in, Content& content)
{
    std::int32_t count = 0;
    if (!in.Count(count, kMaxShips, "ships"))
    {
        return false;
    }
    content.ships.resize(static_cast<std::size_t>(count));
    for (Ship& ship : content.ships)
    {
        std::int32_t orders = 0;
        if (!ReadString(in, ship.name, "ship name") ||
            !ReadString(in, ship.design, "ship design") || !in.Float(ship.angle) ||
            !in.Int(ship.quantity) || !in.Int(ship.shipId) || !in.Float(ship.x) ||
            !in.Float(ship.y) || !in.Count(orders, kMaxOrders, "orders"))
        {
            return false;
        }
        // At least one, so a stored ship stands for something; the upper limit bounds how many a
        // single entry can bring into battle.
        if (ship.quantity < 1 || ship.quantity > kMaxQuantity)
        {
            return in.Fail("a squadron of " + std::to_string(ship.quantity));
        }
        // BuildFleet adds 180 and corrects by one full turn at most, which is enough for headings
        // from -360 to 360: 360 becomes 540 and then 180.
        if (ship.angle < -360.0f || ship.angle > 360.0f)
        {
            return in.Fail("a heading out of range");
        }
        // The edges themselves are on the map. As x lies between 0 and the width, its mirror image
        // in BuildFleet does too.
        if (ship.x < 0.0f || ship.x > content.mapWidth || ship.y < 0.0f ||
            ship.y > content.mapHeight)
        {
            return in.Fail("ship [" + ship.name + "] stands off the map");
        }
        ship.orders.resize(static_cast<std::size_t>(orders));
        for (Order& order : ship.orders)
        {
            // The two numbers need to be finite and no more at this stage; BuildFleet clamps them
            // once the behaviour is set.
            if (!in.Float(order.float1) || !in.Float(order.float2) || !in.Int(order.targetId) ||
                !ReadString(in, order.behaviour, "behaviour"))
            {
                return false;
            }
        }
    }
    return true;
}

bool SIM_ChallengeFile::Parse(std::string_view bytes, Content& content, std::string& error)
{
    // The caller gets either the complete content or an empty one. Whatever it held before is
    // dropped here, and a half-read result is dropped on failure.
    content = Content{};
    Reader in(bytes);
    const bool read = ReadHeader(in, content) && ReadScenario(in, content) &&
                      ReadDesigns(in, content) && ReadFleet(in, content);
    // Left-over bytes mean that the counts and the data do not agree, so the file is refused
    // although each part could be read.
    if (read && !in.AtEnd())
    {
        in.Fail("bytes after the fleet");
    }
    // A reader that returns false has set a reason through Fail, so an empty error stands for a
    // complete read.
    if (!in.error.empty())
    {
        error = in.error;
        content = Content{};
        return false;
    }
    return true;
}

// Tests what Parse cannot know: whether this install has the hulls, modules, behaviours and
// variables that the file names. A ship whose design is not in the file passes here and is left
// out by BuildFleet.
bool SIM_ChallengeFile::CheckAgainstGameData(const Content& content, std::string& error)
{
    auto refuse = [&](std::string reason)
    {
        error = std::move(reason);
        return false;
    };
    // The scenario's name may name the player's deployment files later on.
    if (!IsSafePathPart(content.name) || !IsPlainText(content.name) ||
        !IsPlainText(content.guiname) || !IsPlainText(content.sender))
    {
        return refuse("the scenario's name or the sender cannot be used");
    }
    for (const std::string& variable : content.variables)
    {
        if (!IsKnownVariable(variable))
        {
            return refuse("unknown scenario variable [" + variable + "]");
        }
    }
    std::set<std::string> designNames;
    for (const Design& design : content.designs)
    {
        // Names have to be unique because RegisterDesigns finds designs by name and would take a
        // second one for the first. The insert stands last, so a name goes into the set once its
        // text has passed.
        if (design.name.empty() || !IsPlainText(design.name) || !IsPlainText(design.guiname) ||
            !designNames.insert(design.name).second)
        {
            return refuse("design [" + design.name + "] has an unusable name");
        }
        const SIM_ShipHull* hull = FindHull(design.hull);
        if (hull == nullptr)
        {
            return refuse("unknown hull [" + design.hull + "]");
        }
        // More modules than slots cannot fit without sharing one; refusing here gives a clearer
        // reason than the slot test below would.
        if (design.modules.size() > hull->slots.size())
        {
            return refuse("design [" + design.name + "] has more modules than its hull has slots");
        }
        std::set<std::int32_t> slots;
        for (const Module& module : design.modules)
        {
            if (SIM_ShipModuleType::GetModuleType(module.type, false) == nullptr)
            {
                return refuse("unknown module type [" + module.type + "]");
            }
            // After this, RegisterDesigns can index the hull's slots directly. On a hull with 4
            // slots, modules in 0 and 3 pass, while slot 4 or a second module in 3 is refused.
            if (static_cast<std::size_t>(module.slot) >= hull->slots.size() ||
                !slots.insert(module.slot).second)
            {
                return refuse("design [" + design.name + "] uses slot " +
                              std::to_string(module.slot) + " of hull [" + design.hull + "]");
            }
        }
    }
    for (const Ship& ship : content.ships)
    {
        if (!IsPlainText(ship.name))
        {
            return refuse("a ship has an unusable name");
        }
        for (const Order& order : ship.orders)
        {
            // BuildFleet dereferences the result of this same lookup, so an unknown behaviour has
            // to be stopped here.
            if (FindBehaviourType(order.behaviour) == nullptr)
            {
                return refuse("unknown behaviour [" + order.behaviour + "]");
            }
        }
    }
    return true;
}

bool SIM_ChallengeFile::ReadDownloadedBytes(const std::string& challengeId, std::string& bytes,
                                            std::string& path) const
{
    // Tested before the id becomes part of a path. The log line takes the first 64 characters at
    // most, as a refused id may be of any length.
    if (!IsOnlineId(challengeId))
    {
        Log("Challenge file refused, not a challenge id: [" + challengeId.substr(0, 64) + "]");
        return false;
    }
    path = DownloadedPath(challengeId);
    // The size limit is given to the read itself, so an oversized file has its own answer and its
    // own log line. A missing file and a failed read share the message after the switch.
    switch (platform::ReadPlainFile(path, static_cast<std::int64_t>(kMaxFileBytes), bytes))
    {
    case platform::PlainFileRead::Read:
        return true;
    case platform::PlainFileRead::NotPlain:
        Log("Challenge file rejected, not a plain file: " + path);
        return false;
    case platform::PlainFileRead::TooLarge:
        Log("Challenge file rejected, the file is too large: " + path);
        return false;
    case platform::PlainFileRead::Missing:
    case platform::PlainFileRead::Failed:
        break;
    }
    Log("Failed to open VLT file: " + path);
    return false;
}

// Gives parsed content whose names have not been compared with the game data; LoadContent does
// that, so content from here should not go straight to RegisterDesigns or BuildFleet.
bool SIM_ChallengeFile::ReadContent(const std::string& challengeId, Content& content) const
{
    std::string bytes;
    std::string path;
    if (!ReadDownloadedBytes(challengeId, bytes, path))
    {
        return false;
    }
    std::string error;
    if (Parse(bytes, content, error))
    {
        return true;
    }
    Log("Challenge file rejected, " + error + ": " + path);
    return false;
}

void SIM_ChallengeFile::ExcludeContent(const std::string& packName)
{
    // Has an effect on the pack list MakeContent writes. HasAllContent and FindMissingContent do
    // not look at it.
    excludedContent_.push_back(packName);
}

bool SIM_ChallengeFile::IsContentExcluded(const std::string& packName) const
{
    return std::find(excludedContent_.begin(), excludedContent_.end(), packName) !=
           excludedContent_.end();
}

bool SIM_ChallengeFile::ReadPacks(const std::string& challengeId,
                                  std::vector<std::string>& packs) const
{
    // Only the content list is read from the file.
    std::string bytes;
    std::string path;
    if (!ReadDownloadedBytes(challengeId, bytes, path))
    {
        return false;
    }
    Reader reader(bytes);
    Content content;
    // Stops after the pack names, so damage further on in the file goes unnoticed here and is
    // found when the challenge is loaded.
    if (!ReadContentList(reader, content))
    {
        Log("Challenge file rejected, " + reader.error + ": " + path);
        return false;
    }
    packs = std::move(content.packs);
    return true;
}

bool SIM_ChallengeFile::HasAllContent(const std::string& challengeId)
{
    std::vector<std::string> packs;
    // False also stands for a file that could not be read, so it does not prove that a pack is
    // missing. A file that lists no packs gives true.
    if (!ReadPacks(challengeId, packs))
    {
        return false;
    }
    return std::all_of(packs.begin(), packs.end(),
                       [](const std::string& pack)
                       { return GetContentPackages().HasPackage(pack); });
}

// Returns the first missing pack in file order. An empty answer means either that no pack is
// missing or that the file could not be read; the log tells the two apart.
std::string SIM_ChallengeFile::FindMissingContent(const std::string& challengeId)
{
    std::vector<std::string> packs;
    if (ReadPacks(challengeId, packs))
    {
        for (const std::string& pack : packs)
        {
            if (!GetContentPackages().HasPackage(pack))
            {
                return pack;
            }
        }
        Log("Failed to find missing content in challenge file " + challengeId);
    }
    return {};
}

void SIM_ChallengeFile::ApplyScenario(const Content& content, SIM_Scenario& scenario) const
{
    scenario.name = content.name;
    scenario.guiname = content.guiname;
    // A picture this install lacks is replaced and does not cause a refusal, so the challenge can
    // still be played.
    scenario.backdrop = PictureOrDefault(content.backdrop, kBackdropFolder, kDefaultBackdrop);
    scenario.icon = PictureOrDefault(content.icon, kIconFolder, kDefaultIcon);
    scenario.mapsizex = content.mapWidth;
    scenario.mapsizey = content.mapHeight;
    scenario.starfield = content.starfield != 0;
    scenario.fleetcostlimit = content.fleetCostLimit;
    scenario.pilotlimit = content.pilotLimit;
    scenario.playerDeployment = {content.deployment[0], content.deployment[1],
                                 content.deployment[2], content.deployment[3]};
    // Added behind whatever lines the scenario already has, and before ParseVariables, which has
    // to see them.
    scenario.variables.insert(scenario.variables.end(), content.variables.begin(),
                              content.variables.end());
    scenario.ParseVariables();
    scenario.SetChallengeAuthor(content.sender);
}

std::vector<SIM_ShipDesign*> SIM_ChallengeFile::RegisterDesigns(const Content& content,
                                                                const std::string& prefix) const
{
    std::vector<SIM_ShipDesign*> registered;
    for (const Design& stored : content.designs)
    {
        // A challenge's file never changes under its id, so a challenge loaded again shares
        // the designs it brought before: ships captured from it (a campaign keeps them) and
        // a battle still fought against it point at them.
        // Asked quietly: a design not registered yet is the usual case, not a fault to log.
        const std::string name = prefix + stored.name;
        const auto& all = SIM_ShipDesign::AllDesigns.Items();
        const auto earlier = std::find_if(all.begin(), all.end(),
                                          [&](const SIM_ShipDesign* d) { return d->name == name; });
        // A design of that name is shared when it came from a challenge; one from elsewhere is
        // left alone and a new design is made.
        if (earlier != all.end() && (*earlier)->fromChallenge)
        {
            registered.push_back(*earlier);
            continue;
        }
        // Not tested for null, as CheckAgainstGameData has found this hull already.
        SIM_ShipHull* hull = FindHull(stored.hull);
        SIM_ShipDesign* design =
            SIM_ShipDesign::AllDesigns.Adopt(std::make_unique<SIM_ShipDesign>());
        design->playerDesign = false;
        design->fromChallenge = true;
        design->name = prefix + stored.name;
        design->guiname = stored.guiname;
        design->hull = hull;
        for (const Module& module : stored.modules)
        {
            // The file gives the slot number alone; position and turret points come from this
            // install's hull.
            const SIM_HullSlot& hullSlot = hull->slots[static_cast<std::size_t>(module.slot)];
            SIM_DesignSlot slot;
            slot.moduleType = SIM_ShipModuleType::GetModuleType(module.type, false);
            slot.x = hullSlot.x;
            slot.y = hullSlot.y;
            slot.slotIndex = module.slot;
            slot.turretPoints = hullSlot.turretPoints;
            design->slots.push_back(std::move(slot));
        }
        // Runs once the hull and all the slots are in place, since the figures are worked out from
        // the finished design.
        design->CalculateStats();
        if (!SIM_ModuleFactory::CanBuildDesign(*design))
        {
            Log("Challenge design [" + design->name + "] dropped, the battle cannot build it");
            // The rest of the challenge still loads. Ships of a dropped design find nothing under
            // its name in BuildFleet and are left out.
            SIM_ShipDesign::AllDesigns.Destroy(design);
            continue;
        }
        // When this returns false, the pointer is not used again.
        if (design->ValidateOrDelete())
        {
            registered.push_back(design);
        }
    }
    return registered;
}

std::unique_ptr<SIM_DeployedFleet> SIM_ChallengeFile::BuildFleet(const Content& content,
                                                                 const std::string& prefix) const
{
    // Needs RegisterDesigns to have run with the same prefix, because a ship is kept only if its
    // prefixed design can be found.
    auto fleet = std::make_unique<SIM_DeployedFleet>();
    for (const Ship& stored : content.ships)
    {
        auto ship = std::make_unique<SIM_DeployedShip>();
        ship->name = stored.name;
        ship->design = prefix + stored.design;
        // The sender's fleet faces the other way, on the other side of the map.
        float angle = stored.angle + 180.0f;
        // Brings the turned heading back to the range from 0 up to but not including 360: a stored
        // 270 becomes 450 and then 90, a stored -270 becomes -90 and then 270.
        if (angle < 0.0f)
        {
            angle += 360.0f;
        }
        else if (angle >= 360.0f)
        {
            angle -= 360.0f;
        }
        ship->angle = angle;
        ship->quantity = stored.quantity;
        ship->shipid = stored.shipId;
        // Mirrored from left to right, with y unchanged: on a map 1000 wide, a ship at x 200
        // stands at 800.
        ship->x = content.mapWidth - stored.x;
        ship->y = stored.y;
        for (const Order& storedOrder : stored.orders)
        {
            auto order = std::make_unique<SIM_ShipOrder>();
            order->SetBehaviour(*FindBehaviourType(storedOrder.behaviour));
            order->float1 = storedOrder.float1;
            order->float2 = storedOrder.float2;
            order->targetId = storedOrder.targetId;
            // Comes after the behaviour and the numbers are set, so that it works on the values
            // from the file.
            order->ClampValues();
            ship->orders->AppendOrder(std::move(order));
        }
        // Done once the ship's whole list of orders is in place.
        ship->orders->RemoveUntargetedOrders();
        if (SIM_ShipDesign::GetDesign(ship->design) == nullptr)
        {
            GetDebugLog().WriteLine("Ship Design not found ->" + ship->design);
            // The unfinished ship is freed with its pointer, and the rest of the fleet goes on.
            // The fleet can end up empty, which the caller has to expect.
            continue;
        }
        fleet->AddShip(std::move(ship));
    }
    return fleet;
}

std::unique_ptr<SIM_ChallengeBattle>
SIM_ChallengeFile::LoadChallenge(const std::string& challengeId) const
{
    Content content;
    // Null stands for a failed read as well as for content the game data refuses; the reason is in
    // the log.
    if (!ReadContent(challengeId, content))
    {
        return nullptr;
    }
    return LoadContent(challengeId, content);
}

std::unique_ptr<SIM_ChallengeBattle> SIM_ChallengeFile::LoadContent(const std::string& challengeId,
                                                                    const Content& content) const
{
    std::string error;
    // Comes before anything is built, so a refused challenge leaves no designs behind in the
    // game's list.
    if (!CheckAgainstGameData(content, error))
    {
        Log("Challenge file rejected, " + error + ": " + DownloadedPath(challengeId));
        return nullptr;
    }
    const std::string prefix = challengeId + "_";
    auto scenario = std::make_unique<SIM_Scenario>();
    scenario->generated = true;
    scenario->SetChallengeId(challengeId);
    ApplyScenario(content, *scenario);
    // Designs first, then the fleet, with one prefix for both: BuildFleet looks its ships' designs
    // up among those registered here.
    std::vector<SIM_ShipDesign*> designs = RegisterDesigns(content, prefix);
    std::unique_ptr<SIM_DeployedFleet> fleet = BuildFleet(content, prefix);
    return std::make_unique<SIM_ChallengeBattle>(
        std::move(scenario), std::move(fleet),
        SIM_ChallengeBattle::Record{challengeId, content.sender, content.recipient, content.taunt},
        std::move(designs));
}

SIM_ChallengeFile& GetChallengeFile()
{
    // One shared object, so excluded packs and the last written path are common to all who call
    // this.
    static SIM_ChallengeFile file;
    return file;
}
