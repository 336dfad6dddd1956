/*
 * Reads ship hull text files into SIM_ShipHull objects kept in the shared registry AllHulls, and
 * finds them there again by name or race. Load takes the "config" section first, because the width
 * and height read there scale the positions in the later sections, then hands the target, slot and
 * bonus rows one by one to the Read methods. The first lookup fills the registry when it is empty.
 * An unknown slot type or bonus word ends the game, while a broken bracketed field inside a row is
 * only logged and passed over.
 */
#include "data/SIM_ShipHull.h"

#include "data/DataTextFunctions.h"
#include "engine/ErrorFunctions.h"
#include "engine/GConfigPosition.h"
#include "engine/GDataSources.h"
#include "engine/GFileList.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "platform/RuntimeRandom.h"

#include <algorithm>
#include <utility>

namespace
{
// Both tables are indexed by the number of a SIM_HullBonusKind, so their entries must stand in the
// order of that enum. A new kind needs an entry in each: a missing one would be a null pointer,
// which ParseBonusKind would compare with a string.
constexpr const char* kBonusNames[kHullBonusKindCount] = {
    "ARMOURBOOST", "SHIELDBOOST", "SPEEDBOOST", "INTEGRITYBOOST", "POWERBOOST", "COSTBOOST"};
constexpr const char* kBonusDescriptionKeys[kHullBonusKindCount] = {
    "BONUS_DESC_ARMORBOOST",     "BONUS_DESC_SHIELDBOOST", "BONUS_DESC_SPEEDBOOST",
    "BONUS_DESC_INTEGRITYBOOST", "BONUS_DESC_POWERBOOST",  "BONUS_DESC_COSTBOOST"};

// A position on the 256 grid centred at 128, as a fraction of the hull's size.
float Grid256(float v)
{
    // The centre 128 gives 0, the edges 0 and 256 give -0.5 and 0.5. With a hull width of 100, a
    // file value of 192 gives 0.25 and so an offset of 25 from the centre.
    return (v - 128.0f) / 256.0f;
}

// A non-empty row value of a section and the line it came from.
struct HullRow
{
    std::string text;
    GConfigPosition where;
};

// The non-empty rows of a section, in file order.
std::vector<HullRow> LoadRowsWithPositions(const std::string& path, const char* sectionName)
{
    GIniSection section;
    // Loads just the named section, so Load calls this once for each list it needs.
    section.LoadStr(path, sectionName);
    std::vector<HullRow> rows;
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        if (!pair.value.empty())
        {
            // The position is asked for here, while the section that knows it still exists; the
            // row then carries it on for later warnings.
            rows.push_back({pair.value, section.PositionOf(pair)});
        }
    }
    return rows;
}

// The non-empty row values of a section, in file order.
std::vector<std::string> LoadRows(const std::string& path, const char* sectionName)
{
    std::vector<std::string> rows;
    // The temporary list lives until the loop ends, so the texts can be moved out of it instead of
    // copied.
    for (HullRow& row : LoadRowsWithPositions(path, sectionName))
    {
        rows.push_back(std::move(row.text));
    }
    return rows;
}

// The inside of the next bracketed field of a row, split at "-". Empty when the field is
// too short to hold brackets (a broken line of a hull made elsewhere).
std::string NextBracketedField(GTokenizer& tokenizer)
{
    // Taking the token moves the tokenizer on even when the result is empty. The callers' loops
    // rely on this to reach the end of the row after a broken field.
    return StripBrackets(MakeTrimmedString(tokenizer.NextToken()));
}

void LogSkippedField(const GConfigPosition& where, const std::string& row)
{
    LogConfigWarning(where, "Skipping a broken bracketed field: " + row);
}
} // namespace

SIM_ShipHull::SIM_ShipHull() = default;

SIM_ShipHull::~SIM_ShipHull() = default;

// Fills the hull from one file. The row lists are replaced or cleared rather than added to, so
// loading again does not double the targets, slots or bonuses.
void SIM_ShipHull::Load(const std::string& path)
{
    filePath = path;
    GIniSection config;
    config.LoadStr(path, "config");
    name = config.GetString("name");
    guiname = config.GetString("guiname");
    sprite = config.GetString("sprite");
    damagetexture = config.GetString("damagetexture");
    hulktexture = config.GetString("hulktexture");
    hulkUVstart = config.GetInt("hulkUVstart");
    hulkUVend = config.GetInt("hulkUVend");
    height = config.GetFloat("height", 0.0f);
    width = config.GetFloat("width", 0.0f);
    cost = config.GetFloat("cost", 0.0f);
    powerproduced = config.GetFloat("powerproduced", 0.0f);
    classname = config.GetString("classname");
    racename = config.GetString("racename");
    unlockable_->SetLockable(config.GetInt("lockable") != 0);
    unlockable_->SetUnlockCost(config.GetInt("unlockcost"));
    // These six texts must not be empty. The warning comes before the assertion so that the log
    // names the key and its place in the file.
    const std::pair<const char*, const std::string*> required[] = {
        {"name", &name},         {"guiname", &guiname},
        {"sprite", &sprite},     {"damagetexture", &damagetexture},
        {"racename", &racename}, {"classname", &classname}};
    for (const auto& [key, value] : required)
    {
        if (value->empty())
        {
            LogConfigWarning(config.PositionOfKey(key), std::string("Hull has no ") + key);
        }
        VLT_ASSERT(!value->empty());
    }

    // The words are compared exactly, in lower case: "Cruiser" would fall through to the last
    // branch and count as a fighter.
    if (classname == "cruiser")
    {
        shipClass = SIM_ShipClass::CRUISER;
    }
    else if (classname == "frigate")
    {
        shipClass = SIM_ShipClass::FRIGATE;
    }
    else if (classname == "fighter")
    {
        shipClass = SIM_ShipClass::FIGHTER;
    }
    else
    {
        // Not one of the three words: count it as the smallest class and say so.
        VLT_WARNING(FormatConfigWarning(config.PositionOfKey("classname"),
                                        "Unknown hull class [" + classname + "]"));
        shipClass = SIM_ShipClass::FIGHTER;
    }

    // These rows stay plain text here; only targets, slots and bonuses are taken apart in this
    // class.
    engineglows = LoadRows(path, "engineglows");
    tractorbeams = LoadRows(path, "tractorbeams");
    pulseglows = LoadRows(path, "pulseglows");
    contrails = LoadRows(path, "contrails");
    runninglights = LoadRows(path, "runninglights");

    targets.clear();
    for (const HullRow& row : LoadRowsWithPositions(path, "targets"))
    {
        ReadTarget(row.where, row.text);
    }
    // Shuffles the damage points in place: each one from the second on swaps with a random one at
    // or before its own position, or stays. The position in the file survives in fileIndex, so do
    // not take an index into targets for the file's order.
    for (std::size_t i = 1; i < targets.size(); ++i)
    {
        std::size_t j = static_cast<std::size_t>(platform::RuntimeRandom()) % (i + 1);
        std::swap(targets[i], targets[j]);
    }
    // A hull without damage points gets one default target, so that the list is not empty after a
    // load.
    if (targets.empty())
    {
        targets.push_back(std::make_unique<SIM_ShipTargetData>());
    }

    slots.clear();
    for (const HullRow& row : LoadRowsWithPositions(path, "slots"))
    {
        ReadSlot(row.where, row.text);
    }

    explosions = LoadRows(path, "explosions");
    hulks = LoadRows(path, "hulks");

    bonuses.clear();
    for (const HullRow& row : LoadRowsWithPositions(path, "bonuses"))
    {
        ReadBonus(row.where, row.text);
    }
    // Must follow the reading of the bonus rows, as GetBonusTotal answers from these sums and not
    // from the list.
    SumBonuses();

    // Comes last because it needs the name, and the lockable flag and unlock cost are set by now
    // too.
    unlockable_->Init(name, SIM_UnlockableKind::HULL, this);
    unlockable_->UpdateLocked();
}

// Takes one damage point apart. The order of fields is x, y, a name flag, a rectangle flag, four
// rectangle edges if flagged, the name if flagged, then bracketed emitters up to the end of the
// row.
void SIM_ShipHull::ReadTarget(const GConfigPosition& where, const std::string& row)
{
    auto target = std::make_unique<SIM_ShipTargetData>();
    // The count before the new target is added is its place among the non-empty rows, starting at
    // 0. It has to be taken here, before Load shuffles the list.
    target->fileIndex = static_cast<int>(targets.size());
    GTokenizer tokenizer;
    tokenizer.Init(row, ',');
    target->x = Grid256(tokenizer.NextFloat()) * width;
    // Width, not height, on purpose: the hull files (and the hull editor that writes them)
    // place damage points on a square grid measured in widths, as they do slots.
    target->y = Grid256(tokenizer.NextFloat()) * width;
    target->hasName = tokenizer.NextInt() != 0;
    target->hasRect = tokenizer.NextInt() != 0;
    // The rectangle is read before the name although its flag comes second. Swapping the two
    // blocks would read the name as a number.
    if (target->hasRect)
    {
        // Edges are fractions from the picture's left and top, not from its centre, hence no
        // Grid256. Edges 64 and 128 become 0.25 and 0.5; on a hull 100 wide the centre lies at 100
        // * (0.375 - 0.5) = -12.5 and the rectangle is 25 wide.
        target->left = tokenizer.NextFloat() / 256.0f;
        target->top = tokenizer.NextFloat() / 256.0f;
        target->right = tokenizer.NextFloat() / 256.0f;
        target->bottom = tokenizer.NextFloat() / 256.0f;
        target->rectCentreX = width * ((target->left + target->right) / 2.0f - 0.5f);
        target->rectCentreY = height * ((target->top + target->bottom) / 2.0f - 0.5f);
        target->rectWidth = width * (target->right - target->left);
        target->rectHeight = height * (target->bottom - target->top);
    }
    if (target->hasName)
    {
        target->name = tokenizer.NextString();
    }
    while (!tokenizer.AtEnd())
    {
        std::string inside = NextBracketedField(tokenizer);
        if (inside.empty())
        {
            LogSkippedField(where, row);
            continue;
        }
        GTokenizer parts;
        // The dash separates the emitter's name, x and y, so neither a name with a dash nor a
        // negative number can be written in this field.
        parts.Init(inside, '-');
        SIM_TargetEmitter emitter;
        emitter.emitter = parts.NextString();
        emitter.x = Grid256(parts.NextFloat()) * width;
        emitter.y = Grid256(parts.NextFloat()) * width;
        target->emitters.push_back(std::move(emitter));
    }
    targets.push_back(std::move(target));
}

// Takes one module slot apart: x, y, the type word, then any number of bracketed turret points.
void SIM_ShipHull::ReadSlot(const GConfigPosition& where, const std::string& row)
{
    SIM_HullSlot slot;
    GTokenizer tokenizer;
    tokenizer.Init(row, ',');
    slot.x = Grid256(tokenizer.NextFloat()) * width;
    slot.y = Grid256(tokenizer.NextFloat()) * width;
    std::string type = tokenizer.NextString();
    if (type == "STANDARD")
    {
        slot.type = SIM_SlotType::STANDARD;
    }
    else if (type == "TURRET")
    {
        slot.type = SIM_SlotType::TURRET;
    }
    else
    {
        // Logged first because the fatal message itself tells neither the row nor its place in the
        // file.
        LogConfigWarning(where, "Bad slot row: " + row);
        VLT_FATAL("Unknown ship slot type");
    }
    while (!tokenizer.AtEnd())
    {
        std::string inside = NextBracketedField(tokenizer);
        if (inside.empty())
        {
            LogSkippedField(where, row);
            continue;
        }
        GTokenizer parts;
        parts.Init(inside, '-');
        float x = Grid256(parts.NextFloat()) * width;
        float y = Grid256(parts.NextFloat()) * height;
        slot.turretPoints.emplace_back(x, y);
    }
    // The index equals the slot's position in the list. Slots are not shuffled as targets are, and
    // empty rows were left out before, so they use up no number.
    slot.index = static_cast<std::int32_t>(slots.size());
    slots.push_back(std::move(slot));
}

void SIM_ShipHull::ReadBonus(const GConfigPosition& where, const std::string& row)
{
    GTokenizer tokenizer;
    tokenizer.Init(row, ',');
    std::optional<SIM_HullBonusKind> kind = ParseBonusKind(tokenizer.NextString());
    if (!kind)
    {
        LogConfigWarning(where, "Bad bonus row: " + row);
        VLT_FATAL("Unknown bonus value");
    }
    bonuses.push_back({*kind, tokenizer.NextFloat()});
}

void SIM_ShipHull::SumBonuses()
{
    // Starting from zero lets this run again after the list has changed. Several bonuses of one
    // kind add up: 0.1 and 0.15 give 0.25.
    bonusTotals_.fill(0.0f);
    for (const SIM_HullBonus& bonus : bonuses)
    {
        bonusTotals_[static_cast<int>(bonus.kind)] += bonus.value;
    }
}

std::optional<SIM_HullBonusKind> SIM_ShipHull::ParseBonusKind(const std::string& text)
{
    for (int i = 0; i < kHullBonusKindCount; ++i)
    {
        // The match is exact, including upper case. The position in the table is the value of the
        // kind.
        if (text == kBonusNames[i])
        {
            return static_cast<SIM_HullBonusKind>(i);
        }
    }
    return std::nullopt;
}

std::string SIM_ShipHull::GetBonusDescription(const SIM_HullBonus& bonus)
{
    int kind = static_cast<int>(bonus.kind);
    // Guards the table lookup against a kind outside the enum's range, which yields an empty text.
    if (kind < 0 || kind >= kHullBonusKindCount)
    {
        return {};
    }
    std::string label = GetString(kBonusDescriptionKeys[kind]);
    // Bonuses are stored as fractions and shown as whole percentages: 0.25 appears as 25%.
    return FormatText("%s  %.0f%%", label.c_str(), static_cast<double>(bonus.value) * 100.0);
}

int SIM_ShipHull::CountSlotsOfType(SIM_SlotType type) const
{
    return static_cast<int>(std::count_if(
        slots.begin(), slots.end(), [type](const SIM_HullSlot& s) { return s.type == type; }));
}

void SIM_ShipHull::LoadAllHulls()
{
    // Does nothing once a hull is registered; after ReleaseAllHulls it reads the folders anew.
    if (AllHulls.Count() > 0)
    {
        return;
    }
    GFileList folders;
    folders.FindDirectories("data/hulls/*.*");
    DataSources()->FindHullFoldersInInstallPaths(folders);
    for (const std::string& folder : folders.Names())
    {
        GFileList files;
        files.FindFiles(folder + "/*.txt");
        for (const std::string& path : files.Names())
        {
            std::string lower = ToLowerCase(path);
            // Keeps only paths that end in ".txt" in upper or lower case. The length test must
            // come first, as size() - 4 would wrap round to a huge number for a shorter path.
            if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".txt") != 0)
            {
                continue;
            }
            // The registry owns the hull before its file is read, so the plain pointer stays valid
            // for Load.
            SIM_ShipHull* hull = AllHulls.Adopt(std::make_unique<SIM_ShipHull>());
            hull->Load(path);
        }
    }
}

void SIM_ShipHull::ReleaseAllHulls()
{
    AllHulls.DestroyAll();
}

// Takes the text member to compare as a parameter, so that one search serves both the lookup by
// name and the one by race. When several hulls match, the first in registry order wins.
SIM_ShipHull* SIM_ShipHull::FirstHullWith(std::string SIM_ShipHull::*field,
                                          const std::string& value)
{
    if (AllHulls.Count() == 0)
    {
        LoadAllHulls();
    }
    for (SIM_ShipHull* hull : AllHulls.Items())
    {
        if (hull->*field == value)
        {
            return hull;
        }
    }
    return nullptr;
}

SIM_ShipHull* SIM_ShipHull::GetHull(const std::string& hullName)
{
    if (SIM_ShipHull* hull = FirstHullWith(&SIM_ShipHull::name, hullName))
    {
        return hull;
    }
    VLT_FATAL("Ship Hull not found ->" + hullName);
}

SIM_ShipHull* SIM_ShipHull::GetFirstHullOfRace(const std::string& raceName)
{
    if (SIM_ShipHull* hull = FirstHullWith(&SIM_ShipHull::racename, raceName))
    {
        return hull;
    }
    // Reached when no hull has this race, even if hulls of other races are loaded.
    VLT_FATAL("No ship hulls found");
}
