/*
 * Reads race files into SIM_Race objects and answers questions about the loaded set. LoadAllRaces
 * builds one object per file, hands it to the AllRaces registry and sorts the list; the lookups by
 * name and at random load the races themselves when the registry is empty. Once built, a race
 * changes here only in its crew cursor, while victory and defeat messages are read from its file
 * on demand. The options reach the same registry through a lookup object, which searches by name
 * again each time because races can be released and reloaded.
 */
#include "data/SIM_Race.h"

#include "engine/ErrorFunctions.h"
#include "engine/GConfigPosition.h"
#include "engine/GDataSources.h"
#include "engine/GFileList.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/SIM_RaceLookup.h"
#include "platform/RuntimeRandom.h"

#include <algorithm>
#include <utility>

namespace
{
// Uniform shuffle with the runtime generator: each position from the second on swaps with
// one drawn from 0 to itself.
template <class T> void ShuffleWithRuntimeRandom(std::vector<T>& items)
{
    for (std::size_t i = 1; i < items.size(); ++i)
    {
        // The draw is cut to 0 to i, so an item may stay where it is: at i = 3 a draw of 10 gives
        // 10 % 4 = 2. Lists of one item or none draw no number.
        std::size_t j = static_cast<std::size_t>(platform::RuntimeRandom()) % (i + 1);
        std::swap(items[i], items[j]);
    }
}
} // namespace

// By the time this body runs, the entry_ member has already listed the race in AllRaces and
// unlockable_ exists. Being listed is not being owned: LoadAllRaces passes the finished object to
// Adopt for that.
SIM_Race::SIM_Race(const std::string& filePath) : filePath_(filePath)
{
    GIniSection section;
    section.Load(filePath, "config");
    name = section.GetString("name");
    guiname = section.GetString("guiname");
    description = section.GetString("description");
    music = section.GetString("music");
    logo = section.GetString("logo");
    defaultnames = section.GetString("defaultnames");
    shield = section.GetString("shield");
    debrisstartuv = section.GetInt("debrisstartuv");
    debrisenduv = section.GetInt("debrisenduv");
    escapepodid = section.GetInt("escapepodid");
    repairbotid = section.GetInt("repairbotid");
    contrailid = section.GetInt("contrailid");
    shieldcollapseuv = section.GetInt("shieldcollapseuv");
    // Without the key guiid keeps its default of 99, which sorts the race behind those with lower
    // ids.
    if (section.HasKey("guiid"))
    {
        guiid = section.GetInt("guiid");
    }
    unlockable_->SetLockable(section.GetInt("lockable") != 0);
    unlockable_->SetUnlockCost(section.GetInt("unlockcost"));
    if (unlockable_->IsLockable())
    {
        unlockable_->SetTexture(section.GetString("unlock_texture"));
    }

    section.Load(filePath, "turrets");
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        GTokenizer tokenizer;
        // The value holds sprite, texture and frame in that order: "gun,sheet,3" gives sprite
        // "gun", texture "sheet" and frame 3. ApplyTurretTexture then uses frame 3 for one sprite
        // and 3 + 32 = 35 for the other.
        tokenizer.Init(pair.value, ',');
        SIM_TurretMapping mapping;
        mapping.key = pair.key;
        mapping.sprite = tokenizer.NextString();
        mapping.texture = tokenizer.NextString();
        mapping.frame = tokenizer.NextInt();
        turretMappings_.push_back(std::move(mapping));
    }

    section.Load(filePath, "crew");
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        crewNames_.push_back(pair.value);
    }
    // The warning carries the section's position, which the assertion below does not.
    // GetNextCrewName still handles an empty list.
    if (crewNames_.empty())
    {
        LogConfigWarning(section.SectionPosition(), "Race has no crew names");
    }
    VLT_ASSERT(!crewNames_.empty());
    ShuffleWithRuntimeRandom(crewNames_);

    // Comes after the config section because Init is given the race's name, and the lock state is
    // updated only once name, cost and lockable flag are set.
    unlockable_->Init(name, SIM_UnlockableKind::RACE, this);
    unlockable_->UpdateLocked();
}

SIM_Race::~SIM_Race() = default;

// Does nothing once any race is registered, so a reload needs ReleaseAllRaces first. The sort is
// stable: races with equal guiid keep the order of the file list.
void SIM_Race::LoadAllRaces()
{
    if (AllRaces.Count() > 0)
    {
        return;
    }
    GFileList files;
    files.FindFiles("data/races/*.txt");
    DataSources()->FindFilesInInstallPaths(files, "data/races/*.txt");
    for (const std::string& path : files.Names())
    {
        AllRaces.Adopt(std::make_unique<SIM_Race>(path));
    }
    AllRaces.Sort([](const SIM_Race* a, const SIM_Race* b) { return a->guiid < b->guiid; });
}

void SIM_Race::ReleaseAllRaces()
{
    // The options keep the chosen race by name from here on: a pointer would outlive it.
    DataSources()->RacesReleased();
    // Deletes only the races the registry owns, and leaves every earlier SIM_Race pointer to them
    // dangling.
    AllRaces.DestroyAll();
}

// Compares names exactly and returns the first match in registry order, so after a load the lowest
// guiid wins among races of the same name.
SIM_Race* SIM_Race::GetRace(const std::string& name, bool fatalIfMissing)
{
    if (AllRaces.Count() == 0)
    {
        LoadAllRaces();
    }
    for (SIM_Race* race : AllRaces.Items())
    {
        if (race->name == name)
        {
            return race;
        }
    }
    if (fatalIfMissing)
    {
        VLT_FATAL("Failed to find race");
    }
    return nullptr;
}

SIM_Race* SIM_Race::GetRandomRace()
{
    return GetRandomRace(platform::SharedRuntimeRandom());
}

SIM_Race* SIM_Race::GetRandomRace(platform::RuntimeRandomGenerator& generator)
{
    if (AllRaces.Count() == 0)
    {
        LoadAllRaces();
    }
    if (AllRaces.Count() == 0)
    {
        return nullptr;
    }
    // Scales one draw to an index: with 5 races, 16384 / 32768 = 0.5, times 5 is 2.5, cut to 2.
    // The min below keeps the index on the last race at most.
    float r = static_cast<float>(generator.Next()) / 32768.0f;
    auto index = static_cast<std::size_t>(r * static_cast<float>(AllRaces.Count()));
    return AllRaces.Items()[std::min(index, AllRaces.Count() - 1)];
}

// Does not load the races, unlike the lookups above: with an empty registry the count is 0.
int SIM_Race::CountUnlockedRaces()
{
    return static_cast<int>(std::count_if(AllRaces.Items().begin(), AllRaces.Items().end(),
                                          [](const SIM_Race* race)
                                          { return !race->GetUnlockable().IsLocked(); }));
}

SIM_RaceLookup& SIM_Race::OptionsLookup()
{
    class RegistryLookup final : public SIM_RaceLookup
    {
    public:
        SIM_Race* FindRace(const std::string& name, bool fatal) override
        {
            return GetRace(name, fatal);
        }
        bool KnowsRaces() override { return true; }
        // Never the kept pointer: the races it named may have been released since. The
        // registry loads itself again when asked while empty, as for any other lookup.
        SIM_Race* Current(SIM_Race*, const std::string& name) override
        {
            return GetRace(name, false);
        }
    };
    // Static, so the pointer that InstallOptionsLookup hands to the hook stays valid after this
    // call returns.
    static RegistryLookup lookup;
    return lookup;
}

void SIM_Race::InstallOptionsLookup()
{
    RaceLookupHook().Install(&OptionsLookup());
}

const SIM_TurretMapping* SIM_Race::FindTurretMapping(const std::string& key) const
{
    for (const SIM_TurretMapping& mapping : turretMappings_)
    {
        if (mapping.key == key)
        {
            return &mapping;
        }
    }
    return nullptr;
}

// The reference points into turretMappings_, so it may be used only while the race exists.
const std::string& SIM_Race::GetTurretSprite(const std::string& key) const
{
    const SIM_TurretMapping* mapping = FindTurretMapping(key);
    if (mapping == nullptr)
    {
        VLT_FATAL("Turret mapping not found [" + key + "] ==> [" + name + "]");
    }
    return mapping->sprite;
}

std::string SIM_Race::GetNextCrewName()
{
    if (crewNames_.empty())
    {
        return {};
    }
    // The cursor may rest one past the end between calls: with 3 names the fourth call finds 3,
    // wraps to 0 and returns the first name again.
    if (crewCursor_ >= crewNames_.size())
    {
        crewCursor_ = 0;
    }
    return crewNames_[crewCursor_++];
}

// Opens the race's file again on each call instead of keeping the messages, so the file must still
// be readable during play.
std::string SIM_Race::RandomMessage(const char* sectionName) const
{
    GIniSection section;
    section.Load(filePath_, sectionName);
    return section.GetRandomValue();
}

std::string SIM_Race::GetRandomVictoryMessage() const
{
    return RandomMessage("victory_messages");
}

std::string SIM_Race::GetRandomDefeatMessage() const
{
    return RandomMessage("defeat_messages");
}
