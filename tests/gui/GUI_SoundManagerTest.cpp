/*
 * Runs the sound manager against a loopback output that the tests can render and measure, and
 * checks banks, caches, throttling, music, volumes, pitch and engine drones. Options reach the
 * manager through an adapter over the fixture's own options, and the battle screen is played by
 * hooks that a test installs for its scope. Banks 0 to 3 carry battle sounds and bank 4 the
 * interface. Make builds a manager, Init starts the title music, and Update reads the battle's
 * time and camera through the hooks. Changed volume options reach the sound system once
 * ApplyVolumes is called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "TestSupport.h"
#include "app/SIM_Options.h"
#include "engine/GDebugLog.h"
#include "gui/GUI_EngineDrones.h"
#include "gui/GUI_OptionValues.h"
#include "gui/GUI_SoundManager.h"

namespace
{
const std::string kTone = "tests/fixtures/sounds/sine441_mono.ogg";
const std::string kStereoTone = "tests/fixtures/sounds/sine441_stereo.ogg";

// The battle screen's side, each answer a function the test sets.
class TestSoundHooks final : public GUI_SoundHooks
{
public:
    // Until a test replaces them, these answer like a game without a battle: nothing is off screen
    // and there is no battle time.
    std::function<View()> view = [] { return View{}; };
    std::function<bool(float, float, float)> offScreen = [](float, float, float) { return false; };
    std::function<std::optional<float>()> frameTime = [] { return std::optional<float>(); };

    View BattleView() override { return view(); }
    bool IsOffScreen(float x, float y, float margin) override { return offScreen(x, y, margin); }
    std::optional<float> BattleFrameTime() override { return frameTime(); }
};

// The manager reads the values of the fixture's own options, as the game's read its own.
class FixtureOptionValues final : public GUI_OptionValues
{
public:
    explicit FixtureOptionValues(SIM_Options& options) : options_(options) {}
    float GetVariable(const std::string& name) override { return options_.GetVariable(name); }

private:
    SIM_Options& options_;
};

class SoundManagerTest : public testsupport::UserRootFixture
{
protected:
    void SetUp() override
    {
        UserRootFixture::SetUp();
        options_ = std::make_unique<SIM_Options>(UserRoot());
        values_ = std::make_unique<FixtureOptionValues>(*options_);
    }
    // The manager holds a reference to the values and the values hold one to the options, so they
    // are taken down in that order, before the user root.
    void TearDown() override
    {
        manager_.reset();
        values_.reset();
        options_.reset();
        UserRootFixture::TearDown();
    }

    // A second call builds the new manager before the old one is destroyed, and references from an
    // earlier call then dangle. Init is left to the caller, so no music plays yet.
    GUI_SoundManager& Make(platform::AudioOutput output = platform::AudioOutput::Loopback,
                           const std::string& device = "")
    {
        platform::AudioSettings settings;
        settings.output = output;
        settings.deviceName = device;
        manager_ = std::make_unique<GUI_SoundManager>(settings, UserRoot(), *values_);
        return *manager_;
    }
    GUI_SoundManager& MakeStarted()
    {
        Make().Init();
        return *manager_;
    }

    // The mixer's output for a stretch, after the new voices have faded in.
    double RenderRms(int frames = 4410)
    {
        std::vector<float> buffer(static_cast<size_t>(frames) * 2);
        manager_->GetSystem().RenderLoopback(buffer.data(), 1024);
        manager_->GetSystem().RenderLoopback(buffer.data(), frames);
        double sum = 0.0;
        for (float s : buffer)
        {
            sum += static_cast<double>(s) * s;
        }
        return std::sqrt(sum / static_cast<double>(buffer.size()));
    }

    // Declared in order of dependence, so that destruction in reverse order also takes the manager
    // first.
    std::unique_ptr<SIM_Options> options_;
    std::unique_ptr<FixtureOptionValues> values_;
    std::unique_ptr<GUI_SoundManager> manager_;
};
} // namespace

TEST_F(SoundManagerTest, ChannelCountComesFromPrefs)
{
    struct Case
    {
        const char* prefs; // nullptr: no prefs.ini
        int channels;
    };
    // A missing, zero or negative count falls back to 512, and a huge one is cut to 4096.
    const Case cases[] = {
        {nullptr, 512},
        {"[prefs]\nsound_channels = 0\n", 512},
        {"[prefs]\nsound_channels = -4\n", 512},
        {"[prefs]\nwidth = 800\n", 512},
        {"[prefs]\nsound_channels = 48\n", 48},
        {"[prefs]\nsound_channels = 99999999\n", 4096},
    };
    for (const Case& c : cases)
    {
        // Removes the previous case's file, so that the case with a null pointer really runs
        // without one.
        std::filesystem::remove(UserRoot() + "/prefs.ini");
        if (c.prefs != nullptr)
        {
            testsupport::WriteFile(UserRoot() + "/prefs.ini", c.prefs);
        }
        Make();
        const std::string log = DebugLogText();
        // The log grows with every manager built in this loop, so the last match is the line of
        // this case.
        const std::size_t said = log.rfind("Initialised Sound System with ");
        ASSERT_NE(said, std::string::npos) << log;
        EXPECT_EQ(log.substr(said, log.find('\n', said) - said),
                  "Initialised Sound System with " + std::to_string(c.channels) + " channels")
            << (c.prefs ? c.prefs : "none");
    }
    EXPECT_EQ(manager_->GetSystem().ChannelCount() > 0, true);
    EXPECT_NE(DebugLogText().find("Initialised Sound System with 512 channels"), std::string::npos);
    EXPECT_NE(DebugLogText().find("Finished Initialising Sound Engine"), std::string::npos);
}

TEST_F(SoundManagerTest, InitSetsMasterVolumeAndStartsTitleMusic)
{
    GUI_SoundManager& sound = MakeStarted();
    // No option was set here, so 0.5 is the default master volume.
    EXPECT_FLOAT_EQ(sound.GetSystem().MasterGroup().GetVolume(), 0.5f);
    EXPECT_EQ(sound.GetMusicName(), "main_title.ogg");
    EXPECT_TRUE(sound.GetMusicChannel().IsPlaying());
    EXPECT_EQ(sound.GetMusicChannel().GetPriority(), 0);
    EXPECT_GT(RenderRms(), 0.0) << "the music is heard";
    GUI_SoundBank& interface = sound.GetBank(GUI_SoundManager::kInterfaceBank);
    // Interface sounds are loaded at their first play, so the cache is empty for this one until it
    // is asked for.
    ASSERT_EQ(interface.FindCachedSound("gui_error.ogg"), nullptr);
    sound.PlayGuiSound(7);
    ASSERT_NE(interface.FindCachedSound("gui_error.ogg"), nullptr);
    EXPECT_EQ(interface.FindCachedSound("gui_error.ogg")->Path(), "data/sounds/gui_error.ogg");
}

// The cache key is the part of the path after the last slash or backslash, compared with upper and
// lower case kept apart. The same name from another folder therefore gives the sound loaded first.
TEST_F(SoundManagerTest, SoundsAreCachedPerBankByNameWithoutFolder)
{
    testsupport::TempDir other;
    // A different sound under the same file name, so a cache hit by name can be told from a fresh
    // load.
    std::filesystem::copy_file(kStereoTone, other / "sine441_mono.ogg");
    GUI_SoundManager& sound = MakeStarted();

    sound.PlaySound(kTone, 0, 1.0f, false);
    sound.PlaySound(kTone, 0, 1.0f, false);
    sound.PlaySound(kTone, 1, 1.0f, false);
    EXPECT_EQ(sound.GetBank(0).Cache().size(), 1u) << "a second play reuses the loaded sound";
    EXPECT_EQ(sound.GetBank(1).Cache().size(), 1u) << "each bank loads its own copy";
    EXPECT_NE(sound.GetBank(0).FindCachedSound(kTone), sound.GetBank(1).FindCachedSound(kTone));

    // Same name, another folder: the first loaded sound is played.
    sound.PlaySound(other / "sine441_mono.ogg", 0, 1.0f, false);
    ASSERT_EQ(sound.GetBank(0).Cache().size(), 1u);
    EXPECT_EQ(sound.GetBank(0).Cache()[0].name, "sine441_mono.ogg");
    EXPECT_EQ(sound.GetBank(0).FindCachedSound("a\\b\\sine441_mono.ogg")->Path(), kTone);
    EXPECT_EQ(sound.GetBank(0).FindCachedSound("SINE441_MONO.ogg"), nullptr)
        << "names compare exactly";
}

TEST_F(SoundManagerTest, TenPlaysOfOneFileAtATime)
{
    GUI_SoundManager& sound = MakeStarted();
    // The hook captures this by reference, so each assignment below changes what the next Update
    // sees. Empty means no battle, and 0 a paused one.
    std::optional<float> frameTime;
    TestSoundHooks hooks;
    hooks.frameTime = [&] { return frameTime; };
    // Declared after the hooks, so it is destroyed first and the manager is never left with hooks
    // that are gone.
    ScopedHook<GUI_SoundHooks> installed(sound.Hooks(), hooks);

    for (int i = 0; i < 10; ++i)
    {
        EXPECT_TRUE(sound.PlayBattleSound(false, 0, kTone, 1.0f, 100.0f, 0, 0).IsValid()) << i;
    }
    // A throttled play is no error; it returns a channel that is not valid.
    EXPECT_FALSE(sound.PlayBattleSound(false, 0, kTone, 1.0f, 100.0f, 0, 0).IsValid());
    EXPECT_TRUE(sound.IsSoundThrottled(kTone));

    // Outside the battle screen, or while the battle is paused, the plays do not age.
    sound.Update();
    frameTime = 0.0f;
    sound.Update();
    EXPECT_TRUE(sound.IsSoundThrottled(kTone));
    // Two updates of 125 bring the plays to exactly 250. They expire only beyond that, so the 0.5
    // afterwards frees them.
    frameTime = 125.0f;
    sound.Update();
    sound.Update();
    EXPECT_TRUE(sound.IsSoundThrottled(kTone)) << "an age of exactly 250 is still recent";
    frameTime = 0.5f;
    sound.Update();
    EXPECT_FALSE(sound.IsSoundThrottled(kTone));
    EXPECT_TRUE(sound.PlayBattleSound(false, 0, kTone, 1.0f, 100.0f, 0, 0).IsValid());

    // Thirty recent sounds fill every slot, whatever their files.
    for (int i = 0; i < 30; ++i)
    {
        sound.RecordRecentSound({"other" + std::to_string(i % 3) + ".ogg"});
    }
    EXPECT_TRUE(sound.IsSoundThrottled("never_played.ogg"));
}

TEST_F(SoundManagerTest, OneShotsFarOffScreenAreDropped)
{
    GUI_SoundManager& sound = MakeStarted();
    TestSoundHooks hooks;
    float seenMargin = 0.0f;
    // A view of 0..1000 in x.
    hooks.offScreen = [&](float x, float, float margin)
    {
        seenMargin = margin;
        // With the margin of 128 that the manager passes in, x = 1128 is the last position still
        // heard and 1129 is dropped.
        return x < -margin || x > 1000.0f + margin;
    };
    ScopedHook<GUI_SoundHooks> installed(sound.Hooks(), hooks);
    EXPECT_TRUE(sound.PlayBattleSound(false, 0, kTone, 1.0f, 100.0f, 1128.0f, 0).IsValid());
    EXPECT_FLOAT_EQ(seenMargin, 128.0f);
    EXPECT_FALSE(sound.PlayBattleSound(false, 0, kTone, 1.0f, 100.0f, 1129.0f, 0).IsValid());
    // A looping sound is not tested for position, since it may come into view later while it is
    // still playing.
    platform::AudioChannel looping =
        sound.PlayBattleSound(true, 0, kTone, 1.0f, 100.0f, 5000.0f, 0);
    EXPECT_TRUE(looping.IsValid()) << "a looping sound plays wherever it is";
    EXPECT_EQ(looping.GetPriority(), 10);
    EXPECT_EQ(looping.GetLoopCount(), -1);
    int recorded = 0;
    for (const auto& slot : sound.RecentSounds())
    {
        recorded += slot.file == kTone ? 1 : 0;
    }
    // The play at 1128 and the looping one were recorded. The dropped play must not use up one of
    // the file's ten places.
    EXPECT_EQ(recorded, 2) << "dropped sounds are not recorded";
}

TEST_F(SoundManagerTest, MusicSwitchesOnlyForANewName)
{
    GUI_SoundManager& sound = MakeStarted();
    // Keeps its own handle to the channel, because GetMusicChannel answers with the new one after
    // a switch. The handle turns invalid when its sound is stopped.
    platform::AudioChannel title = sound.GetMusicChannel();
    sound.PlayMusic("main_title.ogg", false);
    EXPECT_TRUE(title.IsValid()) << "asking for the same music keeps it playing";

    sound.PlayMusic(kTone, true);
    EXPECT_EQ(sound.GetMusicName(), kTone);
    EXPECT_FALSE(title.IsValid()) << "the old music stopped";
    EXPECT_TRUE(sound.GetMusicChannel().IsPlaying());
    EXPECT_EQ(sound.GetMusicChannel().GetLoopCount(), -1);

    // A music file that cannot be opened ends the game with an error instead of going on without
    // music.
    EXPECT_FATAL(sound.PlayMusic("no_such_music.ogg", false), "Failed to createStream");
}

TEST_F(SoundManagerTest, ATuneStopsTheMusicAndPlaysOnceAtTheMusicLevelOnTheInterfaceBank)
{
    options_->SetVariable("OPTIONS_MASTERVOLUME", 0.5f);
    options_->SetVariable("OPTIONS_INTERFACE_VOLUME", 0.8f);
    options_->SetVariable("OPTIONS_MUSIC", 0.4f);
    GUI_SoundManager& sound = MakeStarted();
    platform::AudioChannel title = sound.GetMusicChannel();
    ASSERT_TRUE(title.IsPlaying());
    // Counted beforehand, so the check below sees just the one channel that the tune adds.
    const int before =
        sound.GetBank(GUI_SoundManager::kInterfaceBank).ChannelGroup().CountChannels();

    // PlayTune also has to forget the name of the music. PlayMusic ignores a request for the name
    // it already has, so the title music could not be started again afterwards.
    platform::AudioChannel tune = sound.PlayTune(kTone);
    EXPECT_FALSE(title.IsValid()) << "the music stopped";
    EXPECT_FALSE(sound.GetMusicChannel().IsValid());
    ASSERT_TRUE(tune.IsPlaying());
    EXPECT_EQ(tune.GetLoopCount(), 0) << "once";
    // Interface, master and music volume multiplied: 0.8 * 0.5 * 0.4 = 0.16.
    EXPECT_FLOAT_EQ(tune.GetVolume(), 0.8f * 0.5f * 0.4f);
    EXPECT_EQ(sound.GetBank(GUI_SoundManager::kInterfaceBank).ChannelGroup().CountChannels(),
              before + 1);
    EXPECT_NE(sound.GetBank(GUI_SoundManager::kInterfaceBank).FindCachedSound(kTone), nullptr);
    EXPECT_NE(DebugLogText().find("Tune: " + kTone), std::string::npos);

    // The music asked for next starts, though its name is the one that played before.
    sound.PlayMusic("main_title.ogg", false);
    EXPECT_TRUE(sound.GetMusicChannel().IsPlaying());
    EXPECT_EQ(sound.GetMusicName(), "main_title.ogg");
}

// The battle banks are paused, but the music is muted and its channel stays alive.
TEST_F(SoundManagerTest, PauseAllHoldsBattleBanksAndMutesMusic)
{
    GUI_SoundManager& sound = MakeStarted();
    std::vector<platform::AudioChannel> battle;
    for (int bank = 0; bank < 4; ++bank)
    {
        battle.push_back(sound.PlaySound(kTone, bank, 1.0f, true));
    }
    platform::AudioChannel gui = sound.PlaySound(kTone, 4, 1.0f, true);

    sound.PauseAll();
    for (auto& channel : battle)
    {
        EXPECT_TRUE(channel.IsEffectivelyPaused());
    }
    EXPECT_FALSE(gui.IsEffectivelyPaused()) << "interface sounds go on";
    EXPECT_TRUE(sound.GetMusicChannel().GetMute());
    // The interface tone goes on during a pause, so it has to stop before silence can be measured.
    gui.Stop();
    EXPECT_EQ(RenderRms(), 0.0) << "nothing is heard";

    sound.ResumeAll();
    for (auto& channel : battle)
    {
        EXPECT_FALSE(channel.IsEffectivelyPaused());
    }
    EXPECT_FALSE(sound.GetMusicChannel().GetMute());
    EXPECT_GT(RenderRms(), 0.0);
}

TEST_F(SoundManagerTest, BattleSoundsFollowTheBattleSpeed)
{
    GUI_SoundManager& sound = MakeStarted();
    platform::AudioChannel before = sound.PlayBattleSound(true, 0, kTone, 1.0f, 100.0f, 0, 0);
    platform::AudioChannel gui = sound.PlaySound(kTone, 4, 1.0f, true);
    // The speed multiplies the base rate of 44100 for the battle banks, giving 88200. Sounds
    // already playing there change with it, while bank 4 keeps its rate.
    sound.SetBattleSpeed(2.0f);
    for (int bank = 0; bank < 4; ++bank)
    {
        EXPECT_FLOAT_EQ(sound.GetBank(bank).Frequency(), 88200.0f);
    }
    EXPECT_FLOAT_EQ(sound.GetBank(4).Frequency(), 44100.0f);
    EXPECT_FLOAT_EQ(before.GetFrequency(), 88200.0f);
    EXPECT_FLOAT_EQ(gui.GetFrequency(), 44100.0f);
    platform::AudioChannel after = sound.PlayBattleSound(true, 1, kTone, 1.0f, 100.0f, 0, 0);
    EXPECT_FLOAT_EQ(after.GetFrequency(), 88200.0f) << "new battle sounds take the bank's rate";

    options_->SetVariable("PITCHSHIFT", 0.0f);
    sound.SetBattleSpeed(0.5f);
    // With the option off the call leaves the rate as it was; it does not go back to 44100.
    EXPECT_FLOAT_EQ(sound.GetBank(0).Frequency(), 88200.0f) << "pitch shift off: unchanged";

    // A speed outside (0, 10) is reported and applied all the same.
    options_->SetVariable("PITCHSHIFT", 1.0f);
    // 10 is just outside the open range. The failed assertion goes to the error log, and the rate
    // still becomes 44100 * 10.
    sound.SetBattleSpeed(10.0f);
    EXPECT_FLOAT_EQ(sound.GetBank(0).Frequency(), 441000.0f);
    EXPECT_NE(testsupport::ReadFile(ErrorLog()).find("Assertion failure"), std::string::npos);
}

// Here the option is off before any speed is set, so the base rate stays in all five banks and in
// the sound already playing.
TEST_F(SoundManagerTest, PitchShiftOffKeepsEveryFrequency)
{
    options_->SetVariable("PITCHSHIFT", 0.0f);
    GUI_SoundManager& sound = MakeStarted();
    platform::AudioChannel channel = sound.PlayBattleSound(true, 0, kTone, 1.0f, 100.0f, 0, 0);
    sound.SetBattleSpeed(3.0f);
    for (int bank = 0; bank < 5; ++bank)
    {
        EXPECT_FLOAT_EQ(sound.GetBank(bank).Frequency(), 44100.0f);
    }
    EXPECT_FLOAT_EQ(channel.GetFrequency(), 44100.0f);
}

TEST_F(SoundManagerTest, VolumesComeFromTheOptions)
{
    options_->SetVariable("OPTIONS_MASTERVOLUME", 0.5f);
    options_->SetVariable("OPTIONS_INTERFACE_VOLUME", 0.8f);
    options_->SetVariable("OPTIONS_SFX", 0.6f);
    options_->SetVariable("OPTIONS_MUSIC", 0.4f);
    GUI_SoundManager& sound = MakeStarted();
    // Master times music, 0.5 * 0.4. The interface volume plays no part here, unlike for a tune.
    EXPECT_FLOAT_EQ(sound.GetMusicChannel().GetVolume(), 0.2f);

    sound.PlayGuiSound(0);
    platform::AudioChannel battle = sound.PlayBattleSound(false, 0, kTone, 0.5f, 100.0f, 0, 0);
    // Effects times master times the volume given in the call: 0.6 * 0.5 * 0.5 = 0.15.
    EXPECT_FLOAT_EQ(battle.GetVolume(), 0.6f * 0.5f * 0.5f);
    EXPECT_EQ(sound.GetBank(4).Cache().size(), 1u);
    EXPECT_EQ(sound.GetBank(4).Cache()[0].name, "gui_button.ogg");

    // Playing channels keep their volume; the music follows at once.
    options_->SetVariable("OPTIONS_SFX", 1.0f);
    options_->SetVariable("OPTIONS_MUSIC", 1.0f);
    sound.ApplyVolumes();
    // Still the volume from when the sound was started, although the effects option is now 1. The
    // music below goes to 1.0 * 0.5.
    EXPECT_FLOAT_EQ(battle.GetVolume(), 0.15f);
    EXPECT_FLOAT_EQ(sound.GetMusicChannel().GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(sound.GetEffectsVolume(), 1.0f);

    sound.Play3DSound(kTone, 1, 1.0f, false, 100.0f, 0, 0);
    // Changing the option is not enough; the manager takes it over in ReadHardwareSoundOption. The
    // mode is fixed when a sound is loaded, so the second play needs a file that is not yet in the
    // bank's cache.
    options_->SetVariable("HARDWARESOUND", 0.0f);
    sound.ReadHardwareSoundOption();
    sound.Play3DSound(kStereoTone, 1, 1.0f, false, 100.0f, 0, 0);
    ASSERT_NE(sound.GetBank(1).FindCachedSound(kTone), nullptr);
    EXPECT_TRUE(sound.GetBank(1).FindCachedSound(kTone)->Mode().hardware);
    ASSERT_NE(sound.GetBank(1).FindCachedSound(kStereoTone), nullptr);
    EXPECT_FALSE(sound.GetBank(1).FindCachedSound(kStereoTone)->Mode().hardware);
}

// Loudness is weight * f * min(1, zoom / 4), with f = 1 - (d / halfWidth) squared. At 300 from the
// centre with zoom 2 that is 0.64 * 0.5 = 0.32.
TEST_F(SoundManagerTest, EngineDronesFollowTheNearestLoudestShip)
{
    GUI_SoundManager& sound = MakeStarted();
    TestSoundHooks hooks;
    GUI_SoundHooks::View view{100.0f, 100.0f, 2.0f, 1001}; // half width 500
    // Captured by reference, so setting view.zoom below changes the camera for the next source.
    hooks.view = [&] { return view; };
    ScopedHook<GUI_SoundHooks> installed(sound.Hooks(), hooks);
    GUI_EngineDrones drones(sound);
    // The drones register themselves with the manager when they are built. As a local they are
    // gone before TearDown destroys the manager.
    EXPECT_EQ(sound.GetEngineDrones(), &drones);
    drones.Start();
    EXPECT_TRUE(drones.Channel(0).IsPlaying());
    EXPECT_TRUE(drones.Channel(1).IsPlaying());
    // The drone plays from Start on at volume 0, and ships make it heard by raising the volume.
    EXPECT_FLOAT_EQ(drones.Channel(1).GetVolume(), 0.0f);
    EXPECT_EQ(drones.Channel(1).GetChannelGroup(), &sound.GetBank(3).ChannelGroup());

    struct Case
    {
        float x, y, weight, zoom, loudness;
    };
    const Case cases[] = {
        {100, 100, 1.0f, 2.0f, 0.5f},  // at the centre: zoom 2 x 0.25
        {400, 500, 1.0f, 2.0f, 0.0f},  // d = 500: f = 0 adds nothing
        {400, 100, 1.0f, 2.0f, 0.32f}, // d = 300: f = 1 - 0.36
        {100, 100, 0.5f, 8.0f, 0.5f},  // zoom term capped at 1
        {100, 100, 1.0f, -1.0f, 0.0f}, // zoom at or below 0 adds nothing
        {100, 100, 3.0f, 4.0f, 3.0f},  // the weight is not capped
    };
    for (const Case& c : cases)
    {
        view.zoom = c.zoom;
        drones.AddSource(GUI_EngineDrones::kCruiserDrone, c.x, c.y, c.weight);
        // Feeds the loudest source gathered so far to the channels and clears it, so no case
        // carries over into the next.
        drones.ApplyVolumes();
        EXPECT_NEAR(drones.LastFed(1).loudness, c.loudness, 1e-5) << c.x << "," << c.y;
    }

    // The loudest source wins; the volume is loudness x effects x master x 0.75.
    view.zoom = 2.0f;
    // The three give 0.32, 0.5 and 0.42. The loudest is in the middle, so neither keeping the
    // first nor the last source would pass.
    drones.AddSource(0, 400, 100, 1.0f);
    drones.AddSource(0, 100, 100, 1.0f);
    drones.AddSource(0, 300, 100, 1.0f);
    options_->SetVariable("OPTIONS_SFX", 0.5f);
    sound.ApplyVolumes(); // reaches the registered drones
    EXPECT_FLOAT_EQ(drones.LastFed(0).loudness, 0.5f);
    // 0.5 * 0.5 * 0.75 = 0.1875. The effects option adds no factor of its own beyond the first or
    // second 0.5; the other is the loudness, and the master volume is covered by the formula
    // above.
    EXPECT_FLOAT_EQ(drones.Channel(0).GetVolume(), 0.5f * 0.5f * 0.75f);
    drones.ApplyVolumes();
    EXPECT_FLOAT_EQ(drones.LastFed(0).loudness, 0.0f) << "each frame starts without sources";
}

TEST_F(SoundManagerTest, BattleSoundsAreHeardFromTheCamera)
{
    GUI_SoundManager& sound = MakeStarted();
    // The music would be mixed into both sides and blur the comparison.
    sound.GetMusicChannel().Stop();
    TestSoundHooks hooks;
    hooks.view = [] { return GUI_SoundHooks::View{1000.0f, 0.0f, 4.0f, 1024}; };
    ScopedHook<GUI_SoundHooks> installed(sound.Hooks(), hooks);
    // The listener is moved to the camera during Update, so this has to run before the sound is
    // rendered.
    sound.Update();
    // The listener stands over (1000, 0) at height 0 (zoom 4): a sound to the right of it
    // is louder on the right.
    sound.PlayBattleSound(true, 0, kTone, 1.0f, 100.0f, 1300.0f, 0.0f);
    std::vector<float> buffer(8820);
    // Gets past the fade; the next call overwrites these frames. The buffer holds 4410 frames of a
    // left and a right sample each.
    sound.GetSystem().RenderLoopback(buffer.data(), 1024);
    sound.GetSystem().RenderLoopback(buffer.data(), 4410);
    double left = 0.0;
    double right = 0.0;
    for (size_t i = 0; i < buffer.size(); i += 2)
    {
        left += buffer[i] * buffer[i];
        right += buffer[i + 1] * buffer[i + 1];
    }
    // These are sums of squares, so the right side needs more than twice the energy, not twice the
    // amplitude.
    EXPECT_GT(right, left * 2.0);
}

TEST_F(SoundManagerTest, WithoutABattleScreenTheNullHooksAnswer)
{
    GUI_SoundManager& sound = MakeStarted();
    ASSERT_FALSE(sound.Hooks().IsInstalled());
    // The null hooks put the camera at the origin with zoom 1 and a width of 1024, so callers need
    // no special case outside a battle.
    const GUI_SoundHooks::View view = sound.BattleView();
    EXPECT_FLOAT_EQ(view.centreX, 0.0f);
    EXPECT_FLOAT_EQ(view.centreY, 0.0f);
    EXPECT_FLOAT_EQ(view.zoom, 1.0f);
    EXPECT_EQ(view.screenWidth, 1024);
    EXPECT_FALSE(sound.Hooks()->IsOffScreen(1.0e6f, -1.0e6f, 0.0f));
    EXPECT_FALSE(sound.Hooks()->BattleFrameTime().has_value());

    EXPECT_TRUE(sound.PlayBattleSound(false, 0, kTone, 1.0f, 100.0f, 1.0e6f, 0).IsValid())
        << "nothing is off screen";
    // Fills all thirty slots. Update then has no battle time to add, so they stay full.
    for (int i = 0; i < 30; ++i)
    {
        sound.RecordRecentSound({kTone});
    }
    sound.Update();
    EXPECT_TRUE(sound.IsSoundThrottled(kTone)) << "without battle time nothing ages";
    EXPECT_NE(DebugLogText().find("No battle sound hooks installed"), std::string::npos)
        << "the missing battle screen is seen in the log";
}

TEST_F(SoundManagerTest, NoDeviceRunsSilentlyButMissingFilesStayFatal)
{
    // No device has this name, so the manager falls back to silence. The calls below must all go
    // through without a sound system behind them.
    GUI_SoundManager& sound = Make(platform::AudioOutput::Device, "veltrane test: no such device");
    sound.Init();
    EXPECT_TRUE(sound.GetSystem().IsSilent());
    sound.PlayGuiSound(3);
    sound.PlayBattleSound(false, 0, kTone, 1.0f, 100.0f, 0, 0);
    sound.PauseAll();
    sound.ResumeAll();
    sound.SetBattleSpeed(2.0f);
    sound.ApplyVolumes();
    sound.Update();
    // The music's name is kept even though nothing plays.
    EXPECT_EQ(sound.GetMusicName(), "main_title.ogg");
    const std::string log = DebugLogText();
    EXPECT_NE(log.find("No sound device"), std::string::npos);

    // Silence does not excuse a missing file: loading still reports it as fatal, so a lack of data
    // is noticed on a machine without sound too.
    EXPECT_FATAL(sound.PlaySound("data/sounds/no_such_sound.ogg", 4, 1.0f, false),
                 "ERROR - FMOD[Failed to create sound] (2) File not found.");
}

TEST(SoundErrors, FmodErrorTexts)
{
    EXPECT_EQ(GetFmodErrorString(0), "No errors.");
    EXPECT_EQ(GetFmodErrorString(3), "The file is not a readable Ogg Vorbis file.");
    // Numbers outside the known errors get a general text.
    EXPECT_EQ(GetFmodErrorString(-7), "Unknown error.");
    // The report puts the caller's words in brackets, then the number of the error and its text.
    EXPECT_FATAL(ReportFmodError(platform::AudioResult::OutOfMemory, "Failed to init FMOD"),
                 "ERROR - FMOD[Failed to init FMOD] (8) Not enough memory or resources.\n");
}

TEST_F(SoundManagerTest, TheSystemDeviceOrSilenceBothRun)
{
    // The test environment's null driver mixes in real time on its own thread; a machine
    // without any device runs silent. Either way the game goes on.
    GUI_SoundManager& sound = Make(platform::AudioOutput::Device);
    sound.Init();
    sound.PlayGuiSound(0);
    sound.PlayBattleSound(false, 0, kTone, 1.0f, 100.0f, 0, 0);
    sound.PlayMusic(kTone, true);
    for (int frame = 0; frame < 5; ++frame)
    {
        sound.Update();
    }
    sound.PauseAll();
    sound.ResumeAll();
    // The name is the same with or without a device, so the check holds on either kind of machine.
    EXPECT_EQ(sound.GetMusicName(), kTone);
}

TEST_F(SoundManagerTest, OutputOpenedAheadServesOnlyTheOutputAskedFor)
{
    // Start-up opens the system device ahead of its manager. A manager that asks for that
    // device plays on it; one that asks for another output gets that output, not the
    // device opened ahead (which is closed first).
    struct Case
    {
        // The output the manager asks for, and whether its mix can be rendered and measured by the
        // test.
        platform::AudioOutput asked;
        bool rendersLoopback;
    };
    for (const Case& c :
         {Case{platform::AudioOutput::Device, false}, Case{platform::AudioOutput::Loopback, true}})
    {
        // Called before the manager is built, since the manager decides at that point whether to
        // take the opened device or close it.
        GUI_SoundManager::OpenOutputAhead();
        GUI_SoundManager& sound = Make(c.asked);
        sound.Init();
        sound.PlaySound(kTone, 0, 1.0f, true);
        // Compares the two answers with each other instead of demanding sound, because the system
        // device may be missing where the test runs.
        EXPECT_EQ(sound.GetSystem().ChannelCount() > 0, !sound.GetSystem().IsSilent());
        if (c.rendersLoopback)
        {
            ASSERT_FALSE(sound.GetSystem().IsSilent());
            EXPECT_GT(RenderRms(), 0.01);
        }
        // Closes this case's manager before the next pass opens a device ahead again.
        manager_.reset();
    }
}
