// Ship design files, as players save and share them, read against the installed hulls and
// module types (run from the repository root, where the game's data lies).
#include "FuzzDataSupport.h"

#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"

#include <cstdlib>

namespace
{
std::string gKnownHeader;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PrepareFuzzDataReaders();
    SIM_Race::LoadAllRaces();
    SIM_ShipHull::LoadAllHulls();
    SIM_ShipModuleType::LoadAllModuleTypes();
    if (SIM_ShipHull::AllHulls.Items().empty())
    {
        std::abort(); // not started from the repository root
    }
    gKnownHeader =
        "[config]\nname = fuzz\nguiname = fuzz\nhull = " + SIM_ShipHull::AllHulls.Items()[0]->name +
        "\n";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    // Mostly behind a header naming a real hull, so the modules are read, not just the
    // lookup of an unknown hull.
    const std::string path = FuzzScratchFolder() + "/design.txt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (data[0] & 1)
        {
            out << gKnownHeader;
        }
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    try
    {
        SIM_ShipDesign* design = SIM_ShipDesign::LoadDesignFile(path, true);
        if (design)
        {
            (void)design->IsValid();
        }
    }
    catch (const FuzzFatalError&)
    {
    }
    SIM_ShipDesign::ReleaseAllDesigns();
    return 0;
}
