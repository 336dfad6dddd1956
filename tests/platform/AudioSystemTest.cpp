/*
 * Plays short sine files through the audio system's loopback output and measures what comes back,
 * so no sound card is needed. A test builds an AudioSystem from Loopback settings, loads a sound
 * with Make, starts it with Start and pulls stereo samples with Render, then compares loudness
 * through Rms and pitch through ZeroCrossings. Time is counted in rendered frames, 44100 to the
 * second, so the number of frames a test pulls decides whether a one-second sound is still
 * playing. The remaining tests cover handles going stale, bad files, a missing device and the
 * order in which objects may be destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestSupport.h"
#include "platform/AudioSystem.h"

using namespace platform;

namespace
{
// Paths are relative, so the tests need the repository root as working directory. The mono file
// must stay one second long at 44100 Hz with a 441 Hz tone, because the frame and crossing counts
// below are worked out from that.
const std::string kMono = "tests/fixtures/sounds/sine441_mono.ogg";
const std::string kStereo = "tests/fixtures/sounds/sine441_stereo.ogg";

AudioSettings Loopback(int channels = 32)
{
    AudioSettings settings;
    settings.output = AudioOutput::Loopback;
    settings.channelCount = channels;
    return settings;
}

struct Rendered
{
    std::vector<float> samples; // interleaved stereo
    // Starts at the channel's own index and steps by two, so channel must be 0 (left) or 1
    // (right). Samples of 0.5 and -0.5 give sqrt(0.5 / 2) = 0.5.
    double Rms(int channel) const
    {
        double sum = 0.0;
        size_t n = 0;
        for (size_t i = static_cast<size_t>(channel); i < samples.size(); i += 2, ++n)
        {
            sum += samples[i] * samples[i];
        }
        // An empty rendering counts as silence instead of dividing by zero.
        return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
    }
    // This is the mean of the two sides, not one RMS over all samples: 0.4 on the left and silence
    // on the right give 0.2.
    double Rms() const { return (Rms(0) + Rms(1)) / 2.0; }
    // Sign changes of the left channel.
    int ZeroCrossings() const
    {
        int count = 0;
        for (size_t i = 2; i < samples.size(); i += 2)
        {
            // Zero counts as positive, so 0.1, 0, -0.1 is one crossing and pure silence has none.
            // A full wave gives two.
            if ((samples[i - 2] < 0.0f) != (samples[i] < 0.0f))
            {
                ++count;
            }
        }
        return count;
    }
};

Rendered Render(AudioSystem& system, int frames)
{
    Rendered out;
    out.samples.resize(static_cast<size_t>(frames) * 2);
    // EXPECT is used in these helpers because gtest's ASSERT macros only compile in functions that
    // return void.
    EXPECT_TRUE(system.RenderLoopback(out.samples.data(), frames));
    return out;
}

// Skips the first frames, where the mixer fades a new voice in.
Rendered RenderSteady(AudioSystem& system, int frames)
{
    // The skipped frames still use up the sound: RenderSteady(system, 4410) moves playback on by
    // 5434 frames.
    Render(system, 1024);
    return Render(system, frames);
}

std::unique_ptr<AudioSound> Make(AudioSystem& system, const std::string& path, SoundMode mode = {})
{
    std::unique_ptr<AudioSound> sound;
    EXPECT_EQ(system.CreateSound(path, mode, sound), AudioResult::Ok) << path;
    return sound;
}

// The returned channel is a handle, not an owner. It can go stale while the caller still holds it,
// when the sound ends, is stopped or loses its slot.
AudioChannel Start(AudioSystem& system, AudioSound& sound)
{
    AudioChannel channel;
    EXPECT_EQ(system.PlaySound(sound, false, channel), AudioResult::Ok);
    return channel;
}
} // namespace

TEST(AudioSystem, LoopbackPlaysPausesAndScalesVolume)
{
    AudioSystem system(Loopback());
    ASSERT_FALSE(system.IsSilent()) << system.SilentReason();
    ASSERT_EQ(system.ChannelCount(), 32);
    auto sound = Make(system, kMono);
    EXPECT_EQ(sound->Rate(), 44100);
    EXPECT_EQ(sound->Channels(), 1);
    EXPECT_NEAR(static_cast<double>(sound->Frames()), 44100.0, 1.0);

    AudioChannel channel;
    ASSERT_EQ(system.PlaySound(*sound, true, channel), AudioResult::Ok);
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_EQ(Render(system, 2048).Rms(), 0.0) << "a channel started paused is silent";
    channel.SetPaused(false);
    // Later levels are divided by this one, so the checks don't depend on how loud the fixture is.
    // The renderings after unpausing add up to 13940 frames, well inside the one-second sound.
    double full = RenderSteady(system, 4410).Rms();
    EXPECT_GT(full, 0.1);

    channel.SetVolume(0.5f);
    EXPECT_NEAR(RenderSteady(system, 4410).Rms() / full, 0.5, 0.01);

    channel.SetMute(true);
    EXPECT_EQ(RenderSteady(system, 2048).Rms(), 0.0);
    channel.SetMute(false);
    EXPECT_FLOAT_EQ(channel.GetVolume(), 0.5f) << "muting keeps the volume";
}

TEST(AudioSystem, GroupsCarryVolumePauseAndFrequency)
{
    AudioSystem system(Loopback());
    // In order, the first flag makes a sound positional, the second lets it loop and the third
    // streams it.
    auto sound = Make(system, kMono, SoundMode{false, true, false, false});
    std::unique_ptr<AudioChannelGroup> group;
    ASSERT_EQ(system.CreateChannelGroup(group), AudioResult::Ok);
    AudioChannel channel;
    system.PlaySound(*sound, true, channel);
    // The loop is needed because the first measurement alone pulls 1024 + 44100 frames, more than
    // the file holds.
    channel.SetLoopCount(-1);
    channel.SetChannelGroup(*group);
    channel.SetPaused(false);
    EXPECT_EQ(group->CountChannels(), 1);

    Rendered normal = RenderSteady(system, 44100);
    double full = normal.Rms();
    // 441 waves with two sign changes each make 882; the margin covers where the window cuts the
    // wave.
    EXPECT_NEAR(normal.ZeroCrossings(), 882, 4) << "441 Hz for a second";

    system.MasterGroup().SetVolume(0.5f);
    group->SetVolume(0.5f);
    // Gains multiply along the chain: channel 1.0 x group 0.5 x master 0.5 = 0.25.
    EXPECT_FLOAT_EQ(channel.GetEffectiveGain(), 0.25f);
    EXPECT_NEAR(RenderSteady(system, 4410).Rms() / full, 0.25, 0.01);

    // A 44100 Hz sound played at 88200 runs twice as fast, so the tone becomes 882 Hz and crosses
    // zero 1764 times a second.
    group->OverrideFrequency(88200.0f);
    EXPECT_FLOAT_EQ(channel.GetFrequency(), 88200.0f);
    EXPECT_NEAR(RenderSteady(system, 44100).ZeroCrossings(), 1764, 8) << "an octave up";

    group->SetPaused(true);
    EXPECT_TRUE(channel.IsEffectivelyPaused());
    EXPECT_FALSE(channel.GetPaused()) << "the channel's own flag is untouched";
    EXPECT_EQ(RenderSteady(system, 2048).Rms(), 0.0);
    group->SetPaused(false);
    EXPECT_GT(RenderSteady(system, 2048).Rms(), 0.0);

    // A channel that joins later keeps its own frequency.
    AudioChannel later = Start(system, *sound);
    // The override reached only the channels that were in the group when it was called, so this
    // one stays at 44100 beside a neighbour at 88200.
    later.SetChannelGroup(*group);
    EXPECT_FLOAT_EQ(later.GetFrequency(), 44100.0f);

    group->Stop();
    EXPECT_FALSE(channel.IsValid());
    EXPECT_FALSE(later.IsValid());
    EXPECT_EQ(RenderSteady(system, 2048).Rms(), 0.0);
}

TEST(AudioSystem, FinishedChannelsGoStaleAndFreeTheirSlot)
{
    AudioSystem system(Loopback(2));
    auto sound = Make(system, kMono);
    AudioChannel channel = Start(system, *sound);
    // The extra 4096 frames carry playback past the end of the one-second sound before Update is
    // called.
    Render(system, 44100 + 4096);
    system.Update();
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.SetVolume(1.0f), AudioResult::InvalidHandle);
    EXPECT_EQ(system.ChannelsInUse(), 0);
}

TEST(AudioSystem, AllChannelsBusyTheLeastImportantGivesWay)
{
    AudioSystem system(Loopback(3));
    ASSERT_EQ(system.ChannelCount(), 3);
    auto sound = Make(system, kMono);
    AudioChannel important = Start(system, *sound);
    // This is the oldest of the three channels, so with equal priorities it would be the one
    // taken. Priority 10 ranks it above the default.
    important.SetPriority(10);
    AudioChannel oldest = Start(system, *sound);
    AudioChannel newer = Start(system, *sound);
    AudioChannel extra = Start(system, *sound);
    EXPECT_TRUE(important.IsValid());
    EXPECT_FALSE(oldest.IsValid()) << "the oldest of the lowest priority is taken";
    EXPECT_TRUE(newer.IsValid());
    EXPECT_TRUE(extra.IsValid());

    // Reusing keeps the same channel.
    AudioChannel reused = newer;
    // With the last argument true, the sound restarts on the channel that reused names, and reused
    // gets a fresh handle. The copy in newer still refers to the earlier playback and goes stale,
    // while extra shows that no other slot was taken.
    ASSERT_EQ(system.PlaySound(*sound, false, reused, true), AudioResult::Ok);
    EXPECT_FALSE(newer.IsValid()) << "the old handle is stale";
    EXPECT_TRUE(reused.IsValid());
    EXPECT_TRUE(extra.IsValid());
}

TEST(AudioSystem, PositionalSoundsFollowInverseDistanceClamped)
{
    AudioSystem system(Loopback());
    ASSERT_EQ(system.Set3DSettings(1.0f, 1.0f, 1.0f), AudioResult::Ok);
    system.SetListener({0, 0, 0}, {}, {0, 0, 1}, {0, 1, 0});
    auto sound = Make(system, kMono, SoundMode{true, true, false, false});
    // Between the two distances the gain is 100 / distance, so 400 gives 0.25. Nearer than 100
    // counts as 100, and beyond 10000 counts as 10000.
    sound->Set3DMinMaxDistance(100.0f, 10000.0f);

    auto measure = [&](AudioVector where)
    {
        AudioChannel channel;
        // Starting paused lets the position be set before the first sample is mixed. Stop then
        // keeps one measurement from sounding in the next.
        system.PlaySound(*sound, true, channel);
        channel.Set3DAttributes(where, {});
        channel.SetPaused(false);
        Rendered r = RenderSteady(system, 4410);
        channel.Stop();
        return r;
    };
    double atMin = measure({0, 0, 100}).Rms();
    EXPECT_NEAR(measure({0, 0, 50}).Rms() / atMin, 1.0, 0.01) << "full volume inside the minimum";
    EXPECT_NEAR(measure({0, 0, 400}).Rms() / atMin, 0.25, 0.01);
    EXPECT_NEAR(measure({0, 0, 20000}).Rms() / measure({0, 0, 10000}).Rms(), 1.0, 0.01)
        << "constant past the maximum";

    // x grows to the right of a listener looking into the screen.
    Rendered right = measure({300, 0, 100});
    // Facing +z with +y up, +x on the right means left-handed axes. A wrong sign in the conversion
    // would make the left side louder.
    EXPECT_GT(right.Rms(1), right.Rms(0) * 1.5);
}

TEST(AudioSystem, StreamsLoopOrEnd)
{
    AudioSystem system(Loopback());
    auto looping = Make(system, kMono, SoundMode{false, true, true, false});
    // A streamed sound reports no length, so callers can't use Frames to work out when it ends.
    EXPECT_EQ(looping->Frames(), 0);
    AudioChannel channel = Start(system, *looping);
    channel.SetLoopCount(-1);
    for (int i = 0; i < 30; ++i) // three seconds of a one-second file
    {
        Render(system, 4410);
        system.Update();
    }
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_GT(Render(system, 4410).Rms(), 0.1);

    auto once = Make(system, kStereo, SoundMode{false, false, true, false});
    AudioChannel single = Start(system, *once);
    // The limit of 12 rounds, 1.2 seconds, makes a stream that never ends fail the test instead of
    // hanging it.
    for (int i = 0; i < 12 && single.IsPlaying(); ++i)
    {
        Render(system, 4410);
        system.Update();
    }
    EXPECT_FALSE(single.IsPlaying());
}

TEST(AudioSystem, BadFilesAndStereoPositionalSounds)
{
    testsupport::TempDir dir;
    // The text begins with the marker of a real Ogg page, so a check of the first four bytes is
    // not enough to reject it.
    testsupport::WriteFile(dir / "broken.ogg", "OggS but not really a vorbis stream");
    AudioSystem system(Loopback());
    std::unique_ptr<AudioSound> sound;
    EXPECT_EQ(system.CreateSound(dir / "missing.ogg", {}, sound), AudioResult::FileNotFound);
    EXPECT_EQ(system.CreateSound(dir / "broken.ogg", {}, sound), AudioResult::FileBad);
    EXPECT_EQ(sound, nullptr);
    EXPECT_EQ(system.CreateSound(kStereo, SoundMode{true, false, false, false}, sound),
              AudioResult::Ok);
    EXPECT_EQ(sound->Channels(), 1) << "a positional sound is mixed down to one channel";
    EXPECT_STREQ(AudioResultText(2), "File not found.");
    EXPECT_EQ(AudioResultText(999), nullptr);
}

TEST(AudioSystem, NoDeviceIsSilentButStillChecksFiles)
{
    AudioSettings settings;
    settings.deviceName = "veltrane test: no such device";
    AudioSystem system(settings);
    EXPECT_TRUE(system.IsSilent());
    EXPECT_EQ(system.InitResult(), AudioResult::NoDevice);
    EXPECT_FALSE(system.SilentReason().empty());

    auto sound = Make(system, kMono);
    AudioChannel channel;
    // Without a device, playing still reports Ok but leaves the handle invalid, so callers need no
    // special case for silence.
    EXPECT_EQ(system.PlaySound(*sound, false, channel), AudioResult::Ok);
    EXPECT_FALSE(channel.IsValid());
    EXPECT_EQ(channel.SetVolume(1.0f), AudioResult::InvalidHandle);
    EXPECT_EQ(system.Update(), AudioResult::Ok);
    std::unique_ptr<AudioSound> missing;
    EXPECT_EQ(system.CreateSound("data/sounds/no_such_file.ogg", {}, missing),
              AudioResult::FileNotFound);
}

TEST(AudioSystem, SoundsAndGroupsMayOutliveTheSystem)
{
    std::unique_ptr<AudioSound> sound;
    std::unique_ptr<AudioChannelGroup> group;
    AudioChannel channel;
    {
        AudioSystem system(Loopback());
        system.CreateSound(kMono, {}, sound);
        system.CreateChannelGroup(group);
        channel = Start(system, *sound);
        channel.SetChannelGroup(*group);
    }
    EXPECT_TRUE(channel.IsValid()) << "the sound keeps the mixer alive";
    group.reset();
    // Dropping the caller's group object doesn't leave the channel without a group. Releasing the
    // sound is what ends the channel.
    EXPECT_EQ(channel.GetChannelGroup() != nullptr, true);
    sound.reset();
    EXPECT_FALSE(channel.IsValid());
}
