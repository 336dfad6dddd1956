// The image decoders behind texture loading (JPEG, PNG, BMP through the image library; DDS
// has a target of its own), on bytes from content packs and downloads.
#include "platform/ImageFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 4 && data[0] == 'D' && data[1] == 'D' && data[2] == 'S' && data[3] == ' ')
    {
        return 0; // the DDS reader's own target covers these
    }
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    auto image = platform::DecodeImageBytes(bytes, error);
    if (image)
    {
        if (image->width <= 0 || image->height <= 0 || image->width > 8192 || image->height > 8192)
        {
            std::abort();
        }
    }
    return 0;
}
