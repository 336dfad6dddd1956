// Hull files, as content packs bring them.
#include "FuzzDataSupport.h"

#include "data/SIM_ShipHull.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PrepareFuzzDataReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzScratchFolder() + "/hull.txt";
    WriteFuzzFile(path, data, size);
    // A fatal error while loading is an accepted outcome for a hull file: it arrives as
    // FuzzFatalError and ends only this input. After a load that succeeds, each bonus is described
    // too.
    try
    {
        SIM_ShipHull hull;
        hull.Load(path);
        for (const SIM_HullBonus& bonus : hull.bonuses)
        {
            (void)SIM_ShipHull::GetBonusDescription(bonus);
        }
    }
    catch (const FuzzFatalError&)
    {
    }
    return 0;
}
