/*
 * Runs each decode on its own thread and keeps the future in pending_ until Take removes it or
 * Clear waits for it. The map has no lock, so its methods must not run at the same time on
 * different threads.
 */
#include "engine/GImagePrefetch.h"

#include <system_error>
#include <utility>

GImagePrefetch::~GImagePrefetch()
{
    Clear();
}

void GImagePrefetch::Start(const std::string& path)
{
    if (pending_.contains(path))
        return;
    // The path is captured by copy because the worker may outlive the caller's string.
    auto decode = [path]
    {
        Decoded decoded;
        decoded.image = platform::DecodeImageFile(path, decoded.error);
        return decoded;
    };
    try
    {
        pending_.emplace(path, std::async(std::launch::async, std::move(decode)));
    }
    catch (const std::system_error&)
    {
        // No thread to spare: the picture is decoded when it is first asked for.
    }
}

std::optional<GImagePrefetch::Decoded> GImagePrefetch::Take(const std::string& path)
{
    auto found = pending_.find(path);
    if (found == pending_.end())
        return std::nullopt;
    std::future<Decoded> work = std::move(found->second);
    // Erased before waiting, so a second Take of this path finds nothing.
    pending_.erase(found);
    return work.get();
}

void GImagePrefetch::Clear()
{
    for (auto& [path, work] : pending_)
        if (work.valid())
            work.wait();
    pending_.clear();
}
