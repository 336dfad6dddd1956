#pragma once
#include <future>
#include <map>
#include <optional>
#include <string>

#include "platform/ImageFile.h"

// Decodes pictures on worker threads while the main thread is busy elsewhere (at start-up,
// while the window and the drawing device are created), so that the first frames find them
// decoded. Pictures are keyed by their resolved file path; each one is handed out once, and
// one nobody asks for is dropped. Only decoding runs on the workers: the device objects are
// still made on the main thread.
class GImagePrefetch
{
public:
    struct Decoded
    {
        std::optional<platform::DecodedImage> image;
        std::string error;
    };

    GImagePrefetch() = default;
    ~GImagePrefetch();
    GImagePrefetch(const GImagePrefetch&) = delete;
    GImagePrefetch& operator=(const GImagePrefetch&) = delete;

    // Starts decoding the file at path unless it is already under way.
    void Start(const std::string& path);
    // The decoded picture of path when it was started here (waiting for the worker when it
    // has not finished yet); nothing when it was not.
    std::optional<Decoded> Take(const std::string& path);
    bool Pending(const std::string& path) const { return pending_.contains(path); }
    // Waits for every worker and drops what they decoded.
    void Clear();

private:
    std::map<std::string, std::future<Decoded>> pending_;
};
