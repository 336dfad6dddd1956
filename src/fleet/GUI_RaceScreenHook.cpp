/*
 * Holds the one hook object that callers reach through RaceScreenHook(), with a fallback entry
 * that drops the return mode it is given.
 */
#include "fleet/GUI_RaceScreenHook.h"

#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

namespace
{
class RaceScreenByModeOnly final : public GUI_RaceScreenHook
{
public:
    void Enter(int) override { Navigation().SetMode(MODE_RACESCREEN); }
};
} // namespace

GHook<GUI_RaceScreenHook>& RaceScreenHook()
{
    return StaticHook<GUI_RaceScreenHook, RaceScreenByModeOnly>("race screen",
                                                                "InstallRaceScreenEntry");
}
