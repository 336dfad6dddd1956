#pragma once
#include <string>

// Plain types shared by the sound half of the platform layer.
namespace platform
{
// Results of the sound calls. The numbers are stable: they appear in the game's error texts.
enum class AudioResult : int
{
    Ok = 0,
    InvalidHandle = 1,
    FileNotFound = 2,
    FileBad = 3,
    UnsupportedFormat = 4,
    NoDevice = 5,
    DeviceFailed = 6,
    InvalidParameter = 7,
    OutOfMemory = 8,
};

// A short English description of a result; nullptr for a number that is no result.
const char* AudioResultText(int code);

struct AudioVector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

enum class AudioOutput
{
    Device,   // the system's sound device (silent when there is none)
    Loopback, // mixes only when asked, into a caller's buffer (exact, for tests)
    Silent,   // no device at all
};

struct AudioSettings
{
    AudioOutput output = AudioOutput::Device;
    std::string deviceName; // empty: the default device
    int channelCount = 512;
    int loopbackRate = 44100;
};

// How a sound is made: positional (3D) or not, looping or not, decoded whole or streamed.
struct SoundMode
{
    bool positional = false;
    bool loop = false;
    bool stream = false;
    bool hardware = false; // kept for the callers; the mixer treats both alike
};

// Channel priorities: 0 matters most, 256 least; a new channel starts at 128.
inline constexpr int kDefaultChannelPriority = 128;
// The reference rate of "frequency" values: a channel at 44100 plays at its sample's own pitch.
inline constexpr float kReferenceFrequency = 44100.0f;
} // namespace platform
