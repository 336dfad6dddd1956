#include "campaign/SIM_CampaignDesignNames.h"

#include <filesystem>
#include <sstream>

#include "campaign/SIM_CampaignFile.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignSaveSet.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "platform/FileSystem.h"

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

// The design names of one campaign's fleet files.
std::set<std::string> FleetDesignNames(const std::filesystem::path& campaign)
{
    namespace fs = std::filesystem;
    std::set<std::string> names;
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(campaign / "fleets", error)))
        return names;
    fs::directory_iterator fleets(campaign / "fleets", error);
    if (error)
        return names;
    for (const fs::directory_entry& file : fleets)
    {
        // A save cut short after its journal was placed keeps its new fleets under their
        // temporary names until the next load completes it: their ships count already.
        const std::string fileName = file.path().filename().string();
        const bool fleetFile =
            file.path().extension() == ".txt" ||
            fileName.ends_with(std::string(".txt") + SIM_CampaignSaveSet::kTemporarySuffix);
        std::string bytes;
        if (!fleetFile ||
            platform::ReadPlainFile(file.path().string(),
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
    return names;
}

// Each design name of the saved campaigns with the first campaign, in name order, using it.
std::map<std::string, std::string> SavedDesignUsers(const std::string& campaignsFolder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> users;
    std::set<fs::path> campaigns;
    std::error_code error;
    fs::directory_iterator folders(campaignsFolder, error);
    if (error)
        return users;
    // A folder that changes while it is read ends the walk with what was found so far.
    try
    {
        for (const fs::directory_entry& campaign : folders)
        {
            const std::string folderName = campaign.path().filename().string();
            // Links are never followed out of the user's folder (the load refuses them too).
            if (!folderName.empty() && folderName.front() != '.' &&
                fs::is_directory(campaign.symlink_status(error)))
                campaigns.insert(campaign.path());
        }
        for (const fs::path& campaign : campaigns)
        {
            for (const std::string& design : FleetDesignNames(campaign))
                users.emplace(design, campaign.filename().string());
        }
    }
    catch (const fs::filesystem_error&)
    {
    }
    return users;
}
} // namespace

std::set<std::string> CollectCampaignDesignNames(const std::string& campaignsFolder)
{
    std::set<std::string> names;
    for (const auto& [design, campaign] : SavedDesignUsers(campaignsFolder))
        names.insert(design);
    return names;
}

std::map<std::string, std::string> CollectCampaignDesignUsers(const std::string& campaignsFolder,
                                                              const SIM_CampaignProgress& loaded)
{
    std::map<std::string, std::string> users = SavedDesignUsers(campaignsFolder);
    for (const auto& fleet : loaded.fleets)
    {
        for (const SIM_CampaignShip* ship : fleet->ships)
            users.emplace(ship->designName, loaded.name);
    }
    return users;
}
