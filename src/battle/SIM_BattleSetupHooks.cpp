#include "battle/SIM_BattleSetupHooks.h"

namespace
{
// No screens around the battle (tests, benchmarks, a headless run): nothing to show or clear.
class NoBattleScreens final : public SIM_BattleSetupHooks
{
public:
    void BeginLoading(bool campaignLayout, const SIM_Scenario& scenario) override {}
    void ShowProgress(float progress) override {}
    void FinishLoading() override {}
};
} // namespace

GHook<SIM_BattleSetupHooks>& BattleSetupHook()
{
    return StaticHook<SIM_BattleSetupHooks, NoBattleScreens>("battle set-up screens");
}
