#include <gtest/gtest.h>

#include "app/APP_DataSources.h"

// Every test binary starts as the game does: the game data, the battle and the campaign read
// the player's folders, options and content packs through the application's sources.
int main(int argc, char** argv)
{
    InstallAppDataSources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
