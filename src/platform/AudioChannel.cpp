/*
 * Turns each call on a channel handle into a reading or a change of one slot in the mixer. The
 * handle holds a weak reference to the mixer, a slot index and a generation, and WithSlot resolves
 * them anew on each call, so a stale handle never touches the sound that now uses its slot.
 * Setters store the value in the slot first, and where OpenAL has to hear of it the mixer's Apply
 * methods then work out the result from the slot. Getters read the slot, and return a preset
 * default when it can't be found.
 */
#include "platform/AudioChannel.h"

#include "platform/AudioMixerState.h"

namespace platform
{
namespace
{
// Runs an action on the channel's slot when the handle is still current.
template <typename Action>
AudioResult WithSlot(const std::weak_ptr<AudioMixerState>& system, int index, uint32_t generation,
                     Action action)
{
    // The lock keeps the mixer alive until the action returns, and fails once the mixer is gone.
    auto state = system.lock();
    if (!state)
    {
        return AudioResult::InvalidHandle;
    }
    // Find also makes the mixer's context current, so actions may call OpenAL at once. It releases
    // a slot whose sound has ended, so even a getter can free one.
    AudioMixerState::Slot* slot = state->Find(index, generation);
    if (slot == nullptr)
    {
        return AudioResult::InvalidHandle;
    }
    action(*state, *slot);
    return AudioResult::Ok;
}
} // namespace

bool AudioChannel::IsValid() const
{
    return WithSlot(system_, index_, generation_, [](auto&, auto&) {}) == AudioResult::Ok;
}

bool AudioChannel::IsPlaying() const
{
    // A paused channel counts as playing too: its slot stays valid until the sound ends, is
    // stopped or gives way to another.
    return IsValid();
}

AudioResult AudioChannel::Stop()
{
    // Release marks the slot inactive, so this handle and its copies go stale at once and a second
    // Stop answers InvalidHandle.
    return WithSlot(system_, index_, generation_,
                    [](AudioMixerState& state, AudioMixerState::Slot& slot)
                    { state.Release(slot); });
}

AudioResult AudioChannel::SetVolume(float volume)
{
    return WithSlot(system_, index_, generation_,
                    [&](AudioMixerState& state, auto& slot)
                    {
                        // Stored as given; only the gain sent to OpenAL is held at 0 or above.
                        slot.volume = volume;
                        state.ApplyGain(slot);
                    });
}

float AudioChannel::GetVolume() const
{
    float value = 0.0f;
    WithSlot(system_, index_, generation_, [&](auto&, auto& slot) { value = slot.volume; });
    return value;
}

AudioResult AudioChannel::SetFrequency(float frequency)
{
    // Written as a negation so that NaN is refused too. 0 is accepted, and ApplyPitch raises it to
    // the smallest pitch.
    if (!(frequency >= 0.0f))
    {
        return AudioResult::InvalidParameter;
    }
    return WithSlot(system_, index_, generation_,
                    [&](AudioMixerState& state, auto& slot)
                    {
                        slot.frequency = frequency;
                        state.ApplyPitch(slot);
                    });
}

float AudioChannel::GetFrequency() const
{
    float value = 0.0f;
    WithSlot(system_, index_, generation_, [&](auto&, auto& slot) { value = slot.frequency; });
    return value;
}

AudioResult AudioChannel::SetLoopCount(int count)
{
    if (count < -1)
    {
        return AudioResult::InvalidParameter;
    }
    return WithSlot(system_, index_, generation_,
                    [&](AudioMixerState& state, auto& slot)
                    {
                        slot.loopCount = count;
                        state.ApplyLooping(slot);
                    });
}

int AudioChannel::GetLoopCount() const
{
    int value = 0;
    // A looping stream counts this down at each rewind, so the answer is the repeats left to
    // decode, not the number first set.
    WithSlot(system_, index_, generation_, [&](auto&, auto& slot) { value = slot.loopCount; });
    return value;
}

AudioResult AudioChannel::SetPaused(bool paused)
{
    return WithSlot(system_, index_, generation_,
                    [&](AudioMixerState& state, auto& slot)
                    {
                        slot.paused = paused;
                        // Clearing the flag does not start the sound while its group or the master
                        // is still paused.
                        state.ApplyPlayState(slot);
                    });
}

bool AudioChannel::GetPaused() const
{
    bool value = false;
    WithSlot(system_, index_, generation_, [&](auto&, auto& slot) { value = slot.paused; });
    return value;
}

AudioResult AudioChannel::SetMute(bool mute)
{
    return WithSlot(system_, index_, generation_,
                    [&](AudioMixerState& state, auto& slot)
                    {
                        // Kept apart from the volume, so unmuting brings the old volume back.
                        slot.muted = mute;
                        state.ApplyGain(slot);
                    });
}

bool AudioChannel::GetMute() const
{
    bool value = false;
    WithSlot(system_, index_, generation_, [&](auto&, auto& slot) { value = slot.muted; });
    return value;
}

AudioResult AudioChannel::SetPriority(int priority)
{
    if (priority < 0 || priority > 256)
    {
        return AudioResult::InvalidParameter;
    }
    // Nothing goes to OpenAL: PickSlot reads the priority when slots run out, and the highest
    // number gives way first.
    return WithSlot(system_, index_, generation_,
                    [&](auto&, auto& slot) { slot.priority = priority; });
}

int AudioChannel::GetPriority() const
{
    int value = kDefaultChannelPriority;
    WithSlot(system_, index_, generation_, [&](auto&, auto& slot) { value = slot.priority; });
    return value;
}

AudioResult AudioChannel::SetChannelGroup(AudioChannelGroup& group)
{
    return WithSlot(system_, index_, generation_,
                    [&](AudioMixerState& state, auto& slot)
                    {
                        // The slot keeps a plain pointer. It stays valid because the group's
                        // destructor has the mixer move its channels to the master.
                        slot.group = &group;
                        // Volume and pause both depend on the group, so both are worked out again;
                        // the frequency stays the channel's own.
                        state.ApplyGain(slot);
                        state.ApplyPlayState(slot);
                    });
}

AudioChannelGroup* AudioChannel::GetChannelGroup() const
{
    AudioChannelGroup* value = nullptr;
    WithSlot(system_, index_, generation_, [&](auto&, auto& slot) { value = slot.group; });
    return value;
}

AudioResult AudioChannel::Set3DAttributes(const AudioVector& position, const AudioVector& velocity)
{
    return WithSlot(system_, index_, generation_,
                    [&](AudioMixerState& state, auto& slot)
                    {
                        slot.position = position;
                        state.ApplyPosition(slot);
                        // The velocity is not kept in the slot. Its z is negated for the same
                        // change of handedness as the position's.
                        alSource3f(slot.source, AL_VELOCITY, velocity.x, velocity.y, -velocity.z);
                    });
}

float AudioChannel::GetEffectiveGain() const
{
    float value = 0.0f;
    WithSlot(system_, index_, generation_,
             [&](AudioMixerState& state, auto& slot) { value = state.EffectiveGain(slot); });
    return value;
}

bool AudioChannel::IsEffectivelyPaused() const
{
    bool value = false;
    WithSlot(system_, index_, generation_,
             [&](AudioMixerState& state, auto& slot) { value = state.EffectivelyPaused(slot); });
    return value;
}
} // namespace platform
