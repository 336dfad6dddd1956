#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioTypes.h"

namespace platform
{
// Reads an Ogg Vorbis file as 16-bit interleaved PCM, whole or piece by piece.
class OggVorbisFile
{
public:
    OggVorbisFile();
    ~OggVorbisFile();
    OggVorbisFile(const OggVorbisFile&) = delete;
    OggVorbisFile& operator=(const OggVorbisFile&) = delete;

    // FileNotFound when it can't be opened, FileBad when it is no Vorbis stream, and
    // UnsupportedFormat for more than two channels.
    AudioResult Open(const std::string& path);
    int Channels() const { return channels_; }
    int Rate() const { return rate_; }

    // Reads up to maxFrames frames; 0 at the end, -1 on a decoding error.
    long Read(int16_t* out, long maxFrames);
    bool Rewind();
    // Decodes the whole file (at most maxFrames frames, else FileBad).
    AudioResult ReadAll(std::vector<int16_t>& pcm, long maxFrames);

    // Averages interleaved stereo into mono, in place.
    static void DownmixToMono(std::vector<int16_t>& pcm, long frames);

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
    int channels_ = 0;
    int rate_ = 0;
};
} // namespace platform
