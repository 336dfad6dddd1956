#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gui/GUI_OptionValues.h"
#include "platform/AudioChannelGroup.h"
#include "platform/AudioSound.h"
#include "platform/AudioTypes.h"

namespace platform
{
class AudioSystem;
}

// One channel group of the sound manager with the sounds it has loaded, by file name.
class GUI_SoundBank
{
public:
    struct CachedSound
    {
        std::unique_ptr<platform::AudioSound> sound;
        std::string name; // the file name without its folder
    };

    explicit GUI_SoundBank(GUI_OptionValues& options) : options_(&options) {}
    virtual ~GUI_SoundBank() = default;
    GUI_SoundBank(const GUI_SoundBank&) = delete;
    GUI_SoundBank& operator=(const GUI_SoundBank&) = delete;

    platform::AudioResult CreateChannelGroup(platform::AudioSystem& system);
    // The sound cached under the file's name without its folder, or nullptr.
    platform::AudioSound* FindCachedSound(const std::string& file) const;
    platform::AudioSound& AddToCache(std::unique_ptr<platform::AudioSound> sound,
                                     const std::string& file);
    // With option PITCHSHIFT on, every channel of the group plays at speed x 44100.
    void SetSpeed(float speed);
    // Stops every channel of the bank.
    void Stop();

    float Frequency() const { return frequency_; }
    platform::AudioChannelGroup& ChannelGroup() { return *channelGroup_; }
    const std::vector<CachedSound>& Cache() const { return cache_; }

    // The text after the last "/" or "\".
    static std::string NameWithoutFolder(const std::string& file);

private:
    std::vector<CachedSound> cache_;
    float frequency_ = platform::kReferenceFrequency;
    std::unique_ptr<platform::AudioChannelGroup> channelGroup_;
    GUI_OptionValues* options_;
};
