// The Ogg Vorbis decoder behind samples and music, whole and piece by piece.
#include "FuzzSupport.h"

#include "platform/OggVorbisFile.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = WriteFuzzInput(data, size);
    {
        // The inner scope destroys this decoder before the second one opens the same path.
        platform::OggVorbisFile whole;
        if (whole.Open(path) == platform::AudioResult::Ok)
        {
            std::vector<int16_t> pcm;
            (void)whole.ReadAll(pcm, 1 << 20);
        }
    }
    platform::OggVorbisFile pieces;
    if (pieces.Open(path) == platform::AudioResult::Ok)
    {
        // Read counts in frames and a frame holds one sample per channel, so 4096 stereo frames
        // need 8192 samples.
        std::vector<int16_t> buffer(static_cast<size_t>(4096 * pieces.Channels()));
        // At most 64 * 4096 = 262144 frames are decoded, which bounds the time one input takes.
        for (int i = 0; i < 64; ++i)
        {
            const long frames = pieces.Read(buffer.data(), 4096);
            if (frames <= 0)
            {
                break;
            }
        }
    }
    return 0;
}
