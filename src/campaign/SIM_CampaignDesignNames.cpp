#include "campaign/SIM_CampaignDesignNames.h"

#include <filesystem>
#include <fstream>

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
            if (folderName.empty() || folderName.front() == '.' || !campaign.is_directory(error))
                continue;
            fs::directory_iterator fleets(campaign.path() / "fleets", error);
            if (error)
                continue;
            for (const fs::directory_entry& file : fleets)
            {
                if (file.path().extension() != ".txt" || !file.is_regular_file(error))
                    continue;
                std::ifstream in(file.path());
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
