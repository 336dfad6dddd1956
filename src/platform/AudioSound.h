#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioTypes.h"

namespace platform
{
struct AudioMixerState;
// A sound made from an Ogg Vorbis file: decoded whole (a sample) or read while it plays (a
// stream). Destroying a sound stops the channels that play it.
class AudioSound
{
public:
    ~AudioSound();
    AudioSound(const AudioSound&) = delete;
    AudioSound& operator=(const AudioSound&) = delete;

    const SoundMode& Mode() const { return mode_; }
    const std::string& Path() const { return path_; }
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    // Length in frames; 0 for a stream.
    long Frames() const { return frames_; }

    // Distances of a positional sound: full volume up to the minimum, then falling with
    // distance, constant past the maximum. Applied to channels started afterwards.
    AudioResult Set3DMinMaxDistance(float minimum, float maximum);
    float MinDistance() const { return minDistance_; }
    float MaxDistance() const { return maxDistance_; }

private:
    friend struct AudioMixerState;
    AudioSound(std::shared_ptr<AudioMixerState> system) : system_(std::move(system)) {}
    std::shared_ptr<AudioMixerState> system_;
    SoundMode mode_;
    std::string path_;
    int rate_ = 0;
    int channels_ = 0;
    long frames_ = 0;
    float minDistance_ = 1.0f;
    float maxDistance_ = 10000.0f;
    unsigned int buffer_ = 0; // the mixer's buffer of a sample
};
} // namespace platform
