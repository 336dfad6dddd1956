#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CampaignFixture.h"
#include "campaign/SIM_CampaignScriptedPlayer.h"
#include "data/SIM_HighScores.h"
#include "frontend/BattleRecords.h"

namespace
{
class CampaignBattleRecordsTest : public CampaignFixture
{
};

// Campaign battles are fought on the worlds, which are generated scenarios: with the game's
// own records installed a won campaign battle earns no honour and leaves no scenario record.
TEST_F(CampaignBattleRecordsTest, AWonCampaignBattleEarnsNoHonour)
{
    BattleRecords records;
    ScopedHook<SIM_BattleRecords> installed(BattleRecordsHook(), records);
    ASSERT_TRUE(StartFixtureCampaign());
    const std::int32_t points = GetHighScores().GetPoints();
    SIM_CampaignScriptedPlayer player;
    SIM_CampaignTurnDriver driver(State());
    int won = 0;
    for (int turn = 0; turn < 8 && won == 0; ++turn)
    {
        player.PlayTurn(State());
        for (const auto& battle : driver.EndTurn().battles)
        {
            won += battle.result == 0 ? 1 : 0;
        }
    }
    ASSERT_GT(won, 0) << "the fixture campaign wins a battle within eight turns";
    EXPECT_EQ(GetHighScores().GetPoints(), points);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(UserRoot()))
    {
        if (entry.path().filename() == "sc.dat")
        {
            EXPECT_EQ(testsupport::ReadFile(entry.path()).find("fx_"), std::string::npos);
        }
    }
}
} // namespace
