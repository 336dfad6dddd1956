/*
 * Answers the campaign's opponent calls from a folder on disk, where index.txt lists the fleets
 * and each fleet's own file is named after its challenge id. Both calls write what they found to
 * the path they are given and report failure as false. Reported outcomes are only counted.
 */
#include "campaign/SIM_CampaignLocalOpponents.h"

#include "engine/GBufferedFile.h"
#include "engine/GTokenizer.h"
#include "engine/OnlineId.h"
#include "platform/DurableFiles.h"

#include <filesystem>
#include <utility>

SIM_CampaignLocalOpponents::SIM_CampaignLocalOpponents(std::string folder)
    : folder_(std::move(folder))
{
}

bool SIM_CampaignLocalOpponents::GetCampaignOpponentList(const std::string&, int minimumCost,
                                                         int maximumCost,
                                                         const std::string& listPath)
{
    GBufferedFile index;
    if (!index.Load(folder_ + "/index.txt"))
    {
        return false;
    }
    std::string text;
    std::string line;
    while (index.ReadLine(line, 2047))
    {
        if (line.rfind("##", 0) != 0)
        {
            continue;
        }
        // The last field is the fleet's cost, which the server filters on and does not send.
        const std::size_t comma = line.rfind(',');
        // For example, "##7,Wing,350" costs 350 and is listed as "##7,Wing" when the range takes
        // in 350. Both bounds are inclusive.
        const int cost = std::atoi(line.c_str() + comma + 1);
        if (cost >= minimumCost && cost <= maximumCost)
        {
            text += line.substr(0, comma) + "\n";
        }
    }
    // These skip the cost filter and follow the indexed fleets.
    for (const std::string& extra : extraLines)
    {
        text += extra + "\n";
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(listPath).parent_path(), error);
    return platform::WriteFileUnflushed(listPath, text);
}

bool SIM_CampaignLocalOpponents::DownloadChallengeFile(const std::string& challengeId,
                                                       const std::string& path)
{
    std::string bytes;
    // The id becomes part of a file name, so it must pass IsOnlineId before the path is built and
    // read.
    if (!IsOnlineId(challengeId) ||
        !platform::ReadWholeFile(folder_ + "/" + challengeId + ".txt", bytes))
    {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return platform::WriteFileUnflushed(path, bytes);
}

void SIM_CampaignLocalOpponents::AddCampaignChallengeOutcome(const std::string&, const std::string&)
{
    ++outcomesReported;
}
