/*
 * Owns the OpenAL device, the context and a fixed set of slots, each with one source, and plays
 * sounds through them. Open must run before sounds are played; CreateSound then decodes a file
 * into a buffer or notes it as a stream, and Play claims a slot, fills it and hands back a handle.
 * Handles come back through Find, which checks the slot's generation. Streams are kept going by
 * ServiceStream, which refills played buffers through FillStreamBuffer. Slots point to sounds and
 * groups without owning them, so ForgetSound and DetachGroup must clear those pointers before
 * either goes away.
 */
#include "platform/AudioMixerState.h"

#include <algorithm>

namespace platform
{
namespace
{
// OpenAL refuses a pitch of 0; a stopped clock plays as slowly as the mixer allows.
constexpr float kMinimumPitch = 1.0e-4f;

ALenum FormatFor(int channels)
{
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}
} // namespace

AudioMixerState::~AudioMixerState()
{
    // Without a context there are no sources to free, but a failed Open may have left the device
    // open.
    if (context == nullptr)
    {
        if (device != nullptr)
        {
            alcCloseDevice(device);
        }
        return;
    }
    Bind();
    for (Slot& slot : slots)
    {
        alSourceStop(slot.source);
        // OpenAL refuses to delete a buffer that a source still holds, so the source lets go
        // before the stream buffers are deleted.
        alSourcei(slot.source, AL_BUFFER, 0);
        alDeleteSources(1, &slot.source);
        if (slot.streamBuffers[0] != 0)
        {
            alDeleteBuffers(kStreamBuffers, slot.streamBuffers.data());
        }
    }
    slots.clear();
    // The context must not be current when it is destroyed, and the device can close only after
    // its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void AudioMixerState::Open(const AudioSettings& settings)
{
    // Made before any early return, so the master group exists even without sound. MakeGroup uses
    // weak_from_this, so a shared_ptr must already own this object when Open runs.
    master = MakeGroup(true);
    if (settings.output == AudioOutput::Silent)
    {
        initResult = AudioResult::NoDevice;
        silentReason = "sound output switched off";
        return;
    }
    const int wanted = std::max(1, settings.channelCount);
    std::vector<ALCint> attributes;
    if (settings.output == AudioOutput::Loopback)
    {
        loopback = true;
        device = alcLoopbackOpenDeviceSOFT(nullptr);
        rate = settings.loopbackRate;
        if (device != nullptr &&
            !alcIsRenderFormatSupportedSOFT(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
        {
            alcCloseDevice(device);
            // Falls through to the common "no device" answer below.
            device = nullptr;
        }
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,           ALC_FREQUENCY,   rate};
    }
    else
    {
        device = alcOpenDevice(settings.deviceName.empty() ? nullptr : settings.deviceName.c_str());
    }
    if (device == nullptr)
    {
        initResult = AudioResult::NoDevice;
        silentReason = "no sound device could be opened";
        return;
    }
    // The final 0 ends the list of key and value pairs, so nothing may be added after it.
    attributes.insert(attributes.end(), {ALC_MONO_SOURCES, wanted, ALC_STEREO_SOURCES, 16, 0});
    context = alcCreateContext(device, attributes.data());
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE)
    {
        if (context != nullptr)
        {
            alcDestroyContext(context);
            context = nullptr;
        }
        // The device stays open here; the destructor closes it.
        initResult = AudioResult::DeviceFailed;
        silentReason = "the sound device could not start mixing";
        return;
    }
    if (!loopback)
    {
        ALCint frequency = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
        // A real device chooses its own mixing rate, while loopback keeps the rate it was asked
        // for.
        rate = frequency;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // As many channels as the device gives, up to the number asked for.
    slots.reserve(static_cast<size_t>(wanted));
    for (int i = 0; i < wanted; ++i)
    {
        // Clears any older error, so the check below judges only this alGenSources.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
        {
            break;
        }
        Slot slot;
        slot.source = source;
        slots.push_back(std::move(slot));
    }
    if (slots.empty())
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
        initResult = AudioResult::DeviceFailed;
        silentReason = "the sound device gave no voices";
    }
}

void AudioMixerState::Bind() const
{
    // OpenAL calls act on whichever context is current, and another mixer may have made its own
    // current since.
    if (context != nullptr && alcGetCurrentContext() != context)
    {
        alcMakeContextCurrent(context);
    }
}

AudioMixerState::Slot* AudioMixerState::Find(int index, uint32_t generation)
{
    if (index < 0 || static_cast<size_t>(index) >= slots.size())
    {
        return nullptr;
    }
    Slot& slot = slots[static_cast<size_t>(index)];
    // A slot number alone is not enough: if slot 3 moves from generation 7 to 8 for a new sound, a
    // handle holding 7 must fail.
    if (!slot.active || slot.generation != generation)
    {
        return nullptr;
    }
    Bind();
    // A sound can end between two updates; releasing it here makes its handles stale at the first
    // call.
    if (HasEnded(slot))
    {
        Release(slot);
        return nullptr;
    }
    return &slot;
}

AudioChannel AudioMixerState::MakeHandle(int index)
{
    return AudioChannel(weak_from_this(), index, slots[static_cast<size_t>(index)].generation);
}

std::unique_ptr<AudioChannelGroup> AudioMixerState::MakeGroup(bool isMaster)
{
    // The constructor is private to the group and its friend, so make_unique could not call it.
    // The weak reference keeps a group from holding the mixer alive.
    return std::unique_ptr<AudioChannelGroup>(new AudioChannelGroup(weak_from_this(), isMaster));
}

std::unique_ptr<AudioSound> AudioMixerState::MakeSound()
{
    return std::unique_ptr<AudioSound>(new AudioSound(shared_from_this()));
}

float AudioMixerState::EffectiveGain(const Slot& slot) const
{
    if (slot.muted)
    {
        return 0.0f;
    }
    float gain = slot.volume * slot.group->GetVolume();
    // A channel directly in the master already has the master volume in its gain and must not get
    // it twice. In another group, 0.8 x 0.5 x a master of 0.5 gives 0.2.
    if (slot.group != master.get())
    {
        gain *= master->GetVolume();
    }
    return std::max(0.0f, gain);
}

bool AudioMixerState::EffectivelyPaused(const Slot& slot) const
{
    return slot.paused || slot.group->GetPaused() || master->GetPaused();
}

void AudioMixerState::ApplyGain(Slot& slot)
{
    alSourcef(slot.source, AL_GAIN, EffectiveGain(slot));
}

void AudioMixerState::ApplyPitch(Slot& slot)
{
    // A frequency of 22050 gives pitch 0.5, one octave down.
    alSourcef(slot.source, AL_PITCH, std::max(kMinimumPitch, slot.frequency / kReferenceFrequency));
}

void AudioMixerState::ApplyPlayState(Slot& slot)
{
    ALint state = AL_INITIAL;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    if (EffectivelyPaused(slot))
    {
        if (state == AL_PLAYING)
        {
            alSourcePause(slot.source);
        }
        return;
    }
    // A source that has started and since stopped is left alone; otherwise any group change would
    // replay sounds that had just finished.
    if (!slot.started || state == AL_PAUSED)
    {
        alSourcePlay(slot.source);
        slot.started = true;
    }
}

void AudioMixerState::ApplyLooping(Slot& slot)
{
    // A stream loops by rewinding its file; a sample lets the mixer repeat its buffer.
    bool loops = slot.sound->Mode().loop && slot.loopCount != 0;
    // AL_LOOPING on a stream would repeat the queued buffers instead of the file, and none would
    // come back as processed for refilling.
    alSourcei(slot.source, AL_LOOPING, (loops && !slot.stream) ? AL_TRUE : AL_FALSE);
}

void AudioMixerState::ApplyPosition(Slot& slot)
{
    const AudioSound& sound = *slot.sound;
    if (!sound.Mode().positional)
    {
        // Placed on the listener with no rolloff, the sound is equally loud wherever the listener
        // goes.
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(slot.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(slot.source, AL_ROLLOFF_FACTOR, 0.0f);
        return;
    }
    alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(slot.source, AL_REFERENCE_DISTANCE, sound.MinDistance());
    alSourcef(slot.source, AL_MAX_DISTANCE, sound.MaxDistance());
    alSourcef(slot.source, AL_ROLLOFF_FACTOR, rolloffScale);
    // The game's frame is left-handed; the mixer's is right-handed.
    alSource3f(slot.source, AL_POSITION, slot.position.x, slot.position.y, -slot.position.z);
}

void AudioMixerState::ApplyGroupChange(const AudioChannelGroup& group)
{
    Bind();
    for (Slot& slot : slots)
    {
        // A change to the master reaches all active slots, since its volume and pause count in
        // each of them.
        if (slot.active && (slot.group == &group || group.IsMaster()))
        {
            ApplyGain(slot);
            ApplyPlayState(slot);
        }
    }
}

void AudioMixerState::Release(Slot& slot)
{
    // A playing source refuses a change of buffer, so the stop comes first.
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0); // also empties a stream's queue
    // The generation stays as it is: handles already fail on an inactive slot, and Play raises it
    // before the slot is used again.
    slot.active = false;
    slot.started = false;
    slot.sound = nullptr;
    slot.group = nullptr;
    slot.stream.reset();
    // FillStreamBuffer reads nothing while this is set, so it must be clear before the slot's next
    // stream. The OpenAL stream buffers are kept for that stream.
    slot.streamEnded = false;
}

bool AudioMixerState::HasEnded(Slot& slot)
{
    // A reused source is still in the stopped state from its former sound, so a new sound begun
    // paused would look ended without this check.
    if (!slot.started)
    {
        return false;
    }
    ALint state = AL_INITIAL;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED)
    {
        return false;
    }
    // A stream that ran dry before its end is restarted by the update, not ended.
    return !slot.stream || slot.streamEnded;
}

void AudioMixerState::FillStreamBuffer(Slot& slot, ALuint buffer)
{
    OggVorbisFile& file = *slot.stream;
    const int channels = file.Channels();
    scratch.resize(static_cast<size_t>(kStreamBufferFrames * channels));
    long frames = 0;
    bool justRewound = false;
    // A file shorter than the buffer is read several times over, so a loop has no gap inside a
    // buffer.
    while (frames < kStreamBufferFrames && !slot.streamEnded)
    {
        long n = file.Read(scratch.data() + frames * channels, kStreamBufferFrames - frames);
        if (n > 0)
        {
            frames += n;
            justRewound = false;
            continue;
        }
        // The end of the file: loop again or finish. An empty file, or a broken tail right
        // after a rewind, ends the stream instead of looping on nothing.
        const bool loops = slot.sound->Mode().loop && slot.loopCount != 0;
        // A loop count of 2 plays the file three times: the rewinds take it to 1 and then 0, and
        // the next end finishes the stream. A count of -1 is never lowered. A negative read ends
        // the stream even when it loops.
        if (n == 0 && loops && !justRewound && file.Rewind())
        {
            if (slot.loopCount > 0)
            {
                --slot.loopCount;
            }
            justRewound = true;
            continue;
        }
        slot.streamEnded = true;
    }
    // Nothing was read, so the buffer stays out of the queue.
    if (frames == 0)
    {
        return;
    }
    std::vector<int16_t> mono;
    const int16_t* data = scratch.data();
    int outChannels = channels;
    if (slot.streamDownmix && channels == 2)
    {
        // Mixed down in a copy holding only the frames read: 1000 stereo frames are 2000 samples
        // going in and 1000 coming out.
        mono.assign(scratch.begin(), scratch.begin() + frames * 2);
        OggVorbisFile::DownmixToMono(mono, frames);
        data = mono.data();
        outChannels = 1;
    }
    alBufferData(buffer, FormatFor(outChannels), data,
                 static_cast<ALsizei>(frames * outChannels * 2), file.Rate());
    alSourceQueueBuffers(slot.source, 1, &buffer);
}

void AudioMixerState::ServiceStream(Slot& slot)
{
    ALint processed = 0;
    alGetSourcei(slot.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(slot.source, 1, &buffer);
        // Once the file has ended, played buffers are not queued again. The queue then drains, the
        // source stops and HasEnded reports the end.
        if (!slot.streamEnded)
        {
            FillStreamBuffer(slot, buffer);
        }
    }
    ALint state = AL_INITIAL;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    ALint queued = 0;
    alGetSourcei(slot.source, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED && queued > 0 && !EffectivelyPaused(slot))
    {
        alSourcePlay(slot.source); // ran dry during a long frame
    }
}

int AudioMixerState::PickSlot()
{
    // The update frees ended channels every frame, so a free one is usually at hand.
    for (size_t i = 0; i < slots.size(); ++i)
    {
        if (!slots[i].active)
        {
            return static_cast<int>(i);
        }
    }
    int victim = -1;
    for (size_t i = 0; i < slots.size(); ++i)
    {
        Slot& slot = slots[i];
        // An ended sound found on the way is taken at once, whatever victim was chosen so far.
        if (HasEnded(slot))
        {
            Release(slot);
            return static_cast<int>(i);
        }
        // Otherwise the least important channel gives way, the oldest first.
        const Slot* worst = victim < 0 ? nullptr : &slots[static_cast<size_t>(victim)];
        // A higher number is less important: 200 gives way before 128. Between equals, the lower
        // startOrder was played earlier and goes first.
        if (worst == nullptr || slot.priority > worst->priority ||
            (slot.priority == worst->priority && slot.startOrder < worst->startOrder))
        {
            victim = static_cast<int>(i);
        }
    }
    if (victim >= 0)
    {
        // Handles to the sound cut off here go stale. The result is -1 only when there are no
        // slots at all.
        Release(slots[static_cast<size_t>(victim)]);
    }
    return victim;
}

AudioResult AudioMixerState::CreateSound(const std::string& path, const SoundMode& mode,
                                         std::unique_ptr<AudioSound>& out)
{
    out.reset();
    OggVorbisFile file;
    AudioResult result = file.Open(path);
    if (result != AudioResult::Ok)
    {
        return result;
    }
    std::unique_ptr<AudioSound> sound = MakeSound();
    sound->mode_ = mode;
    sound->path_ = path;
    sound->rate_ = file.Rate();
    sound->channels_ = file.Channels();
    // For a stream, opening the file above only proves it readable and gives its rate and
    // channels; each Play opens it again.
    if (!mode.stream)
    {
        std::vector<int16_t> pcm;
        result = file.ReadAll(pcm, kMaxSampleFrames);
        if (result != AudioResult::Ok)
        {
            return result;
        }
        long frames = static_cast<long>(pcm.size()) / file.Channels();
        // Only single-channel sounds can be placed in space.
        if (mode.positional && file.Channels() == 2)
        {
            OggVorbisFile::DownmixToMono(pcm, frames);
            sound->channels_ = 1;
        }
        sound->frames_ = frames;
        // A mixer without sound still decodes the sample, so its length and any file errors come
        // out the same.
        if (!Silent())
        {
            Bind();
            alGetError();
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            alBufferData(buffer, FormatFor(sound->channels_), pcm.data(),
                         static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), sound->rate_);
            if (alGetError() != AL_NO_ERROR)
            {
                // The sound has not taken the buffer yet, so it must be freed here.
                alDeleteBuffers(1, &buffer);
                return AudioResult::OutOfMemory;
            }
            sound->buffer_ = buffer;
        }
    }
    out = std::move(sound);
    return AudioResult::Ok;
}

AudioResult AudioMixerState::Play(AudioSound& sound, bool paused, AudioChannel& channel, bool reuse)
{
    // Reported as Ok so the game runs the same without sound; calls on the empty handle answer
    // InvalidHandle.
    if (Silent())
    {
        channel = AudioChannel();
        return AudioResult::Ok;
    }
    Bind();
    int index = -1;
    if (reuse)
    {
        // Only a channel whose sound is still current gives up its slot to the new one. A stale
        // handle is treated like a first play.
        if (Slot* old = Find(channel.index_, channel.generation_))
        {
            Release(*old);
            index = channel.index_;
        }
    }
    if (index < 0)
    {
        index = PickSlot();
    }
    Slot& slot = slots[static_cast<size_t>(index)];
    slot.active = true;
    slot.started = false;
    // Makes handles to the slot's former sound stale, including the caller's own when its channel
    // is reused.
    ++slot.generation;
    slot.sound = &sound;
    slot.group = master.get();
    slot.volume = 1.0f;
    slot.frequency = kReferenceFrequency;
    slot.loopCount = sound.Mode().loop ? -1 : 0;
    slot.paused = paused;
    slot.muted = false;
    slot.priority = kDefaultChannelPriority;
    slot.position = AudioVector{};
    slot.startOrder = ++playCounter;
    if (sound.Mode().stream)
    {
        // Each play has its own decoder, so one streamed sound can run on several channels at
        // different places in the file.
        slot.stream = std::make_unique<OggVorbisFile>();
        if (slot.stream->Open(sound.Path()) != AudioResult::Ok)
        {
            Release(slot);
            channel = AudioChannel();
            return AudioResult::FileBad;
        }
        slot.streamDownmix = sound.Mode().positional;
        if (slot.streamBuffers[0] == 0)
        {
            alGenBuffers(kStreamBuffers, slot.streamBuffers.data());
        }
        // OpenAL won't queue buffers on a source that has a single buffer attached.
        alSourcei(slot.source, AL_BUFFER, 0);
        ApplyLooping(slot);
        for (ALuint buffer : slot.streamBuffers)
        {
            // A short file may end before all the buffers are filled; the rest stay unqueued.
            if (!slot.streamEnded)
            {
                FillStreamBuffer(slot, buffer);
            }
        }
    }
    else
    {
        alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(sound.buffer_));
        ApplyLooping(slot);
    }
    alSourcef(slot.source, AL_SEC_OFFSET, 0.0f);
    ApplyPosition(slot);
    ApplyPitch(slot);
    ApplyGain(slot);
    // Comes last, so the first samples heard already have the right place, pitch and gain.
    ApplyPlayState(slot);
    channel = MakeHandle(index);
    return AudioResult::Ok;
}

void AudioMixerState::DetachGroup(AudioChannelGroup& group)
{
    Bind();
    for (Slot& slot : slots)
    {
        if (slot.active && slot.group == &group)
        {
            // The group is going away, so its pointer must not stay in a slot. Its volume and
            // pause stop counting at the same moment, which can set a paused channel playing.
            slot.group = master.get();
            ApplyGain(slot);
            ApplyPlayState(slot);
        }
    }
}

void AudioMixerState::ForgetSound(AudioSound& sound)
{
    Bind();
    for (Slot& slot : slots)
    {
        // Slots let go first: they point to the sound, and its buffer can't be deleted while a
        // source holds it.
        if (slot.active && slot.sound == &sound)
        {
            Release(slot);
        }
    }
    if (sound.buffer_ != 0 && context != nullptr)
    {
        alDeleteBuffers(1, &sound.buffer_);
        // Zeroed so that a second call does not delete the buffer again.
        sound.buffer_ = 0;
    }
}
} // namespace platform
