#pragma once
#include <set>
#include <string>

// Every design name the ships of the saved campaigns use: the "design =" values of the fleet
// files of each campaign folder under campaignsFolder. A folder or file that cannot be read
// adds nothing.
std::set<std::string> CollectCampaignDesignNames(const std::string& campaignsFolder);
