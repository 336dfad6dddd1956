/*
 * Holds the OpenAL device and context together with a table of playback slots, the state that the
 * sound classes share. A slot joins one OpenAL source to the sound, group and settings it plays
 * with, and a caller's channel reaches it by index and generation. Settings live in the slot as
 * plain values beside the source, and EffectiveGain and EffectivelyPaused take the whole slot
 * because its own values are not the only input.
 */
#pragma once
// The mixer's shared state behind AudioSystem, AudioChannel, AudioChannelGroup and
// AudioSound. Only the platform layer includes this header.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioChannel.h"
#include "platform/AudioChannelGroup.h"
#include "platform/AudioSound.h"
#include "platform/AudioTypes.h"
#include "platform/OggVorbisFile.h"

namespace platform
{
// Must be owned by a shared_ptr, as AudioSystem does with make_shared, or shared_from_this throws.
struct AudioMixerState : std::enable_shared_from_this<AudioMixerState>
{
    static constexpr int kStreamBuffers = 4;
    // Four buffers of 8192 frames queue 32768 frames, about 0.74 seconds at 44100 Hz, so streams
    // need servicing more often than that.
    static constexpr long kStreamBufferFrames = 8192;
    // Longest sample decoded whole: ten minutes at 48 kHz.
    static constexpr long kMaxSampleFrames = 48000L * 600;

    struct Slot
    {
        ALuint source = 0;
        // Paired with the index in Find, so a handle can be told apart from a later use of the
        // same slot.
        uint32_t generation = 0;
        bool active = false;
        bool started = false; // the mixer was told to play it at least once
        // Not owned: the AudioSound destructor calls ForgetSound so that no slot keeps a pointer
        // to a dead sound.
        AudioSound* sound = nullptr;
        AudioChannelGroup* group = nullptr;
        float volume = 1.0f;
        float frequency = kReferenceFrequency;
        int loopCount = 0;
        bool paused = false;
        bool muted = false;
        int priority = kDefaultChannelPriority;
        AudioVector position;
        uint64_t startOrder = 0;
        // Streams only.
        std::unique_ptr<OggVorbisFile> stream;
        std::array<ALuint, kStreamBuffers> streamBuffers{};
        bool streamEnded = false;
        bool streamDownmix = false;
    };

    ~AudioMixerState();
    void Open(const AudioSettings& settings);
    // Judged by the context alone, so the state counts as silent until a context exists, even if a
    // device is already open.
    bool Silent() const { return context == nullptr; }
    void Bind() const;

    Slot* Find(int index, uint32_t generation);
    AudioChannel MakeHandle(int index);
    std::unique_ptr<AudioChannelGroup> MakeGroup(bool master);
    std::unique_ptr<AudioSound> MakeSound();

    float EffectiveGain(const Slot& slot) const;
    bool EffectivelyPaused(const Slot& slot) const;
    void ApplyGain(Slot& slot);
    void ApplyPitch(Slot& slot);
    void ApplyPlayState(Slot& slot);
    void ApplyLooping(Slot& slot);
    void ApplyPosition(Slot& slot);
    void ApplyGroupChange(const AudioChannelGroup& group);
    void Release(Slot& slot);
    bool HasEnded(Slot& slot);
    void FillStreamBuffer(Slot& slot, ALuint buffer);
    void ServiceStream(Slot& slot);
    int PickSlot();

    AudioResult CreateSound(const std::string& path, const SoundMode& mode,
                            std::unique_ptr<AudioSound>& sound);
    AudioResult Play(AudioSound& sound, bool paused, AudioChannel& channel, bool reuse);
    void DetachGroup(AudioChannelGroup& group);
    void ForgetSound(AudioSound& sound);

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    AudioResult initResult = AudioResult::Ok;
    std::string silentReason;
    int rate = 0;
    std::vector<Slot> slots;
    std::unique_ptr<AudioChannelGroup> master;
    float rolloffScale = 1.0f;
    uint64_t playCounter = 0;
    std::vector<int16_t> scratch;
};
} // namespace platform
