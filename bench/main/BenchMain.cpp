#include <benchmark/benchmark.h>

#include "app/APP_DataSources.h"

// Every benchmark starts as the game does: the game data, the battle and the campaign read the
// player's folders, options and content packs through the application's sources.
int main(int argc, char** argv)
{
    InstallAppDataSources();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
