/*
 * Checks the battle's radio queue and its statistics database. The radio tests queue messages with
 * Say, let them age by stepping the battle and take them out with PopMessage; the priority of what
 * is waiting decides whether a new message gets in. Others load a small text file or compare
 * seeded battles to see which lines and crew names are dealt. The statistics tests feed a database
 * directly, then check that a real hit on a ship reaches the battle's own one.
 */
#include "ModuleTestSupport.h"

#include <algorithm>

#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_CommsManager.h"
#include "battle/SIM_StatsDatabase.h"
#include "data/SIM_Race.h"
#include "engine/GRandom.h"
#include "platform/RuntimeRandom.h"

namespace
{
// The battle's radio, with the clock moved by stepping the battle.
class CommsTest : public ModuleTestBase
{
protected:
    // The base class goes first, as BuildShip needs what it sets up. Two ships are built because
    // the focus rule can only be seen with a second speaker.
    void SetUp() override
    {
        ModuleTestBase::SetUp();
        a_ = &BuildShip("fed_cruiser", {"cruiser crew"});
        b_ = &BuildShip("fed_cruiser", {"cruiser crew"}, kFarAway + 500.0f);
    }
    // Steps the battle by this much battle time, 100 ms a frame.
    void Advance(float ms, bool comms = true)
    {
        // Whole frames only, so a time that is no multiple of 100 is rounded up: 250 would step
        // 300 ms.
        for (float done = 0.0f; done < ms; done += 100.0f)
        {
            // Next is given 100 / 0.4 = 250 to move the battle by 100 ms, as 0.4 of the length
            // passed in counts as battle time.
            frame_ = frame_.Next(100.0f / 0.4f, 1.0f);
            // Next returns a new frame, so the switch is set again on each one, before Step hands
            // it to the battle.
            frame_.comms = comms;
            battle_->Step(frame_);
        }
    }
    SIM_CommsManager& Comms() { return battle_->GetCommsManager(); }

    SIM_Ship* a_ = nullptr;
    SIM_Ship* b_ = nullptr;
    SIM_BattleFrame frame_;
};

// A message below the current priority is refused, not held back: 0.2 after 0.9 leaves the queue
// at one, while 0.99 gets in. At 900 ms after they were said the urgent messages still block; at
// 1300 ms they no longer do.
TEST_F(CommsTest, LessUrgentMessagesWaitUntilTheUrgentOneExpires)
{
    Advance(100.0f);
    Comms().Say(SIM_CommsMessageId::COM_SHIELDSDOWN, 0.9f, *a_);
    Comms().Say(SIM_CommsMessageId::COM_NEWORDERS, 0.2f, *a_);
    EXPECT_EQ(Comms().QueueSize(), 1u);
    Comms().Say(SIM_CommsMessageId::COM_ABOUTTOEXPLODE, 0.99f, *b_);
    EXPECT_EQ(Comms().QueueSize(), 2u);
    Advance(900.0f);
    Comms().Say(SIM_CommsMessageId::COM_NEWORDERS, 0.2f, *a_);
    EXPECT_EQ(Comms().QueueSize(), 2u) << "not expired yet";
    Advance(400.0f);
    // The urgent ones have expired; the ships' own AI may have said "target locked" (0.1)
    // meanwhile, which a 0.2 message outranks.
    EXPECT_LT(Comms().GetCurrentPriority(), 0.2f);
    // Counted afresh, because the ships may have queued messages of their own during the steps.
    const std::size_t before = Comms().QueueSize();
    Comms().Say(SIM_CommsMessageId::COM_NEWORDERS, 0.2f, *a_);
    EXPECT_EQ(Comms().QueueSize(), before + 1);
}

// Messages leave in the order they came, so the 0.2 one is taken before the 0.9 one that outranks
// it. The current priority is then worked out from what is left: 0.9, and 0 once the queue is
// empty.
TEST_F(CommsTest, TakingAMessageLowersThePriorityToTheOldestLeft)
{
    Comms().Say(SIM_CommsMessageId::COM_NEWORDERS, 0.2f, *a_);
    Comms().Say(SIM_CommsMessageId::COM_SHIELDSDOWN, 0.9f, *b_);
    std::unique_ptr<SIM_CommsMessage> first = Comms().PopMessage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, static_cast<int>(SIM_CommsMessageId::COM_NEWORDERS));
    EXPECT_EQ(first->ship, a_);
    EXPECT_FLOAT_EQ(Comms().GetCurrentPriority(), 0.9f);
    ASSERT_NE(Comms().PopMessage(), nullptr);
    EXPECT_EQ(Comms().GetCurrentPriority(), 0.0f);
    EXPECT_EQ(Comms().PopMessage(), nullptr) << "an empty queue gives nothing";
}

TEST_F(CommsTest, TheInspectedShipIsTheOnlyOneHeard)
{
    Comms().Say(SIM_CommsMessageId::COM_NEWORDERS, 0.2f, *a_);
    Comms().Say(SIM_CommsMessageId::COM_SHIELDSDOWN, 0.9f, *b_);
    // Setting the focus also drops the other ship's waiting message, and the priority falls from
    // 0.9 to 0.2 with it. While the focus stands, even 0.99 from the other ship is refused; a null
    // focus lets every ship be heard again.
    Comms().SetFocusShip(a_);
    ASSERT_EQ(Comms().QueueSize(), 1u);
    EXPECT_FLOAT_EQ(Comms().GetCurrentPriority(), 0.2f);
    Comms().Say(SIM_CommsMessageId::COM_ABOUTTOEXPLODE, 0.99f, *b_);
    EXPECT_EQ(Comms().QueueSize(), 1u);
    Comms().SetFocusShip(nullptr);
    Comms().Say(SIM_CommsMessageId::COM_ABOUTTOEXPLODE, 0.99f, *b_);
    EXPECT_EQ(Comms().QueueSize(), 2u);
}

TEST_F(CommsTest, WithCommsSwitchedOffNothingIsQueued)
{
    // The manager learns of the switch from the stepped frame, so a step is needed before each Say
    // for the change to count.
    Advance(100.0f, false);
    Comms().Say(SIM_CommsMessageId::COM_ABOUTTOEXPLODE, 0.99f, *a_);
    EXPECT_EQ(Comms().QueueSize(), 0u);
    Advance(100.0f, true);
    Comms().Say(SIM_CommsMessageId::COM_ABOUTTOEXPLODE, 0.99f, *a_);
    EXPECT_EQ(Comms().QueueSize(), 1u);
}

TEST_F(CommsTest, CrewNamesFillTheTextsInTurnAndTextsAreBounded)
{
    const std::string path = home_ / "comms.ini";
    // One line for COM_NEWORDERS means two such messages can differ only by the crew name. The
    // COM_RETREATING line has 200 + 3 + 400 = 603 characters, to run past the text limit, and the
    // last section has a name that is no message id.
    testsupport::WriteFile(path, "[COM_NEWORDERS]\n<CREWNAME>: Orders received.\n"
                                 "[COM_RETREATING]\n" +
                                     std::string(200, 'x') + " = " + std::string(400, 'y') +
                                     "\n[NOT_AN_ID]\nignored\n");
    Comms().Load(path);
    EXPECT_EQ(Comms().Texts(SIM_CommsMessageId::COM_NEWORDERS).size(), 1u);
    // Load replaces the earlier texts rather than adding to them: an id without a section in the
    // new file ends up with none.
    EXPECT_TRUE(Comms().Texts(SIM_CommsMessageId::COM_SHIELDSDOWN).empty());
    EXPECT_EQ(SIM_CommsManager::IdOf("COM_SHIELDSDOWN"), 10);
    // An unknown name gives the count, one past the last valid id.
    EXPECT_EQ(SIM_CommsManager::IdOf("NOT_AN_ID"), kCommsMessageIdCount);

    SIM_Race* race = battle_->GetPlayerFleet()->race;
    ASSERT_NE(race, nullptr);
    // The race's names, in the order this battle dealt them.
    const std::vector<std::string> names = Comms().CrewNames(*race);
    ASSERT_GE(names.size(), 2u);
    // Sorted copies are compared so that only the order may differ: no name is lost, added or
    // dealt twice.
    std::vector<std::string> sorted = names;
    std::vector<std::string> raceNames = race->GetCrewNames();
    std::sort(sorted.begin(), sorted.end());
    std::sort(raceNames.begin(), raceNames.end());
    EXPECT_EQ(sorted, raceNames);
    // The second message is accepted at the same 0.2 as the first; only a lower priority is turned
    // away. The 0.66 one then outranks both but still comes out last.
    Comms().Say(SIM_CommsMessageId::COM_NEWORDERS, 0.2f, *a_);
    Comms().Say(SIM_CommsMessageId::COM_NEWORDERS, 0.2f, *a_);
    Comms().Say(SIM_CommsMessageId::COM_RETREATING, 0.66f, *a_);
    std::string texts[2];
    std::size_t at[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        std::unique_ptr<SIM_CommsMessage> message = Comms().PopMessage();
        ASSERT_NE(message, nullptr);
        texts[i] = message->text;
        const std::string suffix = ": Orders received.";
        ASSERT_GT(texts[i].size(), suffix.size());
        EXPECT_EQ(texts[i].substr(texts[i].size() - suffix.size()), suffix);
        // What stands before the fixed suffix is the crew name, and its place in the dealt order
        // is kept for the comparison below.
        const std::string name = texts[i].substr(0, texts[i].size() - suffix.size());
        auto it = std::find(names.begin(), names.end(), name);
        ASSERT_NE(it, names.end()) << name;
        at[i] = static_cast<std::size_t>(it - names.begin());
    }
    // The remainder covers the wrap: with 5 names, the one after index 4 is index 0.
    EXPECT_EQ(at[1], (at[0] + 1) % names.size()) << "two messages, two successive names";
    std::unique_ptr<SIM_CommsMessage> longOne = Comms().PopMessage();
    ASSERT_NE(longOne, nullptr);
    // The long line is cut to exactly the limit, not dropped.
    EXPECT_EQ(longOne->text.size(), SIM_CommsManager::kMaxTextLength);
}

TEST_F(CommsTest, ASeededBattleSaysTheSameLinesWithTheSameNamesWhateverRanBefore)
{
    // What the crews of one battle say, line and name order, for a seed; the process's own
    // generator is stirred first, as anything else the game does would.
    const auto roster = [&](std::uint32_t seed, int stir)
    {
        // Neither these draws nor the GRandom seed below may show in the result; only the battle's
        // own seed may.
        for (int i = 0; i < stir; ++i)
        {
            platform::RuntimeRandom();
        }
        GRandom::InitWithSeed(static_cast<std::uint32_t>(stir));
        SIM_Battle battle;
        // Given before Start, since the lines and names are read right after it without a single
        // step.
        battle.SetSeed(seed);
        EXPECT_TRUE(battle.Start(scenario_, &player_, &enemy_, false));
        std::vector<std::string> said;
        // Ids are walked in a fixed order, so two lists differ only by what each battle dealt.
        for (int id = 0; id < kCommsMessageIdCount; ++id)
        {
            const auto& lines = battle.GetCommsManager().Texts(static_cast<SIM_CommsMessageId>(id));
            said.insert(said.end(), lines.begin(), lines.end());
        }
        if (SIM_Race* race = battle.GetPlayerFleet()->race)
        {
            const auto& names = battle.GetCommsManager().CrewNames(*race);
            said.insert(said.end(), names.begin(), names.end());
        }
        return said;
    };
    const std::vector<std::string> first = roster(4321, 0);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(roster(4321, 97), first);
    EXPECT_NE(roster(4322, 0), first) << "another seed deals the lines another way";
}

TEST_F(CommsTest, TheShippedTextsCoverEveryMessageThatIsSent)
{
    // Uses the texts the battle already has, without a Load, so a new id that gets no text fails
    // here.
    for (int id = 0; id < kCommsMessageIdCount; ++id)
    {
        const auto messageId = static_cast<SIM_CommsMessageId>(id);
        if (messageId == SIM_CommsMessageId::COM_STARTCAMOFLAGE)
        {
            continue; // never sent
        }
        EXPECT_FALSE(Comms().Texts(messageId).empty()) << "message id " << id;
    }
}

TEST_F(CommsTest, WithoutCrewNamesTheNameIsEmpty)
{
    const std::string path = home_ / "comms.ini";
    testsupport::WriteFile(path, "[COM_NEWORDERS]\n<CREWNAME>: Orders received.\n");
    Comms().Load(path);
    // Both race pointers are cleared so that no names can be found through either; the placeholder
    // must then vanish, not stay in the text.
    battle_->GetPlayerFleet()->race = nullptr;
    battle_->playerRace = nullptr;
    Comms().Say(SIM_CommsMessageId::COM_NEWORDERS, 0.2f, *a_);
    std::unique_ptr<SIM_CommsMessage> message = Comms().PopMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, ": Orders received.");
}

using StatsTest = ModuleTestBase;

TEST_F(StatsTest, AnEventIsRecordedOnceWithTheTimeOfItsFirstRecording)
{
    SIM_StatsDatabase stats;
    SIM_DamageEvent event;
    event.damage = 12.0f;
    stats.AddDamageEvent(event, 100.0f);
    // The same object again: the first time, 100, must stand, and no second entry may appear.
    stats.AddDamageEvent(event, 250.0f);
    ASSERT_EQ(stats.DamageEvents().size(), 1u);
    EXPECT_FLOAT_EQ(stats.DamageEvents()[0].time, 100.0f);
    EXPECT_TRUE(stats.DamageEvents()[0].recorded);
    // Strengths are cut to whole numbers, not rounded: 10.9 is kept as 10.
    stats.AddStrengthSample(10.9f, 3.2f, 100.0f);
    ASSERT_EQ(stats.StrengthSamples().size(), 1u);
    EXPECT_EQ(stats.StrengthSamples()[0].player, 10);
    EXPECT_EQ(stats.StrengthSamples()[0].enemy, 3);
    stats.Clear();
    EXPECT_TRUE(stats.DamageEvents().empty());
    EXPECT_TRUE(stats.StrengthSamples().empty());

    std::vector<const SIM_Ship*> fired;
    SIM_Ship& ship = BuildShip("fed_cruiser", {"cruiser crew"});
    SIM_StatsDatabase::AddShipOnce(fired, ship);
    SIM_StatsDatabase::AddShipOnce(fired, ship);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(StatsTest, EveryHitOfTheBattleIsAnEventStampedWithTheBattleClock)
{
    SIM_Ship& target = BuildShip("fed_cruiser", {"cruiser crew", "cruiser crew"});
    SIM_BattleFrame frame;
    frame = frame.Next(500.0f, 1.0f);
    battle_->Step(frame);
    // No attacking module is given, yet the hit must still be recorded.
    target.TakeDamage(nullptr, 5.0f, 0.0f, 0.0f, nullptr, 0.0f, 1.0f, false);
    const std::vector<SIM_DamageEvent>& events = battle_->GetStatsDatabase().DamageEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].time, frame.clock);
    EXPECT_FLOAT_EQ(events[0].hullDamage, 5.0f);
    EXPECT_EQ(events[0].targetShip, &target);
    EXPECT_EQ(events[0].hit, 1);
}
} // namespace
