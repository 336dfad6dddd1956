/*
 * Resolves online file paths: a fixed folder is joined with the relative name directly, while
 * without one each call asks the game's data folders again.
 */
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
    return fixedFolder_.empty() ? FileIn(GDataFolder::ROOT, relative)
                                : fixedFolder_ + "/" + relative;
}

std::string OnlineUserFolder::FileToWrite(const std::string& relative) const
{
    // The leading :: picks the free function; the bare name would find this method instead.
    return fixedFolder_.empty() ? ::FileToWrite(GDataFolder::ROOT, relative)
                                : fixedFolder_ + "/" + relative;
}
