#pragma once
#include <string>

#include "engine/GHook.h"

class SIM_Race;

// What the options ask of the race registry, which the data layer above them owns; the
// registry installs itself (SIM_Race::InstallOptionsLookup). The null lookup knows no races:
// it finds nothing, and the options then keep the saved race by name only.
class SIM_RaceLookup
{
public:
    virtual ~SIM_RaceLookup() = default;
    // The race of that name or null; with fatal set, a missing race ends the program.
    virtual SIM_Race* FindRace(const std::string& name, bool fatal) = 0;
    // False when no registry answers, so an unknown name is no reason to fall back.
    virtual bool KnowsRaces() = 0;
    // The chosen race as the registry holds it now. The registry may have been released
    // (and loaded again) since the options kept their pointer; a registry that can tell
    // finds the race again by name. By default the kept one.
    virtual SIM_Race* Current(SIM_Race* kept, const std::string& name)
    {
        (void)name;
        return kept;
    }
};

// Where the options find the chosen race.
GHook<SIM_RaceLookup>& RaceLookupHook();
