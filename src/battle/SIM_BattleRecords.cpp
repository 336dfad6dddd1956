#include "battle/SIM_BattleRecords.h"

namespace
{
// Nobody keeps records (tests, benchmarks, tools): a battle's end changes no file.
class NoBattleRecords final : public SIM_BattleRecords
{
public:
    std::int32_t BookOutcome(const SIM_Scenario& scenario, const SIM_BattleOutcome& outcome,
                             float playerFleetCost) override
    {
        return 0;
    }
    void BookLeft(const SIM_Scenario& scenario, const SIM_BattleOutcome& outcome) override {}
};
} // namespace

GHook<SIM_BattleRecords>& BattleRecordsHook()
{
    return StaticHook<SIM_BattleRecords, NoBattleRecords>("battle records");
}
