/*
 * Keeps a file stamp and at most one texture per path: Made records the stamp, Park fills the
 * entry, and TakeTexture empties it again but leaves the stamp for the next Park.
 */
#include "engine/GKeptPictures.h"

void GKeptPictures::SetFolder(const std::string& folder)
{
    // The added slash keeps folder "data" from also matching "database/x.png".
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    if (prefix == prefix_)
        return;
    prefix_ = prefix;
    kept_.clear();
}

bool GKeptPictures::StampOf(const std::string& path, Stamp& stamp)
{
    std::error_code error;
    stamp.size = std::filesystem::file_size(path, error);
    if (error)
        return false;
    stamp.time = std::filesystem::last_write_time(path, error);
    return !error;
}

void GKeptPictures::Made(const std::string& path)
{
    Stamp stamp;
    if (!prefix_.empty() && path.starts_with(prefix_) && StampOf(path, stamp))
        kept_[path] = {stamp, nullptr};
}

void GKeptPictures::Park(const std::string& path, std::unique_ptr<GTexture9> texture)
{
    const auto found = kept_.find(path);
    // A path that was not noted has no entry, so its texture is destroyed with the parameter.
    if (found != kept_.end())
        found->second.texture = std::move(texture);
}

std::unique_ptr<GTexture9> GKeptPictures::TakeTexture(const std::string& path)
{
    const auto found = kept_.find(path);
    if (found == kept_.end())
        return nullptr;
    Stamp stamp;
    if (!StampOf(path, stamp) || !(stamp == found->second.stamp))
    {
        // Erasing also destroys the outdated texture; Made must note the path again before Park
        // keeps another.
        kept_.erase(found);
        return nullptr;
    }
    return std::move(found->second.texture);
}

void GKeptPictures::DropTextures()
{
    for (auto& [path, kept] : kept_)
        kept.texture.reset();
}
