/*
 * Queues short radio messages and gives each its wording when it is taken out. Load sorts the
 * file's lines by message id; BeginBattle seeds the generator first and then deals the lines
 * afresh. Say filters a message by focus ship and priority and appends it, Update drops stale
 * ones, and PopMessage picks the next line and fills in crew names. The queue is in order of
 * arrival, and currentPriority_ is the bar a new message must reach. Messages hold plain ship
 * pointers, so ForgetShip must run before a ship is deleted.
 */
#include "battle/SIM_CommsManager.h"

#include <algorithm>
#include <utility>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Fleet.h"
#include "data/SIM_Race.h"
#include "engine/GIniSection.h"

namespace
{
// A text's position is its id: IdOf returns the index and Say casts the enum to the same number,
// so the order here must match SIM_CommsMessageId.
constexpr const char* kIdTexts[kCommsMessageIdCount] = {
    "COM_TARGETSELECTED",
    "COM_TARGETDESTROYED",
    "COM_TAKINGHULLDAMAGE_NONFIGHTER",
    "COM_TAKINGHULLDAMAGE_FIGHTER",
    "COM_ECMSHOCKED",
    "COM_CAUGHTINTRACTOR",
    "COM_REPAIRSUPPLIESOUT",
    "COM_HITBYSHIPDETONATION",
    "COM_RETREATWEAPONSDESTROYED",
    "COM_SHIELDSTABILITYLOST",
    "COM_SHIELDSDOWN",
    "COM_STARTCAMOFLAGE",
    "COM_ARMORTOOSTRONG",
    "COM_OURMISSILESCRAMBLED",
    "COM_SHIELDSBELOW25PC",
    "COM_SHIELDSBELOW50PC",
    "COM_ABOUTTOEXPLODE",
    "COM_TRACTORATTACHED",
    "COM_REPAIRINITIATED",
    "COM_WINGMANKILLED",
    "COM_SHOCKEDBYFORCE",
    "COM_DOCKINGFORREPAIRS",
    "COM_HEADINGFORCARRIER",
    "COM_LIMPETATTACHED",
    "COM_RETREATING",
    "COM_NEW_FIRE_ORDER",
    "COM_NEW_MOVE_ORDER",
    "COM_ORDER_CANCELLED",
    "COM_NEWORDERS",
};

// Kept apart from the battle's looks-only generator, which takes the same seed.
constexpr std::uint64_t kCommsSeedSalt = 0xc0ffee5eedull;
} // namespace

SIM_CommsManager::SIM_CommsManager(SIM_Battle& battle) : battle_(battle)
{
    Load("data/comms.ini");
}

int SIM_CommsManager::IdOf(const std::string& text)
{
    for (int id = 0; id < kCommsMessageIdCount; ++id)
    {
        if (text == kIdTexts[id])
        {
            return id;
        }
    }
    return kCommsMessageIdCount;
}

void SIM_CommsManager::Load(const std::string& path)
{
    Release();
    GIniSection sections;
    sections.ListSections(path);
    for (const std::string& name : sections.SectionNames())
    {
        const int id = IdOf(name);
        if (id == kCommsMessageIdCount)
        {
            continue;
        }
        GIniSection section;
        section.Load(path, name);
        TextList& list = texts_[static_cast<std::size_t>(id)];
        for (const GIniSection::Pair& pair : section.Pairs())
        {
            // A line without "=" is read as a key alone; one with it is put back together.
            list.fileLines.push_back(pair.value.empty() ? pair.key : pair.key + " = " + pair.value);
        }
    }
    // Release emptied the lists in use; this refills them from fileLines, without which messages
    // would get no text.
    ShuffleTexts();
    ClearQueue();
    focusShip_ = nullptr;
}

void SIM_CommsManager::BeginBattle(std::uint32_t seed)
{
    random_.Seed(seed ^ kCommsSeedSalt);
    ShuffleTexts();
    // Forgetting the race makes CrewNames copy and shuffle again, even when the same race plays
    // the next battle.
    crewRace_ = nullptr;
    crewNames_.clear();
    crewCursor_ = 0;
    ClearQueue();
}

void SIM_CommsManager::Shuffle(std::vector<std::string>& lines)
{
    // A uniform permutation.
    for (std::size_t i = 1; i < lines.size(); ++i)
    {
        // Swaps with a place from 0 to i, itself included. Three lines give 2 x 3 = 6 equally
        // likely orders; an empty or single-line list draws nothing.
        const auto j = static_cast<std::size_t>(random_.Below(static_cast<std::int32_t>(i + 1)));
        std::swap(lines[i], lines[j]);
    }
}

void SIM_CommsManager::ShuffleTexts()
{
    for (TextList& list : texts_)
    {
        // Starts from file order, so the result depends on the generator and not on the last
        // battle's order.
        list.lines = list.fileLines;
        Shuffle(list.lines);
        list.cursor = 0;
    }
}

const std::vector<std::string>& SIM_CommsManager::CrewNames(const SIM_Race& race)
{
    // Holds one race's names at a time, told apart by address; asking for another race replaces
    // them and draws from the generator again.
    if (crewRace_ != &race)
    {
        crewRace_ = &race;
        crewNames_ = race.GetCrewNames();
        Shuffle(crewNames_);
        crewCursor_ = 0;
    }
    return crewNames_;
}

std::string SIM_CommsManager::NextCrewName(const SIM_Race* race)
{
    // A race without crew names gives an empty name.
    if (race == nullptr || CrewNames(*race).empty())
    {
        return {};
    }
    if (crewCursor_ >= crewNames_.size())
    {
        crewCursor_ = 0;
    }
    return crewNames_[crewCursor_++];
}

void SIM_CommsManager::Release()
{
    for (TextList& list : texts_)
    {
        list.fileLines.clear();
        list.lines.clear();
        list.cursor = 0;
    }
    crewRace_ = nullptr;
    crewNames_.clear();
    crewCursor_ = 0;
}

void SIM_CommsManager::Say(SIM_CommsMessageId id, float priority, const SIM_Ship& ship)
{
    if (!battle_.commsEnabled)
    {
        return;
    }
    // An equal priority passes: with the bar at 5, a 5 is queued and a 3 is refused.
    if ((focusShip_ != nullptr && focusShip_ != &ship) || priority < currentPriority_)
    {
        return;
    }
    auto message = std::make_unique<SIM_CommsMessage>();
    message->id = static_cast<std::int32_t>(id);
    message->ship = &ship;
    message->priority = priority;
    message->time = battle_.GetClock();
    queue_.push_back(std::move(message));
    currentPriority_ = priority;
}

void SIM_CommsManager::Update(const SIM_BattleFrame& frame)
{
    timer_ += frame.frameTime;
    // The timer keeps growing while the queue is empty, so a pass can come on the first frame
    // after a message arrives. A message sent at 5000 outlives a pass at 6000 and goes at a later
    // one.
    if (queue_.empty() || timer_ <= kExpiryPeriod)
    {
        return;
    }
    timer_ = 0.0f;
    const float clock = battle_.GetClock();
    std::erase_if(queue_, [clock](const std::unique_ptr<SIM_CommsMessage>& message)
                  { return clock - message->time > kMessageLifetime; });
    TakeOldestPriority();
}

std::unique_ptr<SIM_CommsMessage> SIM_CommsManager::PopMessage()
{
    if (queue_.empty())
    {
        return nullptr;
    }
    std::unique_ptr<SIM_CommsMessage> message = std::move(queue_.front());
    queue_.pop_front();
    TextList& list = texts_[static_cast<std::size_t>(message->id)];
    if (!list.lines.empty())
    {
        if (list.cursor >= list.lines.size())
        {
            list.cursor = 0;
        }
        // A copy, so filling in names leaves the list's own line intact for its next turn.
        std::string text = list.lines[list.cursor++];
        if (list.cursor >= list.lines.size())
        {
            list.cursor = 0;
        }
        static const std::string kCrewName = "<CREWNAME>";
        SIM_Fleet* player = battle_.GetPlayerFleet();
        SIM_Race* race = player ? player->race : battle_.playerRace;
        for (std::size_t at = text.find(kCrewName); at != std::string::npos;
             at = text.find(kCrewName, at))
        {
            const std::string name = NextCrewName(race);
            text.replace(at, kCrewName.size(), name);
            // Searching on from behind the name keeps a name that contains the marker from being
            // expanded again.
            at += name.size();
        }
        if (text.size() > kMaxTextLength)
        {
            text.resize(kMaxTextLength);
        }
        message->text = std::move(text);
    }
    TakeOldestPriority();
    return message;
}

void SIM_CommsManager::SetFocusShip(const SIM_Ship* ship)
{
    if (ship != nullptr)
    {
        const std::size_t before = queue_.size();
        std::erase_if(queue_, [ship](const std::unique_ptr<SIM_CommsMessage>& message)
                      { return message->ship != ship; });
        if (queue_.size() != before)
        {
            TakeOldestPriority();
        }
    }
    focusShip_ = ship;
}

void SIM_CommsManager::ClearQueue()
{
    queue_.clear();
    // The ships of the queue's battle are gone with it.
    focusShip_ = nullptr;
    timer_ = 0.0f;
    currentPriority_ = 0.0f;
}

void SIM_CommsManager::ForgetShip(const SIM_Ship& ship)
{
    std::erase_if(queue_, [&ship](const std::unique_ptr<SIM_CommsMessage>& message)
                  { return message->ship == &ship; });
    if (focusShip_ == &ship)
    {
        focusShip_ = nullptr;
    }
}

void SIM_CommsManager::TakeOldestPriority()
{
    // The front is the oldest because Say appends at the back. With 2 then 5 queued, the bar drops
    // from 5 to 2 after an expiry pass that removes neither, so a 3 can then enter.
    currentPriority_ = queue_.empty() ? 0.0f : queue_.front()->priority;
}
