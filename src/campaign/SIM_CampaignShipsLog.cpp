/*
 * Turns events in a ship's life into finished sentences and keeps them in the order they came. The
 * functions for single events fetch a text from the string table, fill in its tokens and hand it
 * to Add, which stamps the campaign's current turn on it. An entry thus holds its wording as it
 * was that turn, and a later change of language or world name leaves it alone. SaveText writes one
 * line per entry, and Load replaces the entries with those it can read back.
 */
#include "campaign/SIM_CampaignShipsLog.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFile.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "engine/ErrorFunctions.h"
#include "engine/GBufferedFile.h"
#include "engine/GPlayerFile.h"
#include "engine/GTokenizer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

#include <array>

namespace
{
// The position is the enum value, so both lists must keep the same order; LOG_UNKNOWN, one past
// the end, has no name. These names are also what the log files hold: renaming one makes Load
// leave out the entries saved under the old name.
constexpr std::array<const char*, 5> kKindNames = {
    "LOG_CONSTRUCTION", "LOG_REPAIR", "LOG_HYPERSPACEJUMP", "LOG_BATTLE", "LOG_CAPTURED"};

// The kind's place in the table, or -1.
int KindIndex(const std::string& name)
{
    for (std::size_t i = 0; i < kKindNames.size(); ++i)
    {
        if (name == kKindNames[i])
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A null world gives an empty name, so its token vanishes from the sentence instead of showing as
// raw text.
std::string WorldName(const SIM_CampaignEncounter* world)
{
    VLT_ASSERT(world);
    return world ? world->GetPlanetName() : std::string();
}
} // namespace

const char* SIM_CampaignShipsLog::GetKindName(SIM_CampaignLogKind kind)
{
    const int index = static_cast<int>(kind);
    // LOG_UNKNOWN has index 5 in a table of five, so it falls outside and gives an empty name.
    return index >= 0 && index < static_cast<int>(kKindNames.size()) ? kKindNames[index] : "";
}

SIM_CampaignLogKind SIM_CampaignShipsLog::GetKindFromName(const std::string& name)
{
    const int index = KindIndex(name);
    return index >= 0 ? static_cast<SIM_CampaignLogKind>(index) : LOG_UNKNOWN;
}

std::string SIM_CampaignShipsLog::GetTurnText() const
{
    return FormatText("%d", ship_ ? ship_->Owner().progress.turn : 0);
}

void SIM_CampaignShipsLog::Add(SIM_CampaignLogKind kind, std::string text)
{
    // The order follows the struct's fields: turn, text, kind. The first two are both strings, so
    // swapping them would still compile.
    entries.push_back({GetTurnText(), std::move(text), kind});
}

void SIM_CampaignShipsLog::AddConstructionEntry(const std::string& worldName)
{
    std::string text = GetString("CAMPAIGN_LOG_CONSTRUCTION");
    ReplaceTextToken("<CONSTRUCTIONWORLD>", worldName, text);
    Add(LOG_CONSTRUCTION, std::move(text));
}

void SIM_CampaignShipsLog::AddRepairEntry(float amount, float integrity)
{
    std::string text = GetString("CAMPAIGN_LOG_REPAIR");
    // The fraction is cut off, not rounded: 1234.9 shows as 1234. The integrity below is a share
    // from 0 to 1 and is rounded, so 0.874 shows as 87%.
    ReplaceTextToken("<AMOUNT>", FormatThousands(static_cast<int>(amount)), text);
    ReplaceTextToken("<INTEGRITY>", FormatText("%.0f%%", integrity * 100.0f), text);
    Add(LOG_REPAIR, std::move(text));
}

void SIM_CampaignShipsLog::AddWarpEntry(const SIM_CampaignEncounter* from,
                                        const SIM_CampaignEncounter* to)
{
    std::string text = GetString("CAMPAIGN_LOG_WARP");
    ReplaceTextToken("<FROM>", WorldName(from), text);
    ReplaceTextToken("<TO>", WorldName(to), text);
    Add(LOG_HYPERSPACEJUMP, std::move(text));
}

void SIM_CampaignShipsLog::AddBattleEntry(const SIM_CampaignEncounter* world, float hull,
                                          float shield, float armour, float integrity)
{
    std::string text = GetString("CAMPAIGN_LOG_BATTLE");
    // Only the number goes in here, 50 for 0.5; the repair and capture entries add the percent
    // sign themselves.
    ReplaceTextToken("<INTEG>", FormatText("%.0f", integrity * 100.0f), text);
    ReplaceTextToken("<SHIELD>", FormatThousands(static_cast<int>(shield)), text);
    ReplaceTextToken("<ARMOR>", FormatThousands(static_cast<int>(armour)), text);
    ReplaceTextToken("<HULL>", FormatThousands(static_cast<int>(hull)), text);
    ReplaceTextToken("<PLANETNAME>", WorldName(world), text);
    Add(LOG_BATTLE, std::move(text));
}

void SIM_CampaignShipsLog::AddFighterBattleEntry(const SIM_CampaignEncounter* world, float hull,
                                                 float shield, float armour, int fightersLost)
{
    std::string text = GetString("CAMPAIGN_LOG_FIGHTERBATTLE");
    ReplaceTextToken("<SHIELD>", FormatThousands(static_cast<int>(shield)), text);
    ReplaceTextToken("<ARMOR>", FormatThousands(static_cast<int>(armour)), text);
    ReplaceTextToken("<HULL>", FormatThousands(static_cast<int>(hull)), text);
    ReplaceTextToken("<CASUALTIES>", FormatText("%d", fightersLost), text);
    ReplaceTextToken("<PLANETNAME>", WorldName(world), text);
    // Shares its kind with ordinary battles; only the wording differs, telling the craft lost
    // instead of the integrity left.
    Add(LOG_BATTLE, std::move(text));
}

void SIM_CampaignShipsLog::AddCapturedEntry(const SIM_CampaignEncounter* world, float integrity)
{
    std::string text = GetString("CAMPAIGN_LOG_CAPTURED");
    ReplaceTextToken("<PLANETNAME>", WorldName(world), text);
    ReplaceTextToken("<INTEGRITY>", FormatText("%.0f%%", integrity * 100.0f), text);
    Add(LOG_CAPTURED, std::move(text));
}

std::string SIM_CampaignShipsLog::SaveText() const
{
    std::string text;
    for (const SIM_CampaignShipLogEntry& entry : entries)
    {
        // An entry of unknown kind would get an empty name here, and Load would leave its line
        // out.
        text += FormatText("%s,\"%s\",%s\n", GetKindName(entry.kind), entry.text.c_str(),
                           entry.turnText.c_str());
    }
    return text;
}

void SIM_CampaignShipsLog::Load(const std::string& path)
{
    SIM_CampaignFile file(path, SIM_CampaignFile::Kind::ShipLog);
    if (!file.Read())
    {
        // A refused file has its line already; the log stays as it was either way.
        if (file.Missing())
        {
            VLT_WARNING("Missing Log File: " + path);
        }
        return;
    }
    // Cleared only after the file was read, so a failed read keeps the old entries.
    entries.clear();
    // The log is the ship's history, read by no rule: a damaged line is named and left out,
    // and the rest of the history stays.
    auto skip = [&](std::int32_t line, const std::string& what) {
        file.Note({path, "", line}, what + "; the entry is left out");
    };
    const std::string& bytes = file.Bytes();
    GBufferedFile lines;
    lines.Assign(bytes);
    std::string line;
    std::int32_t number = 0;
    while (lines.ReadLine(line, GIniSection::kMaxLineLength))
    {
        // Counted before any line is passed over, blank ones too, so that a note names the line's
        // true place in the file.
        ++number;
        // Files with Windows line ends leave this character behind, and it would end up in the
        // turn and spoil the number test.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.size() <= 1)
        {
            continue;
        }
        // A line without its line end may have lost characters and still look right: turn 12 cut
        // to 1 is a whole number too. The bytes can't be empty here, since a line was just read
        // from them.
        if (lines.AtEnd() && bytes.back() != '\n')
        {
            skip(number, "the last line is cut off");
            continue;
        }
        GTokenizer fields;
        fields.Init(line);
        SIM_CampaignShipLogEntry entry;
        entry.kind = GetKindFromName(fields.NextToken());
        if (entry.kind == LOG_UNKNOWN)
        {
            skip(number, "no entry kind of a ship's log");
            continue;
        }
        entry.text = fields.NextToken();
        entry.turnText = fields.NextToken();
        // The turn must be a number and also the last field; a line with a fourth field is left
        // out.
        if (!GPlayerFile::IsWholeNumber(entry.turnText) || !fields.AtEnd())
        {
            skip(number, "not an entry of a ship's log");
            continue;
        }
        entries.push_back(std::move(entry));
    }
}
