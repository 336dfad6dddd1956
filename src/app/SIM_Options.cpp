/*
 * Keeps the player's options as named numbers, together with the chosen race, and stores both in
 * config.txt. Construction loads the file: unusable values are dropped, absent options are filled
 * in from a table, the race is resolved and the result is written back. A missing or damaged file
 * is replaced by defaults. Later changes stay in memory until Save is called. Widgets get at the
 * same values through an adapter installed during static initialisation.
 */
#include "app/SIM_Options.h"

#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "engine/GPlayerFile.h"
#include "engine/NumberConversion.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_OptionValues.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kFreshRace = "federation";
constexpr std::size_t kMaxNameLength = 2047;
// Only this many characters of a value are converted to a number.
constexpr std::size_t kMaxOptionValueLength = 30;

// The options added to an existing config.txt that lacks them, in this order.
struct Default
{
    const char* name;
    float value;
};
constexpr Default kAddIfMissing[] = {
    {"OPTIONS_SFX", 1.0f},
    {"OPTIONS_MUSIC", 1.0f},
    {"OPTIONS_MOUSESPEED", 0.5f},
    {"OPTIONS_MASTERVOLUME", 1.0f},
    {"OPTIONS_INTERFACE_VOLUME", 1.0f},
    {"PITCHSHIFT", 1.0f},
    {"HARDWARESOUND", 1.0f},
    {"COMMS", 1.0f},
    {"OPTIONS_MINZOOM", 1.0f},
    {"CHALLENGES_SHOWLOCAL", 0.0f},
    {"CHALLENGES_SHOWPERSONAL", 0.0f},
    {"CHALLENGES_SHOWPOSTED", 0.0f},
    {"CHALLENGES_SHOWALL", 1.0f},
    {"RUNINBACKGROUND", 0.0f},
    {"TRANSITIONS", 1.0f},
    {"DISTORTION", 1.0f},
    {"PICKER_FILTER_FIGHTER", 1.0f},
    {"PICKER_FILTER_FRIGATE", 1.0f},
    {"PICKER_FILTER_CRUISER", 1.0f},
};
// Written after the detail flags on a fresh start.
constexpr Default kFreshExtras[] = {
    {"OPTIONS_SFX", 1.0f},
    {"OPTIONS_MUSIC", 1.0f},
    {"OPTIONS_MOUSESPEED", 0.5f},
    {"OPTIONS_MASTERVOLUME", 1.0f},
    {"OPTIONS_INTERFACE_VOLUME", 1.0f},
    {"OPTIONS_MINZOOM", 1.0f},
    {"CHALLENGES_SHOWLOCAL", 0.0f},
    {"CHALLENGES_SHOWPERSONAL", 0.0f},
    {"CHALLENGES_SHOWPOSTED", 0.0f},
    {"CHALLENGES_SHOWALL", 1.0f},
    {"PICKER_FILTER_FIGHTER", 1.0f},
    {"PICKER_FILTER_FRIGATE", 1.0f},
    {"PICKER_FILTER_CRUISER", 1.0f},
};

// Larger than any volume, detail level or screen size, well within a float's exact range.
constexpr float kLargestOptionValue = 1.0e6f;

std::string Cut(std::string text, std::size_t length)
{
    if (text.size() > length)
    {
        text.resize(length);
    }
    return text;
}
} // namespace

const std::array<const char*, SIM_Options::kDetailFlagCount>& SIM_Options::DetailFlagNames()
{
    static const std::array<const char*, kDetailFlagCount> names = {
        "CONTRAILS",       "FANCYBEAMS",  "DEBRIS",     "TURRETS",       "RUNNINGLIGHTS",
        "REPAIRBOTS",      "ESCAPEPODS",  "SHADERS",    "CAMERASHAKE",   "MOTIONBLUR",
        "HULKS",           "INVERTZOOM",  "PITCHSHIFT", "HARDWARESOUND", "COMMS",
        "RUNINBACKGROUND", "TRANSITIONS", "DISTORTION"};
    return names;
}

SIM_Options::SIM_Options() : SIM_Options(DefaultUserRoot()) {}

SIM_Options::SIM_Options(const std::string& userRoot) : file_(userRoot + "/config.txt")
{
    Load();
}

// Load itself gets here through AddIfMissing and FindVariable. If the file gave no usable option,
// the list is still empty then, and without loading_ Load would call itself endlessly.
void SIM_Options::EnsureLoaded()
{
    if (options_.empty() && !loading_)
    {
        Load();
    }
}

// An unknown name gives 0 and a warning, and is not added to the list.
float SIM_Options::GetVariable(const std::string& name)
{
    EnsureLoaded();
    if (const Variable* variable = FindVariable(name))
    {
        return variable->value;
    }
    VLT_WARNING("Missing Global variable [" + Cut(name, kMaxNameLength) + "]");
    return 0.0f;
}

// An unknown name is added after a warning, so the next read finds it and Save writes it.
void SIM_Options::SetVariable(const std::string& name, float value)
{
    EnsureLoaded();
    if (Variable* variable = FindVariable(name))
    {
        variable->value = value;
        return;
    }
    VLT_WARNING("Missing Global variable");
    AddVariable(name, value);
}

// Does not look for an existing entry. Should two share a name, FindVariable returns the first.
void SIM_Options::AddVariable(const std::string& name, float value)
{
    options_.push_back({name, value});
}

void SIM_Options::AddIfMissing(const std::string& name, float value)
{
    if (FindVariable(name) == nullptr)
    {
        AddVariable(name, value);
    }
}

// The pointer leads into the vector, so it holds only until an option is added or the list is
// cleared.
SIM_Options::Variable* SIM_Options::FindVariable(const std::string& name)
{
    EnsureLoaded();
    for (Variable& variable : options_)
    {
        if (variable.name == name)
        {
            return &variable;
        }
    }
    return nullptr;
}

SIM_Race* SIM_Options::GetChosenRace() const
{
    // Both go to the lookup because the pointer may be null: ChooseRace stores just the name while
    // no races are known.
    return RaceLookupHook()->Current(chosenRace_, chosenRaceName_);
}

void SIM_Options::SetChosenRace(SIM_Race* race, const std::string& name)
{
    chosenRace_ = race;
    chosenRaceName_ = name;
}

void SIM_Options::SetCampaignRace(SIM_Race* race, const std::string& name)
{
    // Only the first call keeps the player's own choice; a non-empty name marks it as kept. With
    // "federation" chosen, campaign races A and then B still leave "federation" to be restored.
    if (preCampaignRaceName_.empty())
    {
        preCampaignRace_ = chosenRace_;
        preCampaignRaceName_ = chosenRaceName_;
    }
    SetChosenRace(race, name);
}

void SIM_Options::RestorePreCampaignRace()
{
    if (preCampaignRaceName_.empty())
    {
        return;
    }
    if (preCampaignRaceName_ != chosenRaceName_)
    {
        SetChosenRace(preCampaignRace_, preCampaignRaceName_);
    }
    // Clearing the name ends the campaign state, so the next SetCampaignRace keeps a choice again
    // and Save writes the chosen race.
    preCampaignRace_ = nullptr;
    preCampaignRaceName_.clear();
}

void SIM_Options::ChooseRace(const std::string& name)
{
    SIM_RaceLookup& lookup = RaceLookupHook().Get();
    // With no races known the name cannot be checked, so it is kept as given with a null pointer.
    if (!lookup.KnowsRaces())
    {
        SetChosenRace(nullptr, name.empty() ? kFreshRace : name);
        return;
    }
    if (SIM_Race* race = lookup.FindRace(name, false))
    {
        SetChosenRace(race, name);
        return;
    }
    // An empty name takes the default quietly, since the file simply named no race.
    if (!name.empty())
    {
        // A race of a removed content pack, or a hand-edited file.
        GPlayerFile::LogDamage({file_, "race", 0},
                               "unknown race [" + name + "]; using " + kFreshRace);
    }
    SetChosenRace(lookup.FindRace(kFreshRace, true), kFreshRace);
}

void SIM_Options::Load()
{
    // Has to be reset on every way out, or EnsureLoaded would never load again.
    loading_ = true;
    options_.clear();
    if (!FileExists(file_))
    {
        WriteDefaults();
        loading_ = false;
        return;
    }
    if (!GPlayerFile::CheckSize(file_, GPlayerFile::Kind::Options) ||
        GPlayerFile::FileHasNul(file_))
    {
        // Settings are easily made again: the damaged file goes aside, the defaults come back.
        const std::string aside = GPlayerFile::KeepAside(file_);
        GPlayerFile::LogDamage({file_, "", 0},
                               "damaged; kept as " + aside + ", the default options are used");
        // Comes after KeepAside because it saves to the same path.
        WriteDefaults();
        loading_ = false;
        return;
    }
    GIniSection config;
    config.Load(file_, "config");
    int refused = 0;
    std::string key, value;
    // The index moves in step with NextPair, also past refused values, so Pairs()[index] is the
    // pair just read and the log names its position.
    for (std::size_t index = 0; config.NextPair(key, value); ++index)
    {
        // The number comes from the first 30 characters, while the check below judges the whole
        // text, so a long value with a stray ending is still refused.
        const float number = ParseDecimalFloat(Cut(value, kMaxOptionValueLength));
        // NaN, infinities and numbers no option can hold would reach the renderer and the
        // mixer as they are.
        if (!GPlayerFile::IsDecimalNumber(value) || !std::isfinite(number) ||
            std::fabs(number) > kLargestOptionValue)
        {
            // Only the first refused value is logged, which keeps a badly damaged file from
            // flooding the log.
            if (refused++ == 0)
            {
                GPlayerFile::LogDamage(config.PositionOf(config.Pairs()[index]),
                                       "option [" + key + "] has no usable value [" + value +
                                           "]; its default is used");
            }
            continue;
        }
        AddVariable(Cut(key, kMaxNameLength), number);
    }
    // Runs after the file's own pairs, so it fills in only names that were absent or refused.
    for (const Default& option : kAddIfMissing)
    {
        AddIfMissing(option.name, option.value);
    }
    GIniSection race;
    race.Load(file_, "race");
    ChooseRace(race.GetString("race"));
    // The file holds two sections; others are named once, as the reader ignores them.
    GIniSection sections;
    sections.ListSections(file_);
    const auto stray =
        std::count_if(sections.SectionNames().begin(), sections.SectionNames().end(),
                      [](const std::string& name) { return name != "config" && name != "race"; });
    if (stray > 0)
    {
        GPlayerFile::LogDamage({file_, "", 0}, std::to_string(stray) +
                                                   " section(s) an options file does not have; "
                                                   "ignored");
    }
    // Writes the mended state back: refused values and stray sections are gone from the file, and
    // added defaults are in it.
    Save();
    loading_ = false;
}

void SIM_Options::WriteDefaults()
{
    GetDebugLog().WriteLine("Writing default options");
    options_.clear();
    for (const char* flag : DetailFlagNames())
    {
        AddVariable(flag, 1.0f);
    }
    // Follows the detail flags without checking for names already present, so this table must not
    // repeat one of them.
    for (const Default& option : kFreshExtras)
    {
        AddVariable(option.name, option.value);
    }
    SetChosenRace(RaceLookupHook()->FindRace(kFreshRace, true), kFreshRace);
    Save();
}

void SIM_Options::Save()
{
    std::string text = "[config]\n";
    for (const Variable& variable : options_)
    {
        // Two decimals are kept: 0.333 is written as 0.33 and comes back as that on the next load.
        text +=
            variable.name + " = " + FormatText("%.2f", static_cast<double>(variable.value)) + "\n";
    }
    text += "\n[race]\n";
    // During a campaign the player's earlier race is written, so the campaign's race does not
    // become the choice at the next start.
    text +=
        "race = " + (preCampaignRaceName_.empty() ? chosenRaceName_ : preCampaignRaceName_) + "\n";
    if (!platform::WriteFileAtomically(file_, text))
    {
        VLT_WARNING("Failed to save variables");
    }
}

SIM_Options& GetOptions()
{
    // The first call builds the object, which reads config.txt and writes it back.
    static SIM_Options options;
    return options;
}

namespace
{
// The widgets read the user's options through their own interface. This answers with the
// game's options, made on the first question as before; it is in place before main, so a
// widget never reads the null values while the game's options exist.
class SimOptionsForWidgets final : public GUI_OptionValues
{
public:
    float GetVariable(const std::string& name) override { return GetOptions().GetVariable(name); }
};

// The value itself carries nothing; initialising it is what runs the installation.
const bool kSimOptionsForWidgetsInstalled = []
{
    static GImmortal<SimOptionsForWidgets> values;
    OptionValues().Install(&values.Get());
    return true;
}();
} // namespace
