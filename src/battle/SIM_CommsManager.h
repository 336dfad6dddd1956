#pragma once
#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/SIM_CommsMessage.h"
#include "battle/SIM_CommsMessageId.h"
#include "battle/SIM_LooksRandom.h"

class SIM_Battle;
class SIM_Race;
class SIM_Ship;
struct SIM_BattleFrame;

// The crews' radio: collects the lines the player's ships say during a battle, keeps only
// the most urgent recent ones and hands them to the comms panel one by one. Within a
// message's second of battle time only messages at least as urgent get through. One per
// battle; the texts come from data/comms.ini, each id's lines shuffled and used in turn, and
// the crew names of the player's race likewise. The shuffles draw from the battle's own comms
// generator, seeded by each set-up, so a seeded battle says the same lines with the same
// names whatever ran before it in the process.
class SIM_CommsManager
{
public:
    static constexpr std::size_t kMaxTextLength = 511;
    // Expiry passes run every 200 ms of battle time and drop messages older than 1000 ms.
    static constexpr float kExpiryPeriod = 200.0f;
    static constexpr float kMessageLifetime = 1000.0f;

    explicit SIM_CommsManager(SIM_Battle& battle);
    SIM_CommsManager(const SIM_CommsManager&) = delete;
    SIM_CommsManager& operator=(const SIM_CommsManager&) = delete;

    // Replaces the texts with the lines of the file (none when it is missing).
    void Load(const std::string& path);
    // A new battle: the generator is seeded from the battle's seed, every id's lines are
    // shuffled afresh, the crew names are dealt anew and the queue is emptied.
    void BeginBattle(std::uint32_t seed);
    void Say(SIM_CommsMessageId id, float priority, const SIM_Ship& ship);
    // Once per battle frame, after the ships and bullets.
    void Update(const SIM_BattleFrame& frame);
    // The oldest message with its text; the queue must not be empty (null when it is).
    std::unique_ptr<SIM_CommsMessage> PopMessage();
    // With a ship, only that ship's messages are kept and accepted; null accepts all again.
    void SetFocusShip(const SIM_Ship* ship);
    void ClearQueue();
    // A ship is being deleted: its messages go and it is no longer the focus.
    void ForgetShip(const SIM_Ship& ship);
    // Empties every id's text list.
    void Release();
    // The id of a section name, or kCommsMessageIdCount when it names none.
    static int IdOf(const std::string& text);

    std::size_t QueueSize() const { return queue_.size(); }
    float GetCurrentPriority() const { return currentPriority_; }
    // An id's lines in the order they are used.
    const std::vector<std::string>& Texts(SIM_CommsMessageId id) const
    {
        return texts_[static_cast<std::size_t>(id)].lines;
    }
    // The crew names of the race in the order this battle uses them (dealt on first use).
    const std::vector<std::string>& CrewNames(const SIM_Race& race);

private:
    struct TextList
    {
        // As in the file, and shuffled for use.
        std::vector<std::string> fileLines;
        std::vector<std::string> lines;
        std::size_t cursor = 0;
    };
    void TakeOldestPriority();
    void ShuffleTexts();
    void Shuffle(std::vector<std::string>& lines);
    std::string NextCrewName(const SIM_Race* race);

    SIM_Battle& battle_;
    std::array<TextList, kCommsMessageIdCount> texts_;
    std::deque<std::unique_ptr<SIM_CommsMessage>> queue_;
    const SIM_Ship* focusShip_ = nullptr;
    float timer_ = 0.0f;
    float currentPriority_ = 0.0f;
    SIM_LooksRandom random_;
    const SIM_Race* crewRace_ = nullptr;
    std::vector<std::string> crewNames_;
    std::size_t crewCursor_ = 0;
};
