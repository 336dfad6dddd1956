/*
 * Supplies the default supply-limit hook, whose calls do nothing, so callers can use it before a
 * dialog is installed.
 */
#include "fleet/GUI_SupplyLimitsHook.h"

namespace
{
class NoSupplyLimits final : public GUI_SupplyLimitsHook
{
public:
    void Open(SIM_Scenario&, const SIM_DeployedFleet&) override {}
    void Refresh() override {}
    void Close() override {}
};
} // namespace

GHook<GUI_SupplyLimitsHook>& SupplyLimitsHook()
{
    return StaticHook<GUI_SupplyLimitsHook, NoSupplyLimits>("deployment supply limits");
}
