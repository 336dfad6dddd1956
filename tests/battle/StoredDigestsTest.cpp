#include "BattleTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleSession.h"

// The ends of a handful of seeded battles, stored in tests/battle/digests/: any change to how
// a battle plays shows up as a reviewed difference in those files, not only as two runs that
// disagree. VELTRANE_WRITE_DIGESTS=1 writes them afresh instead of comparing.
class StoredDigestsTest : public BattleTestBase
{
protected:
    static std::string StoredPath(const std::string& name)
    {
        return std::string(VELTRANE_SOURCE_DIR) + "/tests/battle/digests/" + name + ".txt";
    }
};

TEST_F(StoredDigestsTest, SeededBattlesEndAsStored)
{
    struct Case
    {
        const char* name;
        const char* scenario;
        std::uint32_t seed;
        bool retreat;
    };
    // The enemy races of the starter set, the scenario with every module class on the
    // field, the survival waves and a retreat.
    const Case cases[] = {
        {"convoy", "skirmish_convoy", 1234, false},
        {"deepfield", "skirmish_deepfield", 1234, false},
        {"nebula", "skirmish_nebula", 77, false},
        {"outpost", "skirmish_outpost", 5, false},
        {"gauntlet", "skirmish_gauntlet", 99, false},
        {"survival", "survival_siege", 1234, false},
        {"retreat", "skirmish_convoy", 20261214, true},
    };
    const bool write = std::getenv("VELTRANE_WRITE_DIGESTS") != nullptr;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SIM_BattleSession session;
        ASSERT_TRUE(SetUpSkirmish(session, c.scenario, c.seed));
        SIM_BattleFrame frame;
        if (c.retreat)
        {
            StepFrames(session, frame, 600);
            session.Battle().GetRetreatManager().StartRetreat();
        }
        // At most ten minutes of battle time.
        StepFrames(session, frame, 36000);
        const std::string digest = Digest(session.Battle(), frame);
        const std::string path = StoredPath(c.name);
        if (write)
        {
            std::ofstream(path, std::ios::binary) << digest;
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream stored;
        stored << in.rdbuf();
        EXPECT_EQ(stored.str(), digest)
            << "The battle \"" << c.name << "\" no longer ends as stored in " << path
            << ". If the change is meant, regenerate the stored digests and review the diff:\n"
            << "  VELTRANE_WRITE_DIGESTS=1 build/release/tests/test_battle "
               "--gtest_filter=StoredDigestsTest.*";
    }
}
