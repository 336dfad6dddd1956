/*
 * Keeps a group's volume and pause flag in the group itself and has the mixer reapply them to the
 * slots concerned. Frequency and Stop act once on the slots active at that moment. With the mixer
 * gone, the calls only update the group's own fields or do nothing.
 */
#include "platform/AudioChannelGroup.h"

#include "platform/AudioMixerState.h"

namespace platform
{
AudioChannelGroup::~AudioChannelGroup()
{
    // The master is skipped because DetachGroup hands channels over to the master itself.
    if (auto state = system_.lock(); state && !master_)
    {
        state->DetachGroup(*this);
    }
}

AudioResult AudioChannelGroup::SetVolume(float volume)
{
    volume_ = volume;
    if (auto state = system_.lock())
    {
        state->ApplyGroupChange(*this);
    }
    return AudioResult::Ok;
}

AudioResult AudioChannelGroup::SetPaused(bool paused)
{
    paused_ = paused;
    if (auto state = system_.lock())
    {
        state->ApplyGroupChange(*this);
    }
    return AudioResult::Ok;
}

AudioResult AudioChannelGroup::OverrideFrequency(float frequency)
{
    if (!(frequency >= 0.0f))
    {
        return AudioResult::InvalidParameter;
    }
    if (auto state = system_.lock())
    {
        state->Bind();
        for (auto& slot : state->slots)
        {
            // The master reaches the channels of every group, not just its own.
            if (slot.active && (slot.group == this || master_))
            {
                slot.frequency = frequency;
                state->ApplyPitch(slot);
            }
        }
    }
    return AudioResult::Ok;
}

AudioResult AudioChannelGroup::Stop()
{
    if (auto state = system_.lock())
    {
        state->Bind();
        for (auto& slot : state->slots)
        {
            if (slot.active && (slot.group == this || master_))
            {
                state->Release(slot);
            }
        }
    }
    return AudioResult::Ok;
}

int AudioChannelGroup::CountChannels() const
{
    int count = 0;
    if (auto state = system_.lock())
    {
        state->Bind();
        for (auto& slot : state->slots)
        {
            // Unlike Stop, the master counts only channels directly in it. Ended sounds not yet
            // released are left out.
            if (slot.active && slot.group == this && !state->HasEnded(slot))
            {
                ++count;
            }
        }
    }
    return count;
}
} // namespace platform
