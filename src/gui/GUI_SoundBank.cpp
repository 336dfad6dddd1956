/*
 * Keeps loaded sounds under their bare file names and passes speed and stop orders to one channel
 * group. CreateChannelGroup has to run before ChannelGroup is used; SetSpeed and Stop pass over a
 * group that is not there yet.
 */
#include "gui/GUI_SoundBank.h"

#include "platform/AudioSystem.h"

platform::AudioResult GUI_SoundBank::CreateChannelGroup(platform::AudioSystem& system)
{
    return system.CreateChannelGroup(channelGroup_);
}

std::string GUI_SoundBank::NameWithoutFolder(const std::string& file)
{
    const std::size_t cut = file.find_last_of("/\\");
    return cut == std::string::npos ? file : file.substr(cut + 1);
}

platform::AudioSound* GUI_SoundBank::FindCachedSound(const std::string& file) const
{
    const std::string name = NameWithoutFolder(file);
    for (const CachedSound& cached : cache_)
    {
        if (cached.name == name)
        {
            return cached.sound.get();
        }
    }
    return nullptr;
}

platform::AudioSound& GUI_SoundBank::AddToCache(std::unique_ptr<platform::AudioSound> sound,
                                                const std::string& file)
{
    cache_.push_back({std::move(sound), NameWithoutFolder(file)});
    // The bank owns the sound through a pointer, so this reference holds while the vector grows.
    return *cache_.back().sound;
}

void GUI_SoundBank::SetSpeed(float speed)
{
    if (options_->GetVariable("PITCHSHIFT") == 0.0f)
    {
        return;
    }
    // Kept even without a group, as new positioned sounds start at this frequency; speed 2 gives
    // 88200.
    frequency_ = speed * platform::kReferenceFrequency;
    if (channelGroup_)
    {
        channelGroup_->OverrideFrequency(frequency_);
    }
}

void GUI_SoundBank::Stop()
{
    if (channelGroup_)
    {
        channelGroup_->Stop();
    }
}
