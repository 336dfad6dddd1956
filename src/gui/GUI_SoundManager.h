#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/GHook.h"
#include "gui/GUI_SoundBank.h"
#include "gui/GUI_SoundHooks.h"
#include "platform/AudioChannel.h"
#include "platform/AudioSystem.h"

class GUI_EngineDrones;

// The interface sounds by their index for PlayGuiSound.
inline constexpr int kGuiSoundButton = 0;
inline constexpr int kGuiSoundKey = 1;
inline constexpr int kGuiSoundMouseOver = 2;
inline constexpr int kGuiSoundAccepted = 3;
inline constexpr int kGuiSoundBeep1 = 4;
inline constexpr int kGuiSoundBeep2 = 5;
inline constexpr int kGuiSoundBeep3 = 6;
inline constexpr int kGuiSoundError = 7;

// All sound and music of the game: sounds by file name in five banks, interface sounds by
// index, battle sounds placed in the world (dropped when far off screen or too frequent),
// one looping music stream, and volumes from the options.
class GUI_SoundManager
{
public:
    static constexpr int kBankCount = 5;
    static constexpr int kRecentSlots = 30;
    static constexpr int kDefaultChannels = 512;
    // Banks, chosen by the callers.
    static constexpr int kWeaponBank = 0;
    static constexpr int kImpactBank = 1;
    static constexpr int kHeavyBank = 2; // smart bombs and collapsing shields
    static constexpr int kDroneBank = 3;
    static constexpr int kInterfaceBank = 4;
    static constexpr int kGuiSoundCount = 8;
    // A one-shot battle sound this far outside the view is not played.
    static constexpr float kOffScreenMargin = 128.0f;
    // Plays of one file allowed among the recent sounds, and how long a play stays recent.
    static constexpr int kThrottleCount = 10;
    static constexpr float kRecentAge = 250.0f;

    struct RecentSound
    {
        std::string file; // empty when the slot is free
        float age = 0.0f;
        // How a battle sound was played: its bank, the volume asked for (before the effects
        // and master volumes), the distance it is heard in full from and its world point.
        int bank = 0;
        float volume = 0.0f;
        float minDistance = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
    };

    // Opens the sound device (silent without one), reading the channel count from prefs.ini
    // in the user root.
    GUI_SoundManager();
    GUI_SoundManager(const platform::AudioSettings& output, const std::string& userRoot,
                     GUI_OptionValues& options);
    ~GUI_SoundManager();
    GUI_SoundManager(const GUI_SoundManager&) = delete;
    GUI_SoundManager& operator=(const GUI_SoundManager&) = delete;

    // Starts opening the sound device the manager made by the default constructor will ask
    // for, on a worker thread, so that start-up makes the window and the drawing device
    // meanwhile. The next manager made takes it when it asks for the same output (waiting
    // for the worker if need be); otherwise it is closed and the manager opens its own.
    // Nothing is logged on the worker: the manager logs the outcome as it always has.
    static void OpenOutputAhead();

    void Init();
    platform::AudioChannel PlaySound(const std::string& file, int bank, float volume, bool loop);
    platform::AudioChannel Play3DSound(const std::string& file, int bank, float volume, bool loop,
                                       float minDistance, float x, float y);
    // An invalid channel when the sound is dropped.
    platform::AudioChannel PlayBattleSound(bool loop, int bank, const std::string& file,
                                           float volume, float minDistance, float x, float y);
    void PlayGuiSound(int index);
    // The click of scrolling lists, at the interface volume.
    void PlayScrollSound();
    void PlayMusic(const std::string& name, bool fullPath);
    // A tune once over all else (a battle's or a campaign's end): the music stops (a
    // failure to stop it is only logged) and the file plays once on the interface bank at
    // the interface volume x the master volume x the option OPTIONS_MUSIC.
    platform::AudioChannel PlayTune(const std::string& file);
    void ApplyVolumes();
    void RefreshMusicVolume();
    void PauseAll();
    void ResumeAll();
    void SetBattleSpeed(float speed);
    void ReadHardwareSoundOption();
    void Update();
    bool IsSoundThrottled(const std::string& file) const;
    void RecordRecentSound(const RecentSound& sound);
    // Frees every recent slot: a new battle's sounds are not held back by an earlier one's.
    void ForgetRecentSounds();

    // The battle screen installs itself here.
    GHook<GUI_SoundHooks>& Hooks() { return hooks_; }
    GUI_SoundHooks::View BattleView() { return hooks_->BattleView(); }
    void SetEngineDrones(GUI_EngineDrones* drones) { drones_ = drones; }
    GUI_EngineDrones* GetEngineDrones() const { return drones_; }

    GUI_SoundBank& GetBank(int index) { return *banks_.at(static_cast<size_t>(index)); }
    float GetMasterVolume() const { return masterVolume_; }
    float GetInterfaceVolume() const { return interfaceVolume_; }
    float GetEffectsVolume() const { return effectsVolume_; }
    platform::AudioChannel& GetMusicChannel() { return musicChannel_; }
    const std::string& GetMusicName() const { return musicName_; }
    const std::array<RecentSound, kRecentSlots>& RecentSounds() const { return recent_; }
    platform::AudioSystem& GetSystem() { return *system_; }

private:
    platform::AudioSound& FindOrCreate(const std::string& file, GUI_SoundBank& bank,
                                       const platform::SoundMode& mode, float minDistance);
    platform::AudioChannel StartOnBank(platform::AudioSound& sound, GUI_SoundBank& bank,
                                       float volume, bool loop, const platform::AudioVector* where);
    GUI_SoundBank& Bank(int index);

    std::unique_ptr<platform::AudioSystem> system_;
    GUI_OptionValues* options_;
    float masterVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    float interfaceVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool hardwareSound_ = true;
    std::array<RecentSound, kRecentSlots> recent_{};
    platform::AudioChannel musicChannel_;
    std::string musicName_;
    std::unique_ptr<platform::AudioSound> musicStream_;
    std::array<std::unique_ptr<GUI_SoundBank>, kBankCount> banks_{};
    std::array<std::string, kGuiSoundCount> guiSoundFiles_{};
    std::string scrollSoundFile_ = "data/sounds/gui_button.ogg";
    int scrollSoundBank_ = kInterfaceBank;
    GHook<GUI_SoundHooks> hooks_;
    GUI_EngineDrones* drones_ = nullptr;
};

GUI_SoundManager& GetSoundManager();

// "Unknown error." for a code that is no result.
std::string GetFmodErrorString(int result);
// Ends the program with the sound library's error: "ERROR - FMOD[message] (code) text".
[[noreturn]] void ReportFmodError(platform::AudioResult result, const std::string& message);
