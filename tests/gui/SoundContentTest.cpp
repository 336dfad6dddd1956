#include <gtest/gtest.h>

#include "platform/AudioSystem.h"

// Every sound the sound layer names itself decodes, and the drones and music loop.
TEST(SoundContent, ShippedSoundsDecode)
{
    platform::AudioSettings settings;
    settings.output = platform::AudioOutput::Silent;
    platform::AudioSystem system(settings);
    for (const char* name :
         {"gui_button", "gui_key", "gui_mouseover", "gui_accepted", "gui_beep1", "gui_beep2",
          "gui_beep3", "gui_error", "fighter_engine_drone", "cruiser_engine_drone"})
    {
        std::unique_ptr<platform::AudioSound> sound;
        const std::string path = std::string("data/sounds/") + name + ".ogg";
        ASSERT_EQ(system.CreateSound(path, {}, sound), platform::AudioResult::Ok) << path;
        EXPECT_GT(sound->Frames(), 0) << path;
        EXPECT_LE(sound->Frames(), sound->Rate() * 3) << "short effects: " << path;
    }
    std::unique_ptr<platform::AudioSound> music;
    ASSERT_EQ(
        system.CreateSound("data/sounds/music/main_title.ogg", {false, true, true, false}, music),
        platform::AudioResult::Ok);
}
