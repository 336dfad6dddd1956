#include "campaign/SIM_CampaignDesignNames.h"

#include "campaign/SIM_CampaignFile.h"
#include "platform/FileSystem.h"

#include <filesystem>
#include <sstream>

namespace
{
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}
} // namespace

std::set<std::string> CollectCampaignDesignNames(const std::string& campaignsFolder)
{
    namespace fs = std::filesystem;
    std::set<std::string> names;
    std::error_code error;
    fs::directory_iterator campaigns(campaignsFolder, error);
    if (error)
        return names;
    // A folder that changes while it is read ends the walk with what was found so far.
    try
    {
        for (const fs::directory_entry& campaign : campaigns)
        {
            const std::string folderName = campaign.path().filename().string();
            // Links are never followed out of the user's folder (the load refuses them too).
            if (folderName.empty() || folderName.front() == '.' ||
                !fs::is_directory(campaign.symlink_status(error)) ||
                !fs::is_directory(fs::symlink_status(campaign.path() / "fleets", error)))
                continue;
            fs::directory_iterator fleets(campaign.path() / "fleets", error);
            if (error)
                continue;
            for (const fs::directory_entry& file : fleets)
            {
                std::string bytes;
                if (file.path().extension() != ".txt" ||
                    platform::ReadPlainFile(
                        file.path().string(),
                        SIM_CampaignFile::SizeLimit(SIM_CampaignFile::Kind::Fleet),
                        bytes) != platform::PlainFileRead::Read)
                    continue;
                std::istringstream in(bytes);
                std::string line;
                while (std::getline(in, line))
                {
                    const auto equals = line.find('=');
                    if (equals == std::string::npos || Trimmed(line.substr(0, equals)) != "design")
                        continue;
                    const std::string name = Trimmed(line.substr(equals + 1));
                    if (!name.empty())
                        names.insert(name);
                }
            }
        }
    }
    catch (const fs::filesystem_error&)
    {
    }
    return names;
}
