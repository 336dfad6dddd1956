#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "engine/GIniSection.h"
#include "platform/AudioSystem.h"
#include "render/GUI_Ship.h"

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

// Every sound a battle plays by name decodes as a short effect: the fire sounds the module
// files name, the missiles' bursts and the drawn ships' explosions. A broken one would end the
// game the first time it is heard.
TEST(SoundContent, EverySoundOfTheBattleDecodes)
{
    std::set<std::string> files = {
        "data/sounds/small_explosion.ogg", "data/sounds/explosion_missile_destroyed.ogg",
        "data/sounds/shields_fail.ogg",    "data/sounds/ecmshock.ogg",
        "data/sounds/tractorbeam.ogg",
    };
    for (const GUI_Ship::ExplosionSound& sound : GUI_Ship::kExplosionSounds)
    {
        for (int i = 1; i <= sound.variants; ++i)
        {
            files.insert(std::string("data/sounds/") + sound.stem + std::to_string(i) + ".ogg");
        }
    }
    int named = 0;
    for (const auto& entry : std::filesystem::directory_iterator("data/modules"))
    {
        GIniSection config;
        ASSERT_TRUE(config.Load(entry.path().string(), "config")) << entry.path();
        std::stringstream names(config.GetString("sound"));
        for (std::string name; std::getline(names, name, ',');)
        {
            files.insert(name);
            ++named;
        }
    }
    EXPECT_GT(named, 0) << "the weapons have fire sounds";
    platform::AudioSettings settings;
    settings.output = platform::AudioOutput::Silent;
    platform::AudioSystem system(settings);
    for (const std::string& path : files)
    {
        std::unique_ptr<platform::AudioSound> sound;
        ASSERT_EQ(system.CreateSound(path, {true, false, false, false}, sound),
                  platform::AudioResult::Ok)
            << path;
        EXPECT_GT(sound->Frames(), 0) << path;
        EXPECT_LE(sound->Frames(), sound->Rate() * 3) << "short effects: " << path;
    }
}
