#include "engine/SIM_RaceLookup.h"

namespace
{
// No race registry: nothing is found, and the saved race stays a name.
class NullRaceLookup final : public SIM_RaceLookup
{
public:
    SIM_Race* FindRace(const std::string&, bool) override { return nullptr; }
    bool KnowsRaces() override { return false; }
};
} // namespace

GHook<SIM_RaceLookup>& RaceLookupHook()
{
    return StaticHook<SIM_RaceLookup, NullRaceLookup>("race lookup");
}
