#include "engine/GKeptPictures.h"

void GKeptPictures::SetFolder(const std::string& folder)
{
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

GKeptPictures::Kept* GKeptPictures::Current(const std::string& path)
{
    const auto found = kept_.find(path);
    Stamp stamp;
    if (found == kept_.end())
        return nullptr;
    if (!StampOf(path, stamp) || !(stamp == found->second.stamp))
    {
        kept_.erase(found);
        return nullptr;
    }
    return &found->second;
}

std::shared_ptr<const platform::DecodedImage> GKeptPictures::Find(const std::string& path)
{
    const Kept* kept = Current(path);
    return kept ? kept->image : nullptr;
}

std::shared_ptr<const platform::DecodedImage> GKeptPictures::Keep(const std::string& path,
                                                                  platform::DecodedImage image)
{
    auto shared = std::make_shared<const platform::DecodedImage>(std::move(image));
    Stamp stamp;
    if (!prefix_.empty() && path.starts_with(prefix_) && StampOf(path, stamp))
        kept_[path] = {stamp, shared, nullptr};
    return shared;
}

void GKeptPictures::Park(const std::string& path, std::unique_ptr<GTexture9> texture)
{
    const auto found = kept_.find(path);
    if (found != kept_.end())
        found->second.texture = std::move(texture);
}

std::unique_ptr<GTexture9> GKeptPictures::TakeTexture(const std::string& path)
{
    Kept* kept = Current(path);
    return kept ? std::move(kept->texture) : nullptr;
}

void GKeptPictures::DropTextures()
{
    for (auto& [path, kept] : kept_)
        kept.texture.reset();
}
