#pragma once
#include <string>
#include <vector>

#include "campaignui/CampaignMapView.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignState;

// camp_ui.txt in the campaign's save folder: the star-map view, the zoom animation's three
// rectangles, the campaign windows that were open, and the run-wide list of remembered window
// positions that campaign windows return to. A missing or damaged file gives the default
// layout and never blocks the campaign.
class GUI_CampaignUIMemory : public GUI_WindowBase::PositionMemory
{
public:
    static constexpr const char* kFileName = "camp_ui.txt";
    // Far above any layout the game writes; a bigger file is not read.
    static constexpr long long kSizeLimit = 1024 * 1024;

    // What the star map shows: its camera and its zoomer (the star-map window's own view).
    using Rect = CampaignMapRect;
    using View = CampaignMapView;
    struct FleetWindow
    {
        int fleetId = 0;
        int left = 0;
        int top = 0;
    };
    // The campaign windows open when the file was written.
    struct Windows
    {
        bool shipyard = false;
        int shipyardWorld = 0;
        int shipyardFleet = 0;
        bool recruitment = false;
        bool income = false;
        bool fleetManager = false;
        bool shipyardManager = false;
        bool shipDetails = false;
        int shipId = 0;
        bool shipsLog = false;
        int logShipId = 0;
        std::vector<FleetWindow> fleetDetails;
    };
    struct Position
    {
        std::string name;
        float x = 0.0f;
        float y = 0.0f;
    };
    // Everything one file holds.
    struct Layout
    {
        View view;
        Windows windows;
        std::vector<Position> positions;
    };

    // The file's whole text for a layout.
    static std::string Format(const Layout& layout);
    // Reads a file; false (with a log line naming it) when it is missing, unreadable or holds
    // no [ui] section. Missing keys read as 0.
    static bool Read(const std::string& path, Layout& layout);
    // The campaign's file.
    static std::string FilePath(const SIM_CampaignState& campaign);

    // Writes the current star map, windows and positions of the campaign shown, in one atomic
    // replace.
    bool Save(const SIM_CampaignState& campaign);
    // Full restore: positions, the view, then the windows of the campaign.
    void Load(SIM_CampaignState& campaign);
    // Only the zoomer's three rectangles.
    void LoadZoom(const SIM_CampaignState& campaign);

    void RememberWindowPosition(const std::string& name, float x, float y);
    bool FindWindowPosition(const std::string& name, float& x, float& y) const;
    void ClearWindowPositions() { positions_.clear(); }
    const std::vector<Position>& Positions() const { return positions_; }

    void Remember(const std::string& name, float x, float y) override
    {
        RememberWindowPosition(name, x, y);
    }
    bool Find(const std::string& name, float& x, float& y) override
    {
        return FindWindowPosition(name, x, y);
    }

    // Opens the windows the file records as open that are not open yet: the managers, the
    // shipyard, the ship's details and log, and the fleet windows at their places.
    static void ReopenWindows(SIM_CampaignState& campaign, const Windows& windows);
    // A fleet window put back where it was, pulled inside the screen (never above y = 30).
    static void KeepFleetWindowOnScreen(GUI_Dialog& window);

private:
    static void ReopenShipyard(SIM_CampaignState& campaign, int worldId, int fleetId);

    std::vector<Position> positions_;
};

GUI_CampaignUIMemory& GetCampaignUIMemory();
