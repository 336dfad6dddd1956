/*
 * Turns requests by file name into channels playing on five banks, each with its own cache and
 * channel group. A request finds or loads its sound in the bank, starts it paused, sets it up and
 * lets it go; battle sounds first pass an off-screen test and a throttle fed by the recent slots.
 * Music has a stream and a channel of its own outside the banks. The constructor opens the device
 * and makes the groups, Init then sets the volumes and starts the title music, and Update has to
 * be called regularly to move the listener and age the recent slots.
 */
#include "gui/GUI_SoundManager.h"

#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "engine/NumberConversion.h"
#include "gui/GUI_EngineDrones.h"

#include <algorithm>
#include <future>
#include <optional>
#include <system_error>

namespace
{
// No battle screen: the listener at the origin at zoom 1, nothing off screen, no battle time.
class NullSoundHooks final : public GUI_SoundHooks
{
public:
    View BattleView() override { return {}; }
    bool IsOffScreen(float, float, float) override { return false; }
    std::optional<float> BattleFrameTime() override { return std::nullopt; }
};

GUI_SoundHooks& TheNullSoundHooks()
{
    static NullSoundHooks null;
    return null;
}

using platform::AudioResult;

// Far beyond what any mixer voices; a hand-edited prefs.ini can't ask for more.
constexpr int kMaxChannels = 4096;
constexpr float kMaxDistance = 10000.0f;
constexpr int kLoopingPriority = 10;
constexpr int kMusicPriority = 0;
constexpr std::size_t kMaxErrorText = 255;

// Stops on a failure of the sound library. A channel that has ended (or was never started
// because there is no device) is not a failure: there is simply nothing left to change.
void Check(AudioResult result, const char* message)
{
    if (result != AudioResult::Ok && result != AudioResult::InvalidHandle)
    {
        ReportFmodError(result, message);
    }
}

// The channel count is 512 when the file is missing or its number is below 1, and is cut to 4096
// when larger: 10000 gives 4096.
int ChannelsFromPrefs(const std::string& userRoot)
{
    const std::string prefs = userRoot + "/prefs.ini";
    if (!FileExists(prefs))
    {
        return GUI_SoundManager::kDefaultChannels;
    }
    GIniSection section;
    section.Load(prefs, "prefs");
    int channels = ParseDecimalInt(section.GetString("sound_channels"));
    if (channels < 1)
    {
        return GUI_SoundManager::kDefaultChannels;
    }
    return std::min(channels, kMaxChannels);
}
} // namespace

std::string GetFmodErrorString(int result)
{
    const char* text = platform::AudioResultText(result);
    return text != nullptr ? text : "Unknown error.";
}

void ReportFmodError(AudioResult result, const std::string& message)
{
    const int code = static_cast<int>(result);
    std::string text = "ERROR - FMOD[" + message + "] (" + std::to_string(code) + ") " +
                       GetFmodErrorString(code) + "\n";
    if (text.size() > kMaxErrorText)
    {
        text.resize(kMaxErrorText);
    }
    VLT_FATAL(text);
}

namespace
{
// A sound device being opened ahead of its manager.
struct OutputOpenedAhead
{
    platform::AudioSettings settings;
    std::future<std::unique_ptr<platform::AudioSystem>> system;
};

// The one slot shared by OpenOutputAhead, which fills it, and OpenOutput, which empties it. Being
// a function's static, it is made on first use.
std::optional<OutputOpenedAhead>& OutputAhead()
{
    static std::optional<OutputOpenedAhead> ahead;
    return ahead;
}

bool SameOutput(const platform::AudioSettings& a, const platform::AudioSettings& b)
{
    return a.output == b.output && a.deviceName == b.deviceName &&
           a.channelCount == b.channelCount && a.loopbackRate == b.loopbackRate;
}

// The device opened ahead when it is the one asked for, else a new one.
std::unique_ptr<platform::AudioSystem> OpenOutput(const platform::AudioSettings& settings)
{
    std::optional<OutputOpenedAhead>& ahead = OutputAhead();
    if (ahead)
    {
        // Waits for the worker when it is still opening the device; an exception thrown there
        // comes out here.
        std::unique_ptr<platform::AudioSystem> opened = ahead->system.get();
        const bool same = SameOutput(ahead->settings, settings);
        // A future gives its result once, so the slot is emptied before anyone can ask again.
        ahead.reset();
        if (same && opened)
        {
            return opened;
        }
        // Closed before the other one opens: a device may allow one user only.
        opened.reset();
    }
    return std::make_unique<platform::AudioSystem>(settings);
}
} // namespace

void GUI_SoundManager::OpenOutputAhead()
{
    std::optional<OutputOpenedAhead>& ahead = OutputAhead();
    if (ahead)
    {
        return;
    }
    platform::AudioSettings settings;
    // Must read the same file as the default constructor, or the counts could differ and the
    // device opened here would be dropped.
    settings.channelCount = ChannelsFromPrefs(DefaultUserRoot());
    try
    {
        // The settings go into the worker by copy, as this function may return before the worker
        // reads them.
        ahead = OutputOpenedAhead{
            settings, std::async(std::launch::async, [settings]
                                 { return std::make_unique<platform::AudioSystem>(settings); })};
    }
    catch (const std::system_error&)
    {
        // No thread to spare: the manager opens the device itself.
        ahead.reset();
    }
}

GUI_SoundManager::GUI_SoundManager()
    : GUI_SoundManager(platform::AudioSettings{}, DefaultUserRoot(), OptionValues().Get())
{
}

GUI_SoundManager::GUI_SoundManager(const platform::AudioSettings& output,
                                   const std::string& userRoot, GUI_OptionValues& options)
    : options_(&options), hooks_("battle sound hooks", TheNullSoundHooks())
{
    for (auto& bank : banks_)
    {
        bank = std::make_unique<GUI_SoundBank>(options);
    }
    GetDebugLog().WriteLine("Initialising Sound Engine");
    const int channelCount = ChannelsFromPrefs(userRoot);
    platform::AudioSettings settings = output;
    settings.channelCount = channelCount;
    system_ = OpenOutput(settings);
    if (system_->InitResult() == AudioResult::NoDevice)
    {
        // No sound card is no reason to stop the game: it runs without sound.
        GetDebugLog().WriteLine("No sound device, the game runs without sound: " +
                                system_->SilentReason());
    }
    else if (system_->InitResult() != AudioResult::Ok)
    {
        ReportFmodError(system_->InitResult(), "Failed to init FMOD");
    }
    GetDebugLog().WriteLine("Initialised Sound System with " + std::to_string(channelCount) +
                            " channels\n");
    Check(system_->Set3DSettings(1.0f, 1.0f, 1.0f), "Failed to set3DSettings for sound");
    musicName_.clear();
    // ChannelGroup() needs the group to exist, so all five are made before anything can play.
    for (int index : {0, 1, 3, 2, 4})
    {
        Check(Bank(index).CreateChannelGroup(*system_), "Failed to create channel group");
    }
    GetDebugLog().WriteLine("Finished Initialising Sound Engine");
    hardwareSound_ = true;
}

GUI_SoundManager::~GUI_SoundManager()
{
    // The music stream and the banks' sounds go before the mixer they play on.
    musicChannel_.Stop();
    musicStream_.reset();
    for (auto& bank : banks_)
    {
        bank.reset();
    }
}

GUI_SoundBank& GUI_SoundManager::Bank(int index)
{
    VLT_ASSERT(index >= 0 && index < kBankCount);
    // Where the assertion lets the program go on, a bad index lands on the nearest bank: -1 on 0,
    // 7 on 4.
    return *banks_.at(static_cast<size_t>(std::clamp(index, 0, kBankCount - 1)));
}

// The volumes are read before the music starts because PlayMusic sets its channel from them.
// ApplyVolumes thus runs with no music channel yet, which Check allows for. Until this has run,
// the file names are empty and PlayGuiSound plays nothing.
void GUI_SoundManager::Init()
{
    Check(system_->MasterGroup().SetVolume(0.5f), "Failed to get master channel group");
    Check(system_->Set3DSettings(1.0f, 0.01f, 1.0f), "Failed to set3DSettings for sound");
    guiSoundFiles_ = {"data/sounds/gui_button.ogg",    "data/sounds/gui_key.ogg",
                      "data/sounds/gui_mouseover.ogg", "data/sounds/gui_accepted.ogg",
                      "data/sounds/gui_beep1.ogg",     "data/sounds/gui_beep2.ogg",
                      "data/sounds/gui_beep3.ogg",     "data/sounds/gui_error.ogg"};
    ApplyVolumes();
    PlayMusic("main_title.ogg", false);
}

// Loads a file once for each bank. The mode and the minimum distance count at that first load; a
// later request under the same bare name gets the cached sound with the settings it already has.
platform::AudioSound& GUI_SoundManager::FindOrCreate(const std::string& file, GUI_SoundBank& bank,
                                                     const platform::SoundMode& mode,
                                                     float minDistance)
{
    if (platform::AudioSound* cached = bank.FindCachedSound(file))
    {
        return *cached;
    }
    std::unique_ptr<platform::AudioSound> sound;
    Check(system_->CreateSound(file, mode, sound), "Failed to create sound");
    if (mode.positional)
    {
        Check(sound->Set3DMinMaxDistance(minDistance, kMaxDistance), "Failed to create sound");
    }
    return bank.AddToCache(std::move(sound), file);
}

// Starts the sound paused so that its loop count, volume, group and any place are set before it is
// heard. A null where means a sound with no place in the world, which keeps its own frequency and
// priority.
platform::AudioChannel GUI_SoundManager::StartOnBank(platform::AudioSound& sound,
                                                     GUI_SoundBank& bank, float volume, bool loop,
                                                     const platform::AudioVector* where)
{
    platform::AudioChannel channel;
    Check(system_->PlaySound(sound, true, channel), "Failed to reuse sound");
    if (where != nullptr)
    {
        if (loop)
        {
            channel.SetPriority(kLoopingPriority);
        }
        channel.Set3DAttributes(*where, {});
        // A sound started while the battle runs fast or slow joins the others at the bank's
        // current pitch.
        channel.SetFrequency(bank.Frequency());
    }
    Check(channel.SetLoopCount(loop ? -1 : 0), "Failed to loop sound");
    channel.SetVolume(volume);
    channel.SetChannelGroup(bank.ChannelGroup());
    channel.SetPaused(false);
    return channel;
}

platform::AudioChannel GUI_SoundManager::PlaySound(const std::string& file, int bankIndex,
                                                   float volume, bool loop)
{
    GUI_SoundBank& bank = Bank(bankIndex);
    platform::AudioSound& sound = FindOrCreate(file, bank, {false, loop, false, false}, 0.0f);
    return StartOnBank(sound, bank, volume, loop, nullptr);
}

platform::AudioChannel GUI_SoundManager::Play3DSound(const std::string& file, int bankIndex,
                                                     float volume, bool loop, float minDistance,
                                                     float x, float y)
{
    GUI_SoundBank& bank = Bank(bankIndex);
    platform::AudioSound& sound =
        FindOrCreate(file, bank, {true, loop, false, hardwareSound_}, minDistance);
    const platform::AudioVector where{x, y, 0.0f};
    return StartOnBank(sound, bank, volume, loop, &where);
}

// Two tests can drop the sound, and the empty channel then tells the caller so. A loop skips the
// first, since it goes on while the view moves and may come to be heard; the throttle applies to
// loops too.
platform::AudioChannel GUI_SoundManager::PlayBattleSound(bool loop, int bank,
                                                         const std::string& file, float volume,
                                                         float minDistance, float x, float y)
{
    if (!loop && hooks_->IsOffScreen(x, y, kOffScreenMargin))
    {
        return {};
    }
    if (IsSoundThrottled(file))
    {
        return {};
    }
    // An effects volume of 0.5, a master of 0.8 and a request of 0.5 play at 0.2, while the recent
    // slot keeps the 0.5 asked for.
    platform::AudioChannel channel =
        Play3DSound(file, bank, effectsVolume_ * masterVolume_ * volume, loop, minDistance, x, y);
    RecordRecentSound(RecentSound{file, 0.0f, bank, volume, minDistance, x, y});
    return channel;
}

// Holds a file back when 10 slots name it, or whatever its name when no slot is free: three files
// played 10 times each fill all 30, and a fourth is refused until a slot ages out in Update or
// ForgetRecentSounds clears them.
bool GUI_SoundManager::IsSoundThrottled(const std::string& file) const
{
    int same = 0;
    bool freeSlot = false;
    for (const RecentSound& slot : recent_)
    {
        if (slot.file.empty())
        {
            freeSlot = true;
        }
        else if (slot.file == file)
        {
            ++same;
        }
    }
    return same >= kThrottleCount || !freeSlot;
}

// Takes the first free slot and resets its age. With none free the sound goes unrecorded;
// PlayBattleSound has made sure of one through IsSoundThrottled.
void GUI_SoundManager::RecordRecentSound(const RecentSound& sound)
{
    for (RecentSound& slot : recent_)
    {
        if (slot.file.empty())
        {
            slot = sound;
            slot.age = 0.0f;
            return;
        }
    }
}

void GUI_SoundManager::ForgetRecentSounds()
{
    for (RecentSound& slot : recent_)
    {
        slot.file.clear();
        slot.age = 0.0f;
    }
}

void GUI_SoundManager::PlayGuiSound(int index)
{
    VLT_ASSERT(index >= 0 && index < kGuiSoundCount);
    if (index < 0 || index >= kGuiSoundCount || guiSoundFiles_[static_cast<size_t>(index)].empty())
    {
        return;
    }
    PlaySound(guiSoundFiles_[static_cast<size_t>(index)], kInterfaceBank,
              interfaceVolume_ * masterVolume_, false);
}

void GUI_SoundManager::PlayScrollSound()
{
    PlaySound(scrollSoundFile_, scrollSoundBank_, interfaceVolume_ * masterVolume_, false);
}

void GUI_SoundManager::PlayMusic(const std::string& name, bool fullPath)
{
    // Asking for the music already chosen must not start it afresh. The name is compared as given,
    // before the folder is added.
    if (name == musicName_)
    {
        return;
    }
    musicName_ = name;
    const std::string file = fullPath ? name : "data/sounds/music/" + name;
    if (musicChannel_.IsPlaying())
    {
        musicChannel_.Stop();
    }
    std::unique_ptr<platform::AudioSound> stream;
    Check(system_->CreateSound(file, {false, true, true, false}, stream), "Failed to createStream");
    musicStream_ = std::move(stream); // the old stream's channel has stopped already
    Check(system_->PlaySound(*musicStream_, true, musicChannel_, true), "playsound failed");
    musicChannel_.SetLoopCount(-1);
    musicChannel_.SetPriority(kMusicPriority);
    musicChannel_.SetPaused(false);
    RefreshMusicVolume();
}

// The tune's channel goes to the caller and is not kept as the music channel, and it plays on the
// interface bank, so neither PauseAll nor a later volume refresh reaches it.
platform::AudioChannel GUI_SoundManager::PlayTune(const std::string& file)
{
    if (musicChannel_.IsValid())
    {
        const AudioResult result = musicChannel_.Stop();
        // A stale handle means the music had ended already; anything else is worth a line,
        // and the tune plays all the same.
        if (result != AudioResult::Ok && result != AudioResult::InvalidHandle)
        {
            VLT_WARNING("Failed to stop music");
        }
    }
    musicChannel_ = platform::AudioChannel();
    GetDebugLog().WriteLine("Tune: " + file);
    // Nothing plays now, so the next music asked for starts whatever its name.
    musicName_.clear();
    return PlaySound(file, kInterfaceBank,
                     interfaceVolume_ * masterVolume_ * options_->GetVariable("OPTIONS_MUSIC"),
                     false);
}

// Also lifts the mute that PauseAll sets. With no music playing, the calls find nothing to change
// and Check lets that pass.
void GUI_SoundManager::RefreshMusicVolume()
{
    Check(musicChannel_.SetMute(false), "Failed to un-mute music");
    Check(musicChannel_.SetVolume(musicVolume_ * masterVolume_), "Failed to refresh music volume");
}

// Copies the options into the members. Music and engine drones are told at once; the volumes of
// sounds played on the banks here are worked out when they start, so those already playing keep
// theirs.
void GUI_SoundManager::ApplyVolumes()
{
    interfaceVolume_ = options_->GetVariable("OPTIONS_INTERFACE_VOLUME");
    effectsVolume_ = options_->GetVariable("OPTIONS_SFX");
    musicVolume_ = options_->GetVariable("OPTIONS_MUSIC");
    masterVolume_ = options_->GetVariable("OPTIONS_MASTERVOLUME");
    RefreshMusicVolume();
    if (drones_ != nullptr)
    {
        drones_->ApplyVolumes();
    }
}

// Pauses banks 0 to 3 and leaves the interface bank running, so clicks are still heard. The music
// is muted, not paused: it runs on unheard and ResumeAll brings it back further along.
void GUI_SoundManager::PauseAll()
{
    for (int index = 0; index < kInterfaceBank; ++index)
    {
        Bank(index).ChannelGroup().SetPaused(true);
    }
    musicChannel_.SetMute(true);
}

void GUI_SoundManager::ResumeAll()
{
    for (int index = 0; index < kInterfaceBank; ++index)
    {
        Bank(index).ChannelGroup().SetPaused(false);
    }
    musicChannel_.SetMute(false);
}

// Interface sounds and music keep their pitch, as the loop ends before the interface bank.
void GUI_SoundManager::SetBattleSpeed(float speed)
{
    VLT_ASSERT(speed > 0.0f && speed < 10.0f);
    for (int index = 0; index < kInterfaceBank; ++index)
    {
        Bank(index).SetSpeed(speed);
    }
}

// Counts for positioned sounds loaded from now on; cached ones keep the mode they were made with.
void GUI_SoundManager::ReadHardwareSoundOption()
{
    hardwareSound_ = options_->GetVariable("HARDWARESOUND") != 0.0f;
}

void GUI_SoundManager::Update()
{
    const GUI_SoundHooks::View view = BattleView();
    // Battle sounds lie at height 0, and zooming in brings the listener nearer to them: zoom 1
    // puts it at 750, zoom 2 at 500.
    system_->SetListener({view.centreX, view.centreY, 1000.0f - view.zoom * 250.0f}, {},
                         {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    system_->Update();
    const std::optional<float> elapsed = hooks_->BattleFrameTime();
    if (!elapsed)
    {
        return;
    }
    for (RecentSound& slot : recent_)
    {
        if (slot.file.empty())
        {
            continue;
        }
        slot.age += *elapsed;
        if (slot.age > kRecentAge)
        {
            slot.file.clear();
            slot.age = 0.0f;
        }
    }
}

// The manager is built on the first call, which opens the device, so OpenOutputAhead helps only
// when called earlier.
GUI_SoundManager& GetSoundManager()
{
    static GUI_SoundManager manager;
    return manager;
}
