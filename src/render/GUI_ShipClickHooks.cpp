/*
 * Hands out the shared hook for ship clicks, with a null answer whose methods do nothing and
 * report no followed ship.
 */
#include "render/GUI_ShipClickHooks.h"

namespace
{
class NullShipClickHooks final : public GUI_ShipClickHooks
{
public:
    void OpenInspector(SIM_Ship&) override {}
    bool FollowShip(SIM_Ship&) override { return false; }
    void ShowWeapon(SIM_TargetedModule&) override {}
};
} // namespace

GHook<GUI_ShipClickHooks>& ShipClickHooks()
{
    return StaticHook<GUI_ShipClickHooks, NullShipClickHooks>("ship clicks");
}
