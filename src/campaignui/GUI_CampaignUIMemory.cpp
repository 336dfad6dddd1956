/*
 * Keeps the layout of the campaign screen in a text file in the campaign's folder: the map view,
 * the open windows and the remembered window positions. Save collects these into a Layout, Format
 * writes it as three sections and the file writer commits the text. Read parses the same keys
 * back, after which Load applies positions, view and windows in that order, while LoadZoom takes
 * just the view. Between saves the positions live in positions_, updated and looked up by window
 * name.
 */
#include "campaignui/GUI_CampaignUIMemory.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipsLog.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignFleetDetails.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_IncomeManager.h"
#include "campaignui/GUI_RecruitmentManager.h"
#include "campaignui/GUI_ShipsLog.h"
#include "campaignui/GUI_Shipyard.h"
#include "campaignui/GUI_ShipyardManager.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/ScreenSize.h"
#include "platform/AtomicFileWriter.h"

namespace
{
constexpr const char* kUIMemorySource = "..\\src\\GUI_CampaignUIMemory";

// Four decimals are kept, so 0.123456 is stored as 0.1235. The buffer is big enough for the
// largest float, which needs 39 digits before the point.
std::string FormatFloat(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
    return text;
}

// The prefix makes the keys: "Orig" gives zoom_OrigLeft, zoom_OrigTop and so on. ReadRect builds
// the same names, so the two must change together.
void AddRect(GIniSection& section, const char* prefix, const GUI_CampaignUIMemory::Rect& rect)
{
    const std::string key = std::string("zoom_") + prefix;
    section.AddValue(key + "Left", FormatFloat(rect.left));
    section.AddValue(key + "Top", FormatFloat(rect.top));
    section.AddValue(key + "Right", FormatFloat(rect.right));
    section.AddValue(key + "Bottom", FormatFloat(rect.bottom));
}

GUI_CampaignUIMemory::Rect ReadRect(const GIniSection& section, const char* prefix)
{
    const std::string key = std::string("zoom_") + prefix;
    return {section.GetFloat(key + "Left", 0.0f), section.GetFloat(key + "Top", 0.0f),
            section.GetFloat(key + "Right", 0.0f), section.GetFloat(key + "Bottom", 0.0f)};
}

// A flag is read as text cut to 63 characters and taken as a number; non-zero is set.
bool ReadFlag(const GIniSection& section, const char* key)
{
    std::string text = section.GetString(key).substr(0, 63);
    return std::atoi(text.c_str()) != 0;
}

std::string Flag(bool set)
{
    return set ? "1" : "0";
}

// A coordinate from the file: finite and inside a generous screen range, else 0.
float SaneCoordinate(float value)
{
    // The finite test is needed beside the range test because a comparison with NaN is false and
    // would let it through. A value of 250000 becomes 0.
    if (!std::isfinite(value) || std::fabs(value) > 100000.0f)
        return 0.0f;
    return value;
}

// Returns the first section of that name, or null. The pointer leads into the caller's vector,
// which must stay alive and unchanged while it is used.
const GIniSection* FindSection(const std::vector<GIniSection>& sections, const char* name)
{
    for (const GIniSection& section : sections)
    {
        if (section.SectionName() == name)
            return &section;
    }
    return nullptr;
}
} // namespace

// Builds the whole file as text without touching the disk. The key names are a contract with Read,
// and so is the order of the fields inside the comma-separated values.
std::string GUI_CampaignUIMemory::Format(const Layout& layout)
{
    std::ostringstream out;
    GIniSection ui;
    ui.SetSectionName("ui");
    const View& view = layout.view;
    ui.AddValue("mapfocusx", FormatFloat(view.focusX));
    ui.AddValue("mapfocusy", FormatFloat(view.focusY));
    ui.AddValue("mapzoom", FormatFloat(view.zoom));
    ui.AddValue("zoomencname", view.heldWorld);
    AddRect(ui, "Orig", view.home);
    AddRect(ui, "Targ", view.target);
    AddRect(ui, "Last", view.last);
    const Windows& windows = layout.windows;
    // The ids are written only for an open yard; bshipyard below is written either way and decides
    // on loading whether they are used.
    if (windows.shipyard)
    {
        ui.AddValue("shipyard_enc", std::to_string(windows.shipyardWorld));
        ui.AddValue("shipyard_fleet", std::to_string(windows.shipyardFleet));
    }
    ui.AddValue("bshipyard", Flag(windows.shipyard));
    ui.AddValue("brecruit", Flag(windows.recruitment));
    ui.AddValue("bincome", Flag(windows.income));
    ui.AddValue("bfleet", Flag(windows.fleetManager));
    ui.AddValue("byardman", Flag(windows.shipyardManager));
    ui.AddValue("bship", Flag(windows.shipDetails));
    if (windows.shipDetails)
        ui.AddValue("shipid", std::to_string(windows.shipId));
    ui.AddValue("blog", Flag(windows.shipsLog));
    if (windows.shipsLog)
        ui.AddValue("logid", std::to_string(windows.logShipId));
    ui.Write(out);

    GIniSection fleets;
    fleets.SetSectionName("fleetdetails");
    int index = 0;
    for (const FleetWindow& window : windows.fleetDetails)
    {
        // A window of fleet 17 at 200, 150 is stored under its running number as "17,200,150". The
        // number just keeps the keys apart, as Read goes by the values alone.
        fleets.AddValue(std::to_string(index++), std::to_string(window.fleetId) + "," +
                                                     std::to_string(window.left) + "," +
                                                     std::to_string(window.top));
    }
    fleets.Write(out);

    GIniSection positions;
    positions.SetSectionName("window_positions");
    index = 0;
    for (const Position& position : layout.positions)
    {
        // Positions are cut to whole pixels, so 120.7 is stored as 120 and Read can take the
        // fields as integers.
        positions.AddValue(std::to_string(index++),
                           position.name + "," + std::to_string(static_cast<int>(position.x)) +
                               "," + std::to_string(static_cast<int>(position.y)));
    }
    positions.Write(out);
    return out.str();
}

bool GUI_CampaignUIMemory::Read(const std::string& path, Layout& layout)
{
    // Cleared first, so a caller that gets false holds a default layout and not leftovers of an
    // earlier one.
    layout = {};
    if (!FileExists(path))
        return false;
    const std::vector<GIniSection> sections = GIniSection::LoadAllSections(path, kSizeLimit);
    const GIniSection* ui = FindSection(sections, "ui");
    // The ui section is the one that must be there. A missing file is an ordinary case and passes
    // silently, but a file without this section is logged.
    if (!ui)
    {
        GetDebugLog().WriteLine("Campaign layout unreadable, default layout used: " + path);
        return false;
    }
    View& view = layout.view;
    view.focusX = ui->GetFloat("mapfocusx", 0.0f);
    view.focusY = ui->GetFloat("mapfocusy", 0.0f);
    view.zoom = ui->GetFloat("mapzoom", 0.0f);
    view.heldWorld = ui->GetString("zoomencname");
    view.home = ReadRect(*ui, "Orig");
    view.target = ReadRect(*ui, "Targ");
    view.last = ReadRect(*ui, "Last");

    Windows& windows = layout.windows;
    windows.recruitment = ReadFlag(*ui, "brecruit");
    windows.shipyard = ReadFlag(*ui, "bshipyard");
    windows.shipyardWorld = ui->GetInt("shipyard_enc");
    windows.shipyardFleet = ui->GetInt("shipyard_fleet");
    windows.income = ReadFlag(*ui, "bincome");
    windows.fleetManager = ReadFlag(*ui, "bfleet");
    windows.shipyardManager = ReadFlag(*ui, "byardman");
    windows.shipDetails = ReadFlag(*ui, "bship");
    windows.shipId = static_cast<int>(ui->GetFloat("shipid", 0.0f));
    windows.shipsLog = ReadFlag(*ui, "blog");
    windows.logShipId = static_cast<int>(ui->GetFloat("logid", 0.0f));

    if (const GIniSection* fleets = FindSection(sections, "fleetdetails"))
    {
        // The fields come in the order Format wrote them: fleet id, left, top. Passing the
        // coordinates through float loses nothing, since whole numbers up to the limit of 100000
        // are exact in it.
        for (const GIniSection::Pair& pair : fleets->Pairs())
        {
            GTokenizer fields;
            fields.Init(pair.value);
            FleetWindow window;
            window.fleetId = fields.NextInt();
            window.left = static_cast<int>(SaneCoordinate(static_cast<float>(fields.NextInt())));
            window.top = static_cast<int>(SaneCoordinate(static_cast<float>(fields.NextInt())));
            windows.fleetDetails.push_back(window);
        }
    }
    if (const GIniSection* positions = FindSection(sections, "window_positions"))
    {
        for (const GIniSection::Pair& pair : positions->Pairs())
        {
            GTokenizer fields;
            fields.Init(pair.value);
            Position position;
            position.name = fields.NextToken();
            position.x = SaneCoordinate(static_cast<float>(fields.NextInt()));
            position.y = SaneCoordinate(static_cast<float>(fields.NextInt()));
            // Positions are looked up by window name, so an entry without one could not serve any
            // window and is dropped.
            if (!position.name.empty())
                layout.positions.push_back(position);
        }
    }
    return true;
}

std::string GUI_CampaignUIMemory::FilePath(const SIM_CampaignState& campaign)
{
    return campaign.progress.GetFolder() + "/" + kFileName;
}

// Takes a snapshot of the screen as it stands and writes it; false means that nothing was
// committed. The windows it looks at stay open.
bool GUI_CampaignUIMemory::Save(const SIM_CampaignState& campaign)
{
    GUI_Campaign& screen = GetCampaignScreen();
    ReportAssertFailure(screen.IsStarMapOpen(), kUIMemorySource, 40);
    // Without a folder the path would be the bare file name under the root, so nothing is written.
    if (campaign.progress.GetFolder().empty())
        return false;
    Layout layout;
    // The held world is named only while the zoomer holds it.
    layout.view = screen.StarMapView();
    Windows& windows = layout.windows;
    // Both the world and the fleet are needed, as reopening works from their two ids; a yard
    // lacking either is saved as closed.
    if (const GUI_Shipyard* yard = GUI_Shipyard::Live();
        yard != nullptr && yard->world != nullptr && yard->fleet != nullptr)
    {
        windows.shipyard = true;
        windows.shipyardWorld = yard->world->encounterId;
        windows.shipyardFleet = yard->fleet->fleetId;
    }
    // An open window's position is remembered as it is written, so it reopens there.
    auto openAt = [](GUI_WindowBase* window)
    {
        // A closed window gives false, which becomes its flag in the file, so one call settles
        // both the flag and the position.
        if (window == nullptr)
            return false;
        window->SavePosition();
        return true;
    };
    windows.recruitment = openAt(GUI_RecruitmentManager::Live());
    windows.income = openAt(GUI_IncomeManager::Live());
    windows.fleetManager = openAt(GUI_CampaignFleetManager::Live());
    windows.shipyardManager = openAt(GUI_ShipyardManager::Live());
    // The window's ship reference may be null while the window is still up; it is then left out,
    // as there is no id to find the ship by.
    if (GUI_CampaignShipDetails* details = GUI_CampaignShipDetails::Live();
        details != nullptr && details->ship != nullptr)
    {
        details->SavePosition();
        windows.shipDetails = true;
        windows.shipId = details->ship->id;
    }
    GUI_ShipsLog* shipsLog = GUI_ShipsLog::Live();
    if (shipsLog != nullptr && shipsLog->ship != nullptr)
    {
        shipsLog->SavePosition();
        windows.shipsLog = true;
        windows.logShipId = shipsLog->ship->id;
    }
    // Several fleet windows can be open at once, so each is stored with its own fleet id and
    // corner rather than in a single flag.
    for (const GUI_CampaignFleetDetails* details : GUI_CampaignFleetDetails::AllOpen())
    {
        if (details->fleet != nullptr)
            windows.fleetDetails.push_back(
                {details->fleet->fleetId, details->rect.left, details->rect.top});
    }
    // Copied after the SavePosition calls above, so that a position they record is part of this
    // file and not just of the next one.
    layout.positions = positions_;
    platform::AtomicFileWriter writer(FilePath(campaign));
    // The steps run in order and stop at the first failure, so Commit is reached only once the
    // whole text has been written.
    if (!writer.IsOpen() || !writer.Write(Format(layout)) || !writer.Commit())
    {
        GetDebugLog().WriteLine("Campaign layout not saved: " + FilePath(campaign));
        return false;
    }
    return true;
}

// Brings back the saved layout, or leaves the screen as it is when the file is missing or
// unreadable.
void GUI_CampaignUIMemory::Load(SIM_CampaignState& campaign)
{
    Layout layout;
    if (!Read(FilePath(campaign), layout))
        return;
    // Done before any window is reopened, so that a lookup made while one opens finds the saved
    // place. Names already known are overwritten and others stay.
    for (const Position& position : layout.positions)
        RememberWindowPosition(position.name, position.x, position.y);
    GUI_Campaign& screen = GetCampaignScreen();
    ReportAssertFailure(screen.IsStarMapOpen(), kUIMemorySource, 120);
    // The map applies it at its next frame: a held world is flown to at once and its details
    // open when it arrives.
    screen.RestoreStarMapView(layout.view);
    ReopenWindows(campaign, layout.windows);
}

// Reopens what was open, skipping single windows that are already up. Toggle is called only when
// there is no live window, so here it serves to open one and never meets an open one.
void GUI_CampaignUIMemory::ReopenWindows(SIM_CampaignState& campaign, const Windows& windows)
{
    if (windows.recruitment && GUI_RecruitmentManager::Live() == nullptr)
        GUI_RecruitmentManager::Toggle(campaign);
    if (windows.shipyard && GUI_Shipyard::Live() == nullptr)
        ReopenShipyard(campaign, windows.shipyardWorld, windows.shipyardFleet);
    if (windows.income && GUI_IncomeManager::Live() == nullptr)
        GUI_IncomeManager::Toggle(campaign);
    if (windows.fleetManager && GUI_CampaignFleetManager::Live() == nullptr)
        GUI_CampaignFleetManager::Toggle(campaign);
    if (windows.shipyardManager && GUI_ShipyardManager::Live() == nullptr)
        GUI_ShipyardManager::Toggle(campaign);
    // Each window opens above the one the player opened it from, as it stood: the fleets'
    // windows, then the ship window opened from one of them, then that ship's log.
    for (const FleetWindow& saved : windows.fleetDetails)
    {
        // The fleet may no longer exist in this campaign; its window is then skipped and the
        // remaining ones still open.
        SIM_CampaignFleet* fleet = campaign.progress.FindFleetById(saved.fleetId);
        if (fleet == nullptr)
            continue;
        GUI_CampaignFleetDetails* details = GUI_CampaignFleetDetails::Open(fleet);
        if (details == nullptr)
            continue;
        // The saved corner is applied first and then corrected, because the screen may be smaller
        // now than when the file was written.
        details->MoveTo(static_cast<float>(saved.left), static_cast<float>(saved.top));
        KeepFleetWindowOnScreen(*details);
    }
    if (windows.shipDetails && GUI_CampaignShipDetails::Live() == nullptr)
    {
        // The saved id is looked up afresh, and a ship that is not found leaves the window closed.
        if (SIM_CampaignShip* ship = campaign.FindShipById(windows.shipId))
            GUI_CampaignShipDetails::Open(ship);
    }
    if (windows.shipsLog && GUI_ShipsLog::Live() == nullptr)
    {
        SIM_CampaignShip* ship = campaign.FindShipById(windows.logShipId);
        // The log window works on the ship's log object, so a ship that has none gets no window.
        if (ship != nullptr && ship->log != nullptr)
            GUI_ShipsLog::Open(*ship->log);
    }
}

// Opens the yard from two saved ids. The world is essential and without it nothing happens, while
// a missing fleet is replaced by a new one at that world.
void GUI_CampaignUIMemory::ReopenShipyard(SIM_CampaignState& campaign, int worldId, int fleetId)
{
    // The campaign may have no map, in which case no world can be found and the yard stays closed.
    const SIM_Campaign* map = campaign.Map();
    SIM_CampaignEncounter* world = map != nullptr ? map->GetEncounterById(worldId) : nullptr;
    if (world == nullptr)
        return;
    SIM_CampaignFleet* fleet = campaign.progress.FindFleetById(fleetId);
    // The fleet was still empty when the file was written: the yard gets a new one.
    if (fleet == nullptr)
        fleet = GUI_Shipyard::CreateFleetAt(world);
    GUI_Shipyard::Open(world, fleet);
}

// Moves a window back inside the screen, keeping 30 pixels free at the top when its height allows.
// On a 1920 by 1080 screen a window of 400 by 600 at 1800, 700 ends up at 1520, 480.
void GUI_CampaignUIMemory::KeepFleetWindowOnScreen(GUI_Dialog& window)
{
    const ScreenSizeInfo& screen = ScreenSize();
    const int w = window.width;
    const int h = window.height;
    int left = window.rect.left;
    int top = window.rect.top;
    if (top < 30)
        top = 30;
    if (top + h > screen.height)
        top = screen.height - h;
    if (left + w > screen.width)
        left = screen.width - w;
    // Tested after the right edge, so a window wider than the screen keeps its left edge at 0 and
    // runs over on the right.
    if (left < 0)
        left = 0;
    window.MoveTo(static_cast<float>(left), static_cast<float>(top));
    // Follows the move so that the client rectangle is worked out from the new place.
    window.UpdateClientRect();
}

// Reads the whole file but uses just its view; saved positions and windows are neither remembered
// nor opened here.
void GUI_CampaignUIMemory::LoadZoom(const SIM_CampaignState& campaign)
{
    Layout layout;
    if (!Read(FilePath(campaign), layout))
        return;
    GetCampaignScreen().RestoreZoomRects(layout.view);
}

// Each name has one entry: a known name gets its coordinates replaced, and a new one is added at
// the end.
void GUI_CampaignUIMemory::RememberWindowPosition(const std::string& name, float x, float y)
{
    for (Position& position : positions_)
    {
        if (position.name == name)
        {
            position.x = x;
            position.y = y;
            return;
        }
    }
    positions_.push_back({name, x, y});
}

// When the name is unknown x and y are left untouched, so a caller can set its defaults beforehand
// and ignore the result.
bool GUI_CampaignUIMemory::FindWindowPosition(const std::string& name, float& x, float& y) const
{
    for (const Position& position : positions_)
    {
        if (position.name == name)
        {
            x = position.x;
            y = position.y;
            return true;
        }
    }
    return false;
}

GUI_CampaignUIMemory& GetCampaignUIMemory()
{
    // Made at the first call and shared by every caller, so the remembered positions last after
    // the windows that reported them have closed.
    static GUI_CampaignUIMemory memory;
    return memory;
}
