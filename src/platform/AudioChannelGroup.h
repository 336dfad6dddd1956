#pragma once
#include <memory>

#include "platform/AudioTypes.h"

namespace platform
{
struct AudioMixerState;
// A group of channels that share a volume, a pause switch and a frequency override. Every
// group but the master lies under the master group. Destroying a group moves its channels
// to the master group.
class AudioChannelGroup
{
public:
    ~AudioChannelGroup();
    AudioChannelGroup(const AudioChannelGroup&) = delete;
    AudioChannelGroup& operator=(const AudioChannelGroup&) = delete;

    AudioResult SetVolume(float volume);
    float GetVolume() const { return volume_; }
    AudioResult SetPaused(bool paused);
    bool GetPaused() const { return paused_; }
    // Gives every channel now in the group this frequency (channels that join later keep
    // their own).
    AudioResult OverrideFrequency(float frequency);
    // Stops every channel in the group.
    AudioResult Stop();
    // Channels now in the group.
    int CountChannels() const;
    bool IsMaster() const { return master_; }

private:
    friend struct AudioMixerState;
    AudioChannelGroup(std::weak_ptr<AudioMixerState> system, bool master)
        : system_(std::move(system)), master_(master)
    {
    }
    std::weak_ptr<AudioMixerState> system_;
    bool master_ = false;
    float volume_ = 1.0f;
    bool paused_ = false;
};
} // namespace platform
