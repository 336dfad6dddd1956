/*
 * Puts the public mixer interface over one shared AudioMixerState, which the constructor creates
 * and opens at once. Playing and creating sounds is forwarded to that state, while calls that talk
 * to OpenAL directly first leave early when it is silent and then call Bind, since OpenAL acts on
 * the current context. Update drives the rest: it services streams and releases ended slots, so it
 * has to run regularly while anything plays.
 */
#include "platform/AudioSystem.h"

#include "platform/AudioMixerState.h"

#include <cmath>

namespace platform
{
const char* AudioResultText(int code)
{
    // The enum has int as its fixed underlying type, so casting any number is well defined; one
    // that matches no case reaches the nullptr below. With no default label, compilers can warn
    // when a new result lacks a text.
    switch (static_cast<AudioResult>(code))
    {
    case AudioResult::Ok:
        return "No errors.";
    case AudioResult::InvalidHandle:
        return "The channel is no longer playing or was never started.";
    case AudioResult::FileNotFound:
        return "File not found.";
    case AudioResult::FileBad:
        return "The file is not a readable Ogg Vorbis file.";
    case AudioResult::UnsupportedFormat:
        return "The file's format is not supported.";
    case AudioResult::NoDevice:
        return "No sound device could be opened.";
    case AudioResult::DeviceFailed:
        return "The sound device failed.";
    case AudioResult::InvalidParameter:
        return "An invalid parameter was passed.";
    case AudioResult::OutOfMemory:
        return "Not enough memory or resources.";
    }
    return nullptr;
}

AudioSystem::AudioSystem(const AudioSettings& settings)
    : state_(std::make_shared<AudioMixerState>())
{
    state_->Open(settings);
}

AudioSystem::~AudioSystem() = default;

AudioResult AudioSystem::InitResult() const
{
    return state_->initResult;
}
bool AudioSystem::IsSilent() const
{
    return state_->Silent();
}
const std::string& AudioSystem::SilentReason() const
{
    return state_->silentReason;
}
int AudioSystem::ChannelCount() const
{
    return static_cast<int>(state_->slots.size());
}

AudioResult AudioSystem::Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    // The negated form also rejects NaN. The distance factor must be above zero because it scales
    // the speed of sound, which OpenAL requires to be positive.
    if (!(dopplerScale >= 0.0f) || !(distanceFactor > 0.0f) || !(rolloffScale >= 0.0f))
    {
        return AudioResult::InvalidParameter;
    }
    // Kept before the silent check, so the value is remembered even when there is no context to
    // apply it to.
    state_->rolloffScale = rolloffScale;
    if (state_->Silent())
    {
        return AudioResult::Ok;
    }
    state_->Bind();
    alDopplerFactor(dopplerScale);
    // Distances are in world units, so sound crosses distanceFactor units per metre.
    alSpeedOfSound(343.3f * distanceFactor);
    for (auto& slot : state_->slots)
    {
        // An active slot must have a sound, as the pointer is followed without a null test.
        if (slot.active && slot.sound->Mode().positional)
        {
            alSourcef(slot.source, AL_ROLLOFF_FACTOR, rolloffScale);
        }
    }
    return AudioResult::Ok;
}

AudioResult AudioSystem::SetListener(const AudioVector& position, const AudioVector& velocity,
                                     const AudioVector& forward, const AudioVector& up)
{
    if (state_->Silent())
    {
        return AudioResult::Ok;
    }
    state_->Bind();
    // Left-handed game frame to the mixer's right-handed one: z turns round.
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    alListener3f(AL_VELOCITY, velocity.x, velocity.y, -velocity.z);
    // OpenAL takes forward and up as one array of six. A listener facing (0, 0, 1) in the game is
    // passed on as (0, 0, -1).
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    return AudioResult::Ok;
}

AudioResult AudioSystem::Update()
{
    if (state_->Silent())
    {
        return AudioResult::Ok;
    }
    state_->Bind();
    for (auto& slot : state_->slots)
    {
        if (!slot.active)
        {
            continue;
        }
        // Streams are serviced before the end test, so that HasEnded judges the slot after any
        // refill.
        if (slot.stream)
        {
            state_->ServiceStream(slot);
        }
        if (state_->HasEnded(slot))
        {
            state_->Release(slot);
        }
    }
    // alGetError returns the stored error and clears it, so a failure reported here may come from
    // an OpenAL call made before this update.
    return alGetError() == AL_NO_ERROR ? AudioResult::Ok : AudioResult::DeviceFailed;
}

AudioChannelGroup& AudioSystem::MasterGroup()
{
    return *state_->master;
}

AudioResult AudioSystem::CreateChannelGroup(std::unique_ptr<AudioChannelGroup>& group)
{
    // Assigning to the caller's pointer destroys any group it held before.
    group = state_->MakeGroup(false);
    return AudioResult::Ok;
}

AudioResult AudioSystem::CreateSound(const std::string& path, const SoundMode& mode,
                                     std::unique_ptr<AudioSound>& sound)
{
    return state_->CreateSound(path, mode, sound);
}

AudioResult AudioSystem::PlaySound(AudioSound& sound, bool paused, AudioChannel& channel,
                                   bool reuse)
{
    return state_->Play(sound, paused, channel, reuse);
}

bool AudioSystem::RenderLoopback(float* out, int frames)
{
    if (!state_->loopback || state_->Silent() || frames <= 0)
    {
        return false;
    }
    state_->Bind();
    // The buffer must have room for every channel of each frame: 512 stereo frames write 1024
    // floats.
    alcRenderSamplesSOFT(state_->device, out, frames);
    return true;
}

int AudioSystem::ChannelsInUse() const
{
    if (state_->Silent())
    {
        return 0;
    }
    state_->Bind();
    int count = 0;
    for (auto& slot : state_->slots)
    {
        // Ended slots stay active until Update releases them, so they are skipped here; counting
        // itself frees nothing.
        if (slot.active && !state_->HasEnded(slot))
        {
            ++count;
        }
    }
    return count;
}
} // namespace platform
