#pragma once
#include <string>

// Making, opening and entering campaigns. A campaign is one folder of the user's
// campaignprogress folder, named after the campaign.

// A campaign name becomes a folder name: one path component of at most 32 characters, not
// hidden, without separators, ":" or control characters.
bool IsUsableCampaignName(const std::string& name);
// A fresh campaign folder (an old campaign of that name is wiped) with its first save.
// False (logged) when the name is unusable or the save failed.
bool CreateCampaign(const std::string& name, const std::string& mapName);
// Builds the star map, reads the save and enters the campaign mode with its remembered
// layout. A campaign that cannot be read (unknown map, damaged file) shows the load-failure
// message and leaves nothing of itself behind; false then.
bool LoadCampaign(const std::string& name);
// The map a saved campaign is played on: its progress.txt's map, else "spinwardcluster".
std::string ReadCampaignMapName(const std::string& name);
