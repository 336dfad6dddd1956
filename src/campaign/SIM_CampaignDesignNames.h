#pragma once
#include <map>
#include <set>
#include <string>

class SIM_CampaignProgress;

// Every design name the ships of the saved campaigns use: the "design =" values of the fleet
// files of each campaign folder under campaignsFolder. A folder or file that cannot be read
// adds nothing.
std::set<std::string> CollectCampaignDesignNames(const std::string& campaignsFolder);

// The same names, each with the campaign that uses it: the first saved campaign in name order
// whose fleets hold it, or else the loaded campaign when one of its ships has it (a ship built
// since the last save). A design listed here must not be deleted.
std::map<std::string, std::string> CollectCampaignDesignUsers(const std::string& campaignsFolder,
                                                              const SIM_CampaignProgress& loaded);
