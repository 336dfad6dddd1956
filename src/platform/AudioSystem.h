#pragma once
#include <memory>
#include <string>

#include "platform/AudioChannel.h"
#include "platform/AudioChannelGroup.h"
#include "platform/AudioSound.h"
#include "platform/AudioTypes.h"

namespace platform
{
struct AudioMixerState;
// The mixer: a device, a fixed number of channels, channel groups under one master group,
// sounds decoded whole or streamed, a 3D listener and a once-a-frame update. Without a
// sound device it stays silent: every call succeeds and nothing is heard.
//
// Sounds and groups keep the mixer's state alive, so they may outlive this object; only
// one mixer should exist at a time (the mixer makes its context current for every call).
class AudioSystem
{
public:
    explicit AudioSystem(const AudioSettings& settings);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Ok, NoDevice (silent: no device could be opened) or DeviceFailed (a device was found
    // but mixing could not be started; silent as well).
    AudioResult InitResult() const;
    bool IsSilent() const;
    // Why the mixer is silent, for the log; empty when it is not.
    const std::string& SilentReason() const;
    int ChannelCount() const;

    // Doppler scale, distance factor (world units per metre) and roll-off scale.
    AudioResult Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    // Listener position, velocity and orientation in the game's left-handed frame
    // (x right, y up, z into the screen).
    AudioResult SetListener(const AudioVector& position, const AudioVector& velocity,
                            const AudioVector& forward, const AudioVector& up);
    // Refills streams and frees channels whose sound has ended. Once per frame.
    AudioResult Update();

    AudioChannelGroup& MasterGroup();
    AudioResult CreateChannelGroup(std::unique_ptr<AudioChannelGroup>& group);
    AudioResult CreateSound(const std::string& path, const SoundMode& mode,
                            std::unique_ptr<AudioSound>& sound);
    // Starts a sound on a free channel (or, with reuse, on the given channel when it is
    // still valid), in the master group, at volume 1 and priority 128.
    AudioResult PlaySound(AudioSound& sound, bool paused, AudioChannel& channel,
                          bool reuse = false);

    // Loopback output only: mixes frames of interleaved stereo floats into out.
    bool RenderLoopback(float* out, int frames);
    // How many channels are playing or waiting paused.
    int ChannelsInUse() const;

private:
    std::shared_ptr<AudioMixerState> state_;
};
} // namespace platform
