#pragma once
#include <string>
#include <vector>

// The installed content packs (data/packages/*.pkg) and whether the campaign is installed.
class APP_ContentPackage
{
public:
    struct Package
    {
        std::string name;   // the identifier challenges and the campaign compare
        std::string uiName; // shown on the content-pack bar
    };

    // Scans once.
    APP_ContentPackage();
    virtual ~APP_ContentPackage() = default;

    bool HasPackage(const std::string& name) const;
    void Scan();

    const std::vector<Package>& Packages() const { return packs_; }
    bool HasCampaignContent() const { return campaignContent_; }

private:
    std::vector<Package> packs_;
    bool campaignContent_ = false;
};

APP_ContentPackage& GetContentPackages();
