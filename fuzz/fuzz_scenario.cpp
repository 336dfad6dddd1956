// Scenario files, from the install folder, content packs and the scenario editor.
#include "FuzzDataSupport.h"

#include "data/SIM_Scenario.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PrepareFuzzDataReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzScratchFolder() + "/scenario.txt";
    WriteFuzzFile(path, data, size);
    try
    {
        SIM_Scenario scenario;
        scenario.Load(path);
    }
    catch (const FuzzFatalError&)
    {
    }
    SIM_Scenario::ReleaseAllScenarios();
    return 0;
}
