#include "online/OnlineUserFolder.h"

#include "engine/GDataSources.h"

#include <utility>

OnlineUserFolder::OnlineUserFolder(std::string fixedFolder) : fixedFolder_(std::move(fixedFolder))
{
}

std::string OnlineUserFolder::Folder() const
{
    return fixedFolder_.empty() ? DataSources()->Folder(GDataFolder::ROOT) : fixedFolder_;
}

std::string OnlineUserFolder::File(const std::string& relative) const
{
    const std::string folder = Folder();
    return folder.empty() ? std::string() : folder + "/" + relative;
}

std::string OnlineUserFolder::FileToWrite(const std::string& relative) const
{
    const std::string folder = fixedFolder_.empty()
                                   ? DataSources()->FolderToWrite(GDataFolder::ROOT, relative)
                                   : fixedFolder_;
    return folder.empty() ? std::string() : folder + "/" + relative;
}
