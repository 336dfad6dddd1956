/*
 * Reads the installed content packs and, when the campaign's string file exists, loads it into the
 * shared string table; this first happens inside the first call to GetContentPackages, whose
 * single object later callers share.
 */
#include "app/APP_ContentPackage.h"

#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GFileList.h"
#include "engine/GHashTable.h"
#include "engine/GIniSection.h"
#include "engine/StringTable.h"

namespace
{
constexpr const char* kCampaignStrings = "campaign/data/campaign_strings.txt";
}

APP_ContentPackage::APP_ContentPackage()
{
    Scan();
}

bool APP_ContentPackage::HasPackage(const std::string& name) const
{
    for (const Package& pack : packs_)
    {
        if (pack.name == name)
        {
            return true;
        }
    }
    return false;
}

void APP_ContentPackage::Scan()
{
    // Dropping the old entries first keeps a repeated Scan from listing each pack twice.
    packs_.clear();
    GFileList files;
    files.FindFiles("data/packages/*.pkg");
    VLT_ASSERT(!files.Names().empty());
    for (const std::string& file : files.Names())
    {
        GIniSection config;
        config.Load(file, "config");
        packs_.push_back({config.GetString("name"), config.GetString("uiname")});
    }
    if (FileExists(kCampaignStrings))
    {
        campaignContent_ = true;
        GHashTable& strings = GetStringTable();
        // The general strings go into the table before the campaign's, so they are loaded here if
        // nothing has done so yet.
        if (!strings.IsLoaded())
        {
            strings.LoadSection("data/strings.ini", false);
        }
        strings.LoadSection(kCampaignStrings, true);
    }
}

APP_ContentPackage& GetContentPackages()
{
    static APP_ContentPackage packages;
    return packages;
}
