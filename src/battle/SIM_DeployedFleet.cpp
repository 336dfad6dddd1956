/*
 * Keeps one side's list of ships in step with its running totals of cost, pilots and module usage.
 * Load goes through a deployment file section by section, with stricter checks for a file from
 * outside the install data, and builds a record for a ship that passes. AddShip and RemoveShip
 * change list and totals together, while Recalculate rebuilds the totals from the list. The list
 * holds plain pointers and owned_ holds the records, so a fleet can also list ships that belong to
 * another. A ship names its design by text, and cost and usage are worked out from the design
 * registered under that name.
 */
#include "battle/SIM_DeployedFleet.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/SIM_ModuleFactory.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipNameGenerator.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GBufferedFile.h"
#include "engine/GDataSources.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "engine/GPlayerFile.h"
#include "engine/GTokenizer.h"
#include "engine/MathFunctions.h"
#include "engine/NumberConversion.h"
#include "engine/TextFunctions.h"
#include "platform/FileSystem.h"

namespace
{
// Numbers no battlefield, squadron or ship id comes near; a larger one is damage.
constexpr float kLargestPosition = 1.0e7f;
// With at most 1000 ships read from a player's file, this keeps the pilots total at or below
// 10,000,000, well inside 32 bits.
constexpr int kLargestQuantity = 10000;
// Far more ships than any battlefield's supply limits let a side field.
constexpr int kLargestShipCount = 1000;

// The limit is inclusive and holds for both signs. Empty text is refused whatever the parser makes
// of it.
bool IsSoundNumber(const std::string& text, float largest)
{
    const float value = ParseDecimalFloat(text);
    return !text.empty() && std::isfinite(value) && std::fabs(value) <= largest;
}

// A ship of a deployment from the player's folder: a design that is registered, whole
// numbers for its id and quantity, and a finite position and angle. The first fault of the
// file is logged with its line; a faulty ship is left out.
bool IsSoundPlayerShip(const GIniSection& section, bool& faultLogged)
{
    // Returns false whether or not it logs, so a check can return its result directly. The flag
    // belongs to the caller and lasts for the whole file, not for one ship.
    auto fault = [&](const char* key, const std::string& what)
    {
        if (!faultLogged)
        {
            faultLogged = true;
            GPlayerFile::LogDamage(section.PositionOfKey(key), what + "; ship left out");
        }
        return false;
    };
    const std::string& design = section.GetString("design");
    if (SIM_ShipDesign::GetDesign(design) == nullptr)
    {
        return fault("design", "no design named [" + design + "]");
    }
    // Tested as text first, because GetInt hands back a plain number that cannot show the text was
    // damaged.
    for (const char* key : {"shipid", "quantity"})
    {
        if (!GPlayerFile::IsWholeNumber(section.GetString(key)))
        {
            return fault(key, std::string("[") + key + "] is not a whole number");
        }
    }
    // Zero passes: a squadron of no craft stays in the fleet and adds nothing to cost, pilots or
    // usage.
    const int quantity = section.GetInt("quantity");
    if (quantity < 0 || quantity > kLargestQuantity)
    {
        return fault("quantity", "[quantity] out of range");
    }
    GTokenizer pos;
    pos.Init(section.GetString("pos"));
    const std::string x = pos.NextToken();
    const std::string y = pos.NextToken();
    if (!IsSoundNumber(x, kLargestPosition) || !IsSoundNumber(y, kLargestPosition))
    {
        return fault("pos", "[pos] is not a position on a battlefield");
    }
    // The key may be absent, since Load then takes 0; only an angle that is present has to be
    // sound.
    if (section.HasKey("angle") && !IsSoundNumber(section.GetString("angle"), 1.0e6f))
    {
        return fault("angle", "[angle] is not an angle");
    }
    return true;
}

// A deployment from the player's folder: oversized, NUL bytes or nothing that looks like a
// fleet is named in the log and the fleet stays empty.
bool IsReadablePlayerFleet(const std::string& path)
{
    // A missing file is no damage: Load goes on and ends with an empty fleet.
    if (!FileExists(path))
    {
        return true;
    }
    if (!GPlayerFile::CheckSize(path, GPlayerFile::Kind::Deployment))
    {
        return false;
    }
    // The raw bytes are needed beside the section list, both for the NUL test and to tell a blank
    // file from text without sections.
    GBufferedFile file;
    if (!file.Load(path))
    {
        return false;
    }
    if (GPlayerFile::HasNul(file.Data()))
    {
        GPlayerFile::LogDamage({path, "", 0}, "holds NUL bytes; deployment not loaded");
        return false;
    }
    GIniSection sections;
    sections.ListSections(path);
    if (sections.SectionNames().empty() &&
        file.Data().find_first_not_of(" \t\r\n") != std::string_view::npos)
    {
        GPlayerFile::LogDamage({path, "", 0}, "no fleet in the file; deployment not loaded");
        return false;
    }
    if (sections.SectionNames().empty())
    {
        // What the game writes for an empty fleet, or a file emptied outside: said either way.
        GPlayerFile::LogDamage({path, "", 0}, "holds no ship");
    }
    return true;
}
} // namespace

bool SIM_DeployedFleet::Load(const std::string& path, const SIM_Scenario* scenario, bool raceFilter,
                             SIM_OrderSource source)
{
    Clear();
    // Clear leaves the name alone, so it is reset here; a file without a config section then gives
    // a fleet with no name.
    fleetname.clear();
    // Names of loaded ships leave the lists again, so new ships get other names.
    GetShipNameGenerator().Load();
    const bool playerFile = source == SIM_OrderSource::OUTSIDE;
    if (playerFile && !IsReadablePlayerFleet(path))
    {
        return false;
    }
    // One pass over the file, whatever its number of ships.
    const std::vector<GIniSection> sections = GIniSection::LoadAllSections(
        path, playerFile ? GPlayerFile::SizeLimit(GPlayerFile::Kind::Deployment)
                         : GBufferedFile::kMaxFileSize);
    const std::string chosenRace = raceFilter ? DataSources()->ChosenRaceName() : std::string();
    bool faultLogged = false;
    int shipSections = 0;
    for (const GIniSection& section : sections)
    {
        const std::string& sectionName = section.SectionName();
        // Passed before the ship count, so the config section does not use up one of the 1000
        // places. A section of any other name is read as a ship.
        if (sectionName == "config")
        {
            fleetname = section.GetString("fleetname");
            if (playerFile && fleetname.empty())
            {
                // The player's file: a damaged name is named in the log, not asserted.
                GPlayerFile::LogDamage(section.PositionOfKey("fleetname"), "the fleet has no name");
            }
            else
            {
                VLT_ASSERT(!fleetname.empty());
            }
            continue;
        }
        // Counts sections read, not ships kept, so faulty ships use up places too. The log line is
        // written at section 1001 alone, and later ones are skipped quietly.
        if (playerFile && ++shipSections > kLargestShipCount)
        {
            if (shipSections == kLargestShipCount + 1)
            {
                GPlayerFile::LogDamage(section.SectionPosition(),
                                       "more than " + std::to_string(kLargestShipCount) +
                                           " ships; the rest are left out");
            }
            continue;
        }
        if (playerFile && !IsSoundPlayerShip(section, faultLogged))
        {
            continue;
        }
        const std::string designName = section.GetString("design");
        SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(designName);
        // IsSoundPlayerShip has already logged and skipped an unregistered design in a player's
        // file; for an install file the ship is dropped here without a message.
        if (design == nullptr)
        {
            continue;
        }
        // Comes before the race and scenario filters, so one design that cannot be built rejects
        // the fleet even if those filters would have dropped its ship.
        if (source == SIM_OrderSource::OUTSIDE && !SIM_ModuleFactory::CanBuildDesign(*design))
        {
            // A downloaded or user fleet may name designs the battle cannot build.
            GetDebugLog().LogError("Fleet rejected, unknown module in design [" + designName +
                                   "]: " + path);
            Clear();
            return false;
        }
        // A design without a hull has no race to compare and fails the filter.
        if (raceFilter && (design->hull == nullptr || design->hull->GetRaceName() != chosenRace))
        {
            continue;
        }
        if (scenario != nullptr && !scenario->IsDesignAllowed(*design))
        {
            VLT_WARNING("Ship silently deleted due to scenario restrictions");
            continue;
        }
        auto ship = std::make_unique<SIM_DeployedShip>();
        ship->design = designName;
        ship->shipid = section.GetInt("shipid");
        ship->name = section.GetString("name");
        // Done only after the filters, so the name of a ship they dropped stays available to new
        // ships.
        GetShipNameGenerator().RemoveName(ship->name);
        // A file without an angle gives 0, not the 90 a newly made SIM_DeployedShip starts with.
        ship->angle = section.GetFloat("angle", 0.0f);
        GTokenizer pos;
        pos.Init(section.GetString("pos"));
        ship->x = pos.NextFloat();
        ship->y = pos.NextFloat();
        ship->quantity = section.GetInt("quantity");
        // Failed orders cost the whole fleet, not just this ship: Clear also drops the ships
        // accepted so far and their totals.
        if (!ship->orders->Load(section, source))
        {
            GetDebugLog().LogError("Fleet rejected: " + path);
            Clear();
            return false;
        }
        // The same bookkeeping as in AddShip. The plain pointer is listed before the move empties
        // the local one; the record itself stays where it is in memory, so the pointer remains
        // good.
        cost += design->cost * static_cast<float>(ship->quantity);
        pilots += ship->quantity;
        ships.push_back(ship.get());
        AddSupplyUsage(*ship);
        owned_.push_back(std::move(ship));
    }
    return true;
}

// Position and angle are written as whole numbers, so a fraction does not survive saving and
// loading. Carried damage is not written.
void SIM_DeployedFleet::AppendShipText(std::string& out, int n, SIM_DeployedShip& ship)
{
    out += FormatText("[ship%d]\n", n);
    out += FormatText("shipid = %d\n", ship.shipid);
    out += "name = " + ship.name + "\n";
    out += "design = " + ship.design + "\n";
    out += FormatText("pos = %d,%d\n", TruncateToInt(ship.x), TruncateToInt(ship.y));
    out += FormatText("quantity = %d\n", ship.quantity);
    out += FormatText("angle = %d\n", TruncateToInt(ship.angle));
    ship.orders->Save(out);
    out += "\n";
}

// Holds ship sections only. The fleet name is not among them, and the totals need not be, as Load
// counts them again.
std::string SIM_DeployedFleet::MakeFileText()
{
    std::string text;
    int n = 0;
    for (SIM_DeployedShip* ship : ships)
    {
        AppendShipText(text, n++, *ship);
    }
    return text;
}

bool SIM_DeployedFleet::Save(const std::string& path)
{
    if (!platform::WriteFileAtomically(path, MakeFileText()))
    {
        GetDebugLog().LogError("Failed to write deployment " + path);
        return false;
    }
    return true;
}

// The pointer must not be null. The shipid is taken as it stands, so the caller picks a free one,
// for instance from GetHighestShipId. The reference is taken before the move and stays valid for
// as long as the record lives.
SIM_DeployedShip& SIM_DeployedFleet::AddShip(std::unique_ptr<SIM_DeployedShip> ship)
{
    SIM_DeployedShip& added = *ship;
    ships.push_back(ship.get());
    owned_.push_back(std::move(ship));
    pilots += added.quantity;
    const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(added.design);
    VLT_ASSERT(design != nullptr);
    if (design != nullptr)
    {
        cost += design->cost * static_cast<float>(added.quantity);
    }
    AddSupplyUsage(added);
    return added;
}

// Matches by address, not by shipid. The totals drop by the ship's present quantity, so that must
// be what was counted: a ship added with 8 craft at cost 100 books 800, and if it is cut to 4
// before removal, 400 stays behind. Call Recalculate after changing a listed ship.
std::unique_ptr<SIM_DeployedShip> SIM_DeployedFleet::RemoveShip(SIM_DeployedShip& ship)
{
    if (std::find(ships.begin(), ships.end(), &ship) == ships.end())
    {
        VLT_FATAL("Attempt to remove non-existant ship");
    }
    std::erase(ships, &ship);
    const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(ship.design);
    VLT_ASSERT(design != nullptr);
    if (design != nullptr)
    {
        cost -= design->cost * static_cast<float>(ship.quantity);
    }
    pilots -= ship.quantity;
    RemoveSupplyUsage(ship);
    // Stays null when the record belongs to another fleet, as after CopyFrom. Otherwise the caller
    // now holds the only owner, and dropping the result destroys the ship.
    std::unique_ptr<SIM_DeployedShip> released;
    auto it = std::find_if(owned_.begin(), owned_.end(),
                           [&](const auto& owned) { return owned.get() == &ship; });
    if (it != owned_.end())
    {
        released = std::move(*it);
        owned_.erase(it);
    }
    return released;
}

// The first match in list order, or null when no ship has that id.
SIM_DeployedShip* SIM_DeployedFleet::FindShip(std::int32_t shipid) const
{
    for (SIM_DeployedShip* ship : ships)
    {
        if (ship->shipid == shipid)
        {
            return ship;
        }
    }
    return nullptr;
}

// Starts from 0, so an empty fleet, or one whose ships still have the default id of -1, gives 0.
int SIM_DeployedFleet::GetHighestShipId() const
{
    int highest = 0;
    for (const SIM_DeployedShip* ship : ships)
    {
        highest = std::max(highest, ship->shipid);
    }
    return highest;
}

std::unique_ptr<SIM_DeployedFleet> SIM_DeployedFleet::Clone() const
{
    auto copy = std::make_unique<SIM_DeployedFleet>();
    for (const SIM_DeployedShip* ship : ships)
    {
        auto record = std::make_unique<SIM_DeployedShip>();
        record->name = ship->name;
        record->design = ship->design;
        record->angle = ship->angle;
        record->x = ship->x;
        record->y = ship->y;
        record->quantity = ship->quantity;
        SIM_ShipOrders::CopyOrders(*record->orders, *ship->orders);
        record->shipid = ship->shipid;
        record->damage = ship->damage;
        // The copy lists its own records, never this fleet's, so it can outlive this one.
        copy->owned_.push_back(std::move(record));
        copy->ships.push_back(copy->owned_.back().get());
    }
    // The totals as they stand, not recounted: the battle books exactly this fleet's cost.
    copy->fleetname = fleetname;
    copy->usage = usage;
    copy->cost = cost;
    copy->pilots = pilots;
    return copy;
}

// Clear runs first and destroys the records owned here, so the other fleet must be a different one
// and must not be listing them. The name is not taken over.
void SIM_DeployedFleet::CopyFrom(const SIM_DeployedFleet& other)
{
    Clear();
    ships = other.ships;
    cost = other.cost;
    pilots = other.pilots;
}

// Destroys the owned records, so pointers to them, including those in a fleet filled by CopyFrom,
// end here.
void SIM_DeployedFleet::Clear()
{
    ships.clear();
    owned_.clear();
    cost = 0.0f;
    pilots = 0;
    usage.clear();
}

// Counts from the list, owned or not, so it also fills in the module usage that CopyFrom leaves
// empty.
void SIM_DeployedFleet::Recalculate()
{
    ClearSupplyUsage();
    cost = 0.0f;
    pilots = 0;
    for (const SIM_DeployedShip* ship : ships)
    {
        const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(ship->design);
        VLT_ASSERT(design != nullptr);
        if (design != nullptr)
        {
            cost += design->cost * static_cast<float>(ship->quantity);
        }
        pilots += ship->quantity;
        AddSupplyUsage(*ship);
    }
}

int SIM_DeployedFleet::GetUsage(const std::string& moduleName) const
{
    for (const SIM_SupplyLimit& record : usage)
    {
        if (record.name == moduleName)
        {
            return record.count;
        }
    }
    return 0;
}

// A limit of -1 means no limit. Reaching the limit is allowed: with a limit of 4, a count of 4
// fits and 5 exceeds it.
bool SIM_DeployedFleet::ExceedsSupplyLimits(const SIM_Scenario& scenario) const
{
    for (const SIM_SupplyLimit& record : usage)
    {
        int limit = scenario.GetSupplyLimit(record.name);
        if (limit != -1 && limit < record.count)
        {
            return true;
        }
    }
    return false;
}

bool SIM_DeployedFleet::IsInoperable(const SIM_Scenario& scenario) const
{
    std::set<std::string> examined;
    for (const SIM_DeployedShip* ship : ships)
    {
        // The insert fails for a design already seen, so many ships of one design cost a single
        // check.
        if (!examined.insert(ship->design).second)
        {
            continue;
        }
        const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(ship->design);
        VLT_ASSERT(design != nullptr);
        if (design != nullptr && scenario.UsesDisabledModule(*design))
        {
            return true;
        }
    }
    return false;
}

void SIM_DeployedFleet::AddSupplyUsage(const SIM_DeployedShip& ship)
{
    ChangeUsage(ship, +1);
}

void SIM_DeployedFleet::RemoveSupplyUsage(const SIM_DeployedShip& ship)
{
    ChangeUsage(ship, -1);
}

void SIM_DeployedFleet::ChangeUsage(const SIM_DeployedShip& ship, int sign)
{
    const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(ship.design);
    VLT_ASSERT(design != nullptr);
    if (design == nullptr)
    {
        return;
    }
    // Counts per filled slot and per craft: a design with the same module in two slots, in a
    // squadron of 8, changes that module's count by 16.
    for (const SIM_DesignSlot& slot : design->slots)
    {
        if (slot.moduleType != nullptr)
        {
            AddUsage(slot.moduleType->name, sign * ship.quantity);
        }
    }
}

// Keeps one record per module name. A count that falls back to 0 keeps its record, which GetUsage
// reports like a missing one.
void SIM_DeployedFleet::AddUsage(const std::string& moduleName, int count)
{
    for (SIM_SupplyLimit& record : usage)
    {
        if (record.name == moduleName)
        {
            record.count += count;
            return;
        }
    }
    if (count == 0)
    {
        return; // a squadron of no craft uses nothing
    }
    // A new record can only come from adding; taking away needs a record that an earlier add made.
    VLT_ASSERT(count > 0);
    usage.emplace_back(moduleName, count);
}
