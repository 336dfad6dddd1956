/*
 * Carries an AI fleet through the campaign: its ships are filled from a deployment or a save file,
 * changed by battles and turn repairs, and written back as INI text. Each ship entry has a
 * quantity and a list of damaged modules; a module without a record is whole. A destroyed ship
 * keeps its entry with quantity 0. SaveText on one side and Load with LoadShip on the other share
 * one format, so a key changed in one must change in the other.
 */
#include "campaign/SIM_CampaignEnemyFleet.h"

#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFile.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignShipyard.h"
#include "campaign/SIM_CampaignState.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/GBufferedFile.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/NumberConversion.h"
#include "engine/TextFunctions.h"

#include <algorithm>
#include <climits>
#include <sstream>

namespace
{
// Null for a number outside 0..2; SaveText then leaves the class out, and the ship reads back as a
// frigate through ClassFromName.
const char* ClassName(int shipClass)
{
    switch (shipClass)
    {
    case 0:
        return "cruiser";
    case 1:
        return "frigate";
    case 2:
        return "fighter";
    default:
        return nullptr;
    }
}

int ClassFromName(const std::string& name)
{
    if (name == "cruiser")
    {
        return 0;
    }
    if (name == "fighter")
    {
        return 2;
    }
    // A missing or unknown class reads as a frigate: the class no world bars.
    return 1;
}
} // namespace

// The log is not owned and has to outlive the fleet, since it is written to here.
SIM_CampaignEnemyFleet::~SIM_CampaignEnemyFleet()
{
    if (campaignLog)
    {
        campaignLog->Log("AI Fleet deleted");
    }
}

void SIM_CampaignEnemyFleet::FillFromDeployment(const SIM_DeployedFleet& fleet)
{
    ships.clear();
    for (const SIM_DeployedShip* deployed : fleet.Ships())
    {
        auto data = std::make_unique<SIM_CampaignEnemyShipData>();
        data->shipId = deployed->shipid;
        data->quantity = deployed->quantity;
        const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(deployed->design);
        VLT_ASSERT(design);
        // Without a design the entry keeps its defaults, cost 0 and class 0. A design without a
        // hull also gives class 0, the cruiser.
        if (design)
        {
            data->cost = design->cost;
            data->shipClass = design->hull ? static_cast<int>(design->hull->GetClass()) : 0;
        }
        ships.push_back(std::move(data));
    }
    VLT_ASSERT(!ships.empty());
}

SIM_CampaignEnemyShipData* SIM_CampaignEnemyFleet::FindShipData(int shipId)
{
    for (const auto& data : ships)
    {
        if (data->shipId == shipId)
        {
            return data.get();
        }
    }
    return nullptr;
}

// Cost is per craft, so a squadron of 6 at 50 counts 300. Module damage does not lower the sum,
// and destroyed ships add nothing.
float SIM_CampaignEnemyFleet::GetTotalCost() const
{
    float total = 0.0f;
    for (const auto& data : ships)
    {
        if (data->quantity > 0)
        {
            total += data->cost * static_cast<float>(data->quantity);
        }
    }
    return total;
}

// Goes by the entries alone, whatever their quantity, so the class of a destroyed ship is still
// found.
bool SIM_CampaignEnemyFleet::HasShipOfClass(int shipClass) const
{
    for (const auto& data : ships)
    {
        if (data->shipClass == shipClass)
        {
            return true;
        }
    }
    return false;
}

void SIM_CampaignEnemyFleet::RepairTurn(const SIM_CampaignState& state)
{
    SIM_CampaignOptions& options = GetCampaignOptions();
    const SIM_CampaignEncounter* location = state.FindWorld(world);
    VLT_ASSERT(location);
    // Stays 0 when the world is not found, so nothing heals that turn.
    float rate = 0.0f;
    if (location)
    {
        rate = location->HasRepairFacility() ? options.GetFloat("ai_repair_high_rate")
                                             : options.GetFloat("ai_repair_low_rate");
    }
    const int level = state.difficulty.level;
    // Level 0 and level 2 have their own factor; other levels use the plain rate. A rate of 0.2
    // with a factor of 0.5 heals each damaged module by 0.1.
    const float adjuster = level == 0   ? options.GetFloat("ai_repair_adjuster_easy")
                           : level == 2 ? options.GetFloat("ai_repair_adjuster_hard")
                                        : 1.0f;
    for (const auto& data : ships)
    {
        // Repair works on module damage and leaves the quantity alone, so a destroyed ship does
        // not come back.
        data->Repair(adjuster * rate);
    }
}

std::string SIM_CampaignEnemyFleet::FileName() const
{
    return FormatText("enemyfleets/%d.ini", world);
}

std::string SIM_CampaignEnemyFleet::SaveText() const
{
    VLT_ASSERT(!ships.empty());
    std::ostringstream out;
    GIniSection config;
    config.SetSectionName("config");
    config.AddValue("vltid", challengeId);
    config.AddValue("encounterid", FormatText("%d", world));
    config.AddValue("creationturn", FormatText("%d", creationTurn));
    config.Write(out);
    for (const auto& data : ships)
    {
        GIniSection section;
        section.SetSectionName(FormatText("ship_%d", data->shipId));
        section.AddValue("shipid", FormatText("%d", data->shipId));
        section.AddValue("quantity", FormatText("%d", data->quantity));
        section.AddValue("cost", FormatExactDecimal(data->cost));
        if (const char* name = ClassName(data->shipClass))
        {
            section.AddValue("classtype", name);
        }
        // LoadShip takes this count to look for the keys 0 to count - 1, so it must match the
        // lines written below.
        section.AddValue("entrycount",
                         FormatText("%d", static_cast<int>(data->moduleDamage.size())));
        for (std::size_t i = 0; i < data->moduleDamage.size(); ++i)
        {
            const SIM_CampaignEnemyShipData::ModuleDamage& record = data->moduleDamage[i];
            VLT_ASSERT(record.slot >= 0 && record.health >= 0.0f && !record.moduleName.empty());
            // The fields are slot, module name and health, in the order LoadShip takes them.
            section.AddValue(FormatText("%d", static_cast<int>(i)),
                             FormatText("%d,%s,", record.slot, record.moduleName.c_str()) +
                                 FormatExactDecimal(record.health) + ",");
        }
        section.Write(out);
    }
    return out.str();
}

bool SIM_CampaignEnemyFleet::Load(const std::string& path)
{
    ships.clear();
    SIM_CampaignFile file(path, SIM_CampaignFile::Kind::EnemyFleet);
    if (!file.Read())
    {
        // A missing file does not count as damaged: the result is then true, with no ships.
        return file.Missing();
    }
    // Every section ends with a blank line: a file that does not was cut off.
    const std::string& bytes = file.Bytes();
    if (!(bytes.ends_with("\n\n") || bytes.ends_with("\n\r\n")))
    {
        // Reading goes on after damage is reported, so that later faults are named as well; the
        // verdict falls at the end.
        file.Damage(file.FilePosition(), "cut off: it does not end with its last blank line");
    }
    bool configured = false;
    for (const GIniSection& section : file.Sections())
    {
        if (section.SectionName() == "config")
        {
            configured = true;
            challengeId = section.GetString("vltid");
            world = file.Whole(section, "encounterid");
            creationTurn = file.WholeWithin(section, "creationturn", 0, INT_MAX);
            continue;
        }
        // Any section other than [config] is read as a ship. The number in its name is not used;
        // the id comes from its shipid key.
        LoadShip(section, file);
    }
    if (!configured)
    {
        file.Damage(file.FilePosition(), "no [config] section");
    }
    // An AI fleet is made from a challenge's ships; one without any was cut or emptied.
    if (ships.empty() && !file.Damaged())
    {
        file.Damage(file.FilePosition(), "no ship");
    }
    return !file.Damaged();
}

void SIM_CampaignEnemyFleet::LoadShip(const GIniSection& section, SIM_CampaignFile& file)
{
    // The class is not among the required keys, because SaveText omits it for a class it has no
    // name for.
    for (const char* key : {"shipid", "quantity", "cost", "entrycount"})
    {
        if (!section.HasKey(key))
        {
            file.Damage(section.SectionPosition(), std::string("cut off: no [") + key + "]");
            return;
        }
    }
    auto data = std::make_unique<SIM_CampaignEnemyShipData>();
    data->shipId = file.Whole(section, "shipid");
    // 0 is a destroyed ship; a squadron holds as many craft as a deployment allows.
    data->quantity = file.WholeWithin(section, "quantity", 0, SIM_CampaignShipyard::kMaxSquadron);
    data->cost = file.DecimalWithin(section, "cost", 0.0f, 1.0e9f);
    data->shipClass = ClassFromName(section.GetString("classtype"));
    int count = 0;
    if (!file.CountWithin(section, "entrycount", count))
    {
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const GIniSection::Pair* line = SIM_CampaignFile::FindPair(section, FormatText("%d", i));
        if (!line)
        {
            file.Damage(section.SectionPosition(), FormatText("no line for damage record %d", i));
            return;
        }
        GTokenizer fields;
        fields.Init(line->value);
        SIM_CampaignEnemyShipData::ModuleDamage record;
        const std::string slot = fields.NextString();
        record.moduleName = fields.NextString();
        const std::string health = fields.NextString();
        record.health = 1.0f;
        if (!file.WholeField(section, *line, slot, record.slot) ||
            !file.DecimalField(section, *line, health, record.health))
        {
            return;
        }
        if (record.slot < 0 || record.moduleName.empty())
        {
            file.Damage(section.PositionOf(*line), "a damage record without its slot or module");
            return;
        }
        // A health out of range does not cost the fleet its ship: 1.3 becomes 1.0 and -0.2 becomes
        // 0. A record at 1.0 stays until the next Repair drops it.
        if (record.health < 0.0f || record.health > 1.0f)
        {
            file.Note(section.PositionOf(*line), "a module health outside 0..1; put within");
            record.health = std::clamp(record.health, 0.0f, 1.0f);
        }
        data->moduleDamage.push_back(std::move(record));
    }
    // The ship joins the fleet here, after all its records were read; the early returns above drop
    // it whole, so no ship is held with part of its damage.
    ships.push_back(std::move(data));
}

// Ships are matched by id. An outcome ship unknown to the fleet is skipped, and a fleet ship the
// outcome does not list keeps its state. The quantity of a survivor is not changed.
void SIM_CampaignEnemyFleet::UpdateFromBattle(const SIM_CampaignBattleOutcome& outcome)
{
    for (const SIM_CampaignBattleOutcome::Ship& ship : outcome.enemyShips)
    {
        SIM_CampaignEnemyShipData* data = FindShipData(ship.id);
        if (!data)
        {
            continue;
        }
        if (ship.destroyed)
        {
            data->quantity = 0;
            continue;
        }
        // The outcome's modules replace the old records instead of adding to them; otherwise a
        // module damaged in two battles would be listed twice.
        data->moduleDamage.clear();
        for (const SIM_CampaignBattleOutcome::Module& module : ship.modules)
        {
            // Keeps to what SaveText asserts of a record: a slot of 0 or more, a module name and
            // no negative health. Modules at 1.0, 0.4 and -0.1 leave two records, 0.4 and 0.
            if (module.health < 1.0f && module.slot >= 0 && !module.moduleName.empty())
            {
                data->moduleDamage.push_back(
                    {std::max(module.health, 0.0f), module.slot, module.moduleName});
            }
        }
    }
}
