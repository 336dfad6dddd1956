#pragma once
#include <cstdint>
#include <memory>

#include "platform/AudioTypes.h"

namespace platform
{
struct AudioMixerState;
class AudioChannelGroup;

// A handle to one playing sound. Handles are cheap to copy; once the sound ends or its
// channel is taken by another sound, the handle goes stale and every call on it answers
// InvalidHandle (the getters then give the defaults).
class AudioChannel
{
public:
    AudioChannel() = default;

    bool IsValid() const;
    bool IsPlaying() const;
    AudioResult Stop();

    AudioResult SetVolume(float volume);
    float GetVolume() const;
    // Playback rate relative to the reference 44100 (frequency / 44100 is the pitch factor).
    AudioResult SetFrequency(float frequency);
    float GetFrequency() const;
    // -1 loops for ever, 0 plays once (looping also needs a sound made to loop).
    AudioResult SetLoopCount(int count);
    int GetLoopCount() const;
    AudioResult SetPaused(bool paused);
    bool GetPaused() const;
    AudioResult SetMute(bool mute);
    bool GetMute() const;
    AudioResult SetPriority(int priority);
    int GetPriority() const;
    AudioResult SetChannelGroup(AudioChannelGroup& group);
    AudioChannelGroup* GetChannelGroup() const;
    AudioResult Set3DAttributes(const AudioVector& position, const AudioVector& velocity);
    // The gain the mixer applies: volume x group volume x master volume, 0 when muted.
    float GetEffectiveGain() const;
    // True while the mixer holds it paused, by its own flag or by its group's.
    bool IsEffectivelyPaused() const;

private:
    friend struct AudioMixerState;
    AudioChannel(std::weak_ptr<AudioMixerState> system, int index, uint32_t generation)
        : system_(std::move(system)), index_(index), generation_(generation)
    {
    }
    std::weak_ptr<AudioMixerState> system_;
    int index_ = -1;
    uint32_t generation_ = 0;
};
} // namespace platform
