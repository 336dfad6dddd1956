/*
 * Detaches a dying sound from the mixer state and checks a distance range before storing it.
 */
#include "platform/AudioSound.h"

#include "platform/AudioMixerState.h"

namespace platform
{
AudioSound::~AudioSound()
{
    if (system_)
    {
        system_->ForgetSound(*this);
    }
}

AudioResult AudioSound::Set3DMinMaxDistance(float minimum, float maximum)
{
    // Written as negated tests so that NaN, which fails every comparison, is turned away too.
    if (!(minimum >= 0.0f) || !(maximum >= minimum))
    {
        return AudioResult::InvalidParameter;
    }
    minDistance_ = minimum;
    maxDistance_ = maximum;
    return AudioResult::Ok;
}
} // namespace platform
