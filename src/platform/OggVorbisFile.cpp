/*
 * Decodes Ogg Vorbis through vorbisfile into 16-bit samples. Open builds its decoder locally and
 * stores it only once the stream proves to have one or two channels and a positive rate, so a
 * failed Open leaves no stream behind. Read, Rewind and ReadAll share that decoder's position, and
 * ReadAll goes on from wherever it stands.
 */
#include "platform/OggVorbisFile.h"

#include "platform/FileSystem.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace platform
{
namespace
{
size_t ReadCallback(void* out, size_t size, size_t count, void* source)
{
    return std::fread(out, size, count, static_cast<std::FILE*>(source));
}
int SeekCallback(void* source, ogg_int64_t offset, int whence)
{
    return std::fseek(static_cast<std::FILE*>(source), static_cast<long>(offset), whence);
}
int CloseCallback(void* source)
{
    return std::fclose(static_cast<std::FILE*>(source));
}
long TellCallback(void* source)
{
    return std::ftell(static_cast<std::FILE*>(source));
}
constexpr ov_callbacks kFileCallbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
} // namespace

struct OggVorbisFile::Decoder
{
    OggVorbis_File file{};
    bool open = false;
    // ov_clear also closes the file, through CloseCallback. The flag keeps it from running on a
    // struct whose open failed, where Open closes the handle itself.
    ~Decoder()
    {
        if (open)
        {
            ov_clear(&file);
        }
    }
};

OggVorbisFile::OggVorbisFile() = default;
OggVorbisFile::~OggVorbisFile() = default;

AudioResult OggVorbisFile::Open(const std::string& path)
{
    decoder_.reset();
    channels_ = 0;
    rate_ = 0;
    std::FILE* handle = std::fopen(ResolvePath(path).c_str(), "rb");
    if (handle == nullptr)
    {
        return AudioResult::FileNotFound;
    }
    auto decoder = std::make_unique<Decoder>();
    // On success the decoder owns the handle and closes it in ov_clear.
    if (ov_open_callbacks(handle, &decoder->file, nullptr, 0, kFileCallbacks) != 0)
    {
        std::fclose(handle);
        return AudioResult::FileBad;
    }
    // From here on the early returns close the file through the decoder's destructor.
    decoder->open = true;
    vorbis_info* info = ov_info(&decoder->file, -1);
    if (info == nullptr || info->rate <= 0)
    {
        return AudioResult::FileBad;
    }
    if (info->channels < 1 || info->channels > 2)
    {
        return AudioResult::UnsupportedFormat;
    }
    channels_ = info->channels;
    rate_ = static_cast<int>(info->rate);
    decoder_ = std::move(decoder);
    return AudioResult::Ok;
}

long OggVorbisFile::Read(int16_t* out, long maxFrames)
{
    if (!decoder_ || maxFrames <= 0)
    {
        // Without an open stream the answer is an error; asking for no frames is not.
        return decoder_ ? 0 : -1;
    }
    const long frameBytes = 2L * channels_;
    // Counted in bytes, as ov_read does: 4096 stereo frames are 4096 * 4 = 16384.
    long wanted = maxFrames * frameBytes;
    long got = 0;
    char* bytes = reinterpret_cast<char*>(out);
    while (got < wanted)
    {
        int section = 0;
        // One call may give less than asked, hence the loop. The arguments 0, 2, 1 ask for
        // little-endian, two-byte, signed samples.
        long n = ov_read(&decoder_->file, bytes + got, static_cast<int>(wanted - got), 0, 2, 1,
                         &section);
        if (n == OV_HOLE)
        {
            continue; // a gap in the stream: go on with the data after it
        }
        if (n < 0)
        {
            return -1;
        }
        if (n == 0)
        {
            break;
        }
        got += n;
    }
    return got / frameBytes;
}

bool OggVorbisFile::Rewind()
{
    return decoder_ && ov_raw_seek(&decoder_->file, 0) == 0;
}

AudioResult OggVorbisFile::ReadAll(std::vector<int16_t>& pcm, long maxFrames)
{
    pcm.clear();
    if (!decoder_)
    {
        return AudioResult::FileBad;
    }
    constexpr long kChunkFrames = 4096;
    long frames = 0;
    for (;;)
    {
        // Makes room for one more chunk behind the frames already held. The resize may move the
        // buffer, so the write pointer is taken afresh each round.
        pcm.resize(static_cast<size_t>((frames + kChunkFrames) * channels_));
        long n = Read(pcm.data() + frames * channels_, kChunkFrames);
        if (n < 0)
        {
            pcm.clear();
            return AudioResult::FileBad;
        }
        frames += n;
        // Exactly maxFrames is still accepted: with a limit of 4096, a stream of 4096 frames
        // passes here and ends on the next, empty read.
        if (frames > maxFrames)
        {
            pcm.clear();
            return AudioResult::FileBad;
        }
        if (n == 0)
        {
            break;
        }
    }
    pcm.resize(static_cast<size_t>(frames * channels_));
    return AudioResult::Ok;
}

void OggVorbisFile::DownmixToMono(std::vector<int16_t>& pcm, long frames)
{
    for (long i = 0; i < frames; ++i)
    {
        // The sum is an int, so 32767 + 32767 cannot overflow. Frame i is written at i and read
        // from 2i and 2i + 1, so no unread sample is overwritten. The buffer must hold at least 2
        // * frames samples.
        int sum = pcm[static_cast<size_t>(2 * i)] + pcm[static_cast<size_t>(2 * i + 1)];
        pcm[static_cast<size_t>(i)] = static_cast<int16_t>(sum / 2);
    }
    pcm.resize(static_cast<size_t>(frames));
}
} // namespace platform
