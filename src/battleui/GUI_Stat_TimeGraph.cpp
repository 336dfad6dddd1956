/*
 * Turns a battle's recorded damage events and strength samples into curves, pies and legends, and
 * draws them over a grid with axes. Setup builds the child windows once, fills the strength
 * curves, and then runs Recompute and SetMode, so it has to come before either of those or Draw. A
 * click on a filter or the key only raises a changed flag; the next Draw collects the flags and
 * calls Recompute, which refreshes figures_ and from it the time curves and the series pies. The
 * weapon pies are worked out straight from the events. mode_ decides which windows show, which
 * filters count and which scale the axes use.
 */
#include "battleui/GUI_Stat_TimeGraph.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_Fleet.h"
#include "battleui/GUI_BattleStatsScreen.h"
#include "battleui/GUI_GraphKey.h"
#include "battleui/GUI_GraphKeyButton.h"
#include "battleui/GUI_GraphLegend.h"
#include "battleui/GUI_PieChart.h"
#include "battleui/GUI_StatModulePicker.h"
#include "battleui/GUI_StatPickerIcon.h"
#include "battleui/GUI_StatShipPicker.h"
#include "battleui/GUI_Stat_GraphLine.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_ButtonTab.h"

namespace
{
// Packs a colour as alpha, red, green, blue with alpha 0xF5, so Rgb(55, 100, 120) gives
// 0xF5376478. Each argument has to stay within 0 to 255, since a larger one would spill into the
// channel above it.
constexpr uint32_t Rgb(int r, int g, int b)
{
    return 0xF5000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

// The position in this table is the series number used for the curves, the key buttons and the pie
// segments, so reordering rows here means reordering them there too. The first six rows are damage
// delivered, the last six damage received.
const std::array<GUI_Stat_TimeGraph::SeriesInfo, 12> kSeries = {{
    {"GRAPHKEY_MISSED_DELIVERED", Rgb(55, 100, 120)},
    {"GRAPHKEY_REFLECTED_DELIVERED", Rgb(120, 100, 55)},
    {"GRAPHKEY_SHIELDDAMAGE_DELIVERED", Rgb(72, 100, 32)},
    {"GRAPHKEY_ARMORABSORB_DELIVERED", Rgb(44, 170, 44)},
    {"GRAPHKEY_ARMORDAMAGE_DELIVERED", Rgb(32, 140, 72)},
    {"GRAPHKEY_HULLDAMAGE_DELIVERED", Rgb(32, 220, 32)},
    {"GRAPHKEY_MISSED_RECEIVED", Rgb(100, 55, 120)},
    {"GRAPHKEY_REFLECTED_RECEIVED", Rgb(100, 120, 55)},
    {"GRAPHKEY_SHIELDDAMAGE_RECEIVED", Rgb(100, 32, 72)},
    {"GRAPHKEY_ARMORABSORB_RECEIVED", Rgb(150, 44, 44)},
    {"GRAPHKEY_ARMORDAMAGE_RECEIVED", Rgb(140, 72, 32)},
    {"GRAPHKEY_HULLDAMAGE_RECEIVED", Rgb(220, 32, 32)},
}};

// Twelve colours far apart, for the weapons of one fleet; a thirteenth weapon repeats.
constexpr std::array<uint32_t, 12> kWeaponColours = {
    Rgb(230, 80, 60),   Rgb(70, 150, 230), Rgb(240, 200, 60),  Rgb(90, 200, 110),
    Rgb(190, 100, 220), Rgb(60, 210, 210), Rgb(240, 140, 40),  Rgb(150, 150, 150),
    Rgb(230, 110, 170), Rgb(150, 210, 60), Rgb(110, 110, 230), Rgb(200, 160, 120),
};

constexpr uint32_t kTickColour = 0xFF3A4A3Au;
// Sizes both pies and also fixes where the weapon legends start below them, so a larger radius
// leaves the legends fewer rows.
constexpr float kPieRadius = 170.0f;
constexpr uint32_t kAxisTextColour = 0xFFB4C8B4u;

// Undoes the packing for one channel: shift 16 gives red, 8 green, 0 blue. Channel(0xF5376478, 16)
// is 0x37, which is 55.
int Channel(uint32_t colour, int shift)
{
    return static_cast<int>((colour >> shift) & 0xFFu);
}
} // namespace

// The index is used unchecked and must be 0 to 11.
const GUI_Stat_TimeGraph::SeriesInfo& GUI_Stat_TimeGraph::Series(int index)
{
    return kSeries[static_cast<std::size_t>(index)];
}

GUI_Stat_TimeGraph::GUI_Stat_TimeGraph() {}

GUI_Stat_TimeGraph::~GUI_Stat_TimeGraph() = default;

void GUI_Stat_TimeGraph::Setup()
{
    GUI_BattleStatsScreen& screen = GetBattleStatsScreen();
    VLT_ASSERT(screen.Battle() != nullptr);
    if (screen.Battle() != nullptr)
    {
        Setup(*screen.Battle(), screen.BattleClock());
    }
}

// The battle is kept by address and read again at each Recompute, so it has to outlive the graph.
// The rectangle must be final beforehand, because the positions below are computed from it once
// and are not updated afterwards.
void GUI_Stat_TimeGraph::Setup(SIM_Battle& battle, float battleClock)
{
    battle_ = &battle;
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    // The margins make room for the filters at both sides, the tabs above and the key below. A
    // rectangle of 0, 0, 1000, 600 gives a plot from 90, 23 to 910, 545.
    plot_ = {l + 90, t + 23, r - 90, b - 55};
    // A battle left before its clock ran (paused under a tutorial box) has nothing to plot;
    // its buckets keep their least width.
    bucketWidth_ = StatsGraphSeries::BucketWidth(battleClock);

    // Generic over the picker type, because ship and weapon filters are separate classes that are
    // placed and filled alike. A side without a fleet keeps an unfilled filter, so the pointers
    // stored below are set either way.
    auto makeFilter = [&](auto* picker, int left, SIM_Fleet* fleet)
    {
        picker->SetRect(static_cast<float>(left), static_cast<float>(b - 550),
                        static_cast<float>(left + 80), static_cast<float>(b - 10));
        if (fleet != nullptr)
        {
            picker->Fill(*fleet);
        }
        return picker;
    };
    playerShips = makeFilter(MakeChildWindow<GUI_StatShipPicker>(), l + 5, battle.GetPlayerFleet());
    enemyShips = makeFilter(MakeChildWindow<GUI_StatShipPicker>(), r - 85, battle.GetEnemyFleet());
    // The weapon filters take the same two columns as the ship filters. That works because SetMode
    // shows just one of the two pairs at a time.
    playerModules =
        makeFilter(MakeChildWindow<GUI_StatModulePicker>(), l + 5, battle.GetPlayerFleet());
    enemyModules =
        makeFilter(MakeChildWindow<GUI_StatModulePicker>(), r - 85, battle.GetEnemyFleet());

    key = MakeChildWindow<GUI_GraphKey>();
    key->SetRect(static_cast<float>(plot_.left), static_cast<float>(plot_.bottom + 5),
                 static_cast<float>(plot_.right), static_cast<float>(b - 10));
    // The key is built before the curves, since the loop over the series further down takes its
    // buttons from key->buttons.
    key->Build(*this);
    auto makeLegend = [&](float left, float top, float right)
    {
        GUI_GraphLegend* legend = MakeChildWindow<GUI_GraphLegend>();
        legend->SetRect(left, top, right, static_cast<float>(b - 10));
        return legend;
    };
    const float middle = static_cast<float>(plot_.left + plot_.right) / 2.0f;
    const float keyTop = static_cast<float>(plot_.bottom + 5);
    strengthLegend =
        makeLegend(static_cast<float>(plot_.left), keyTop, static_cast<float>(plot_.right));
    strengthLegend->SetEntries({{GetString("GRAPH_LEGEND_PLAYER"), "", 0xFF20DC20u},
                                {GetString("GRAPH_LEGEND_ENEMY"), "", 0xFFDC2020u}});
    // Weapon names are long: the weapon legends also take the free part of the plot under
    // their pies, for more rows.
    const float underPies = static_cast<float>(plot_.top + plot_.bottom) / 2.0f + kPieRadius + 8.0f;
    // With a plot from 23 to 545 the legends begin at 284 + 170 + 8 = 462. The 5 pixels on each
    // side of the middle keep the two columns 10 apart.
    playerWeaponLegend = makeLegend(static_cast<float>(plot_.left), underPies, middle - 5.0f);
    enemyWeaponLegend = makeLegend(middle + 5.0f, underPies, static_cast<float>(plot_.right));

    const char* tabKeys[4] = {"GRAPH_TIMEMODE", "GRAPH_HPMODE", "GRAPH_PIEMODE",
                              "GRAPH_MODULEMODE"};
    // Whole-pixel division: a plot 822 wide gives tabs of 205 and leaves 2 pixels unused at the
    // right.
    const int tabWidth = (plot_.right - plot_.left) / 4;
    // The loop counter is handed to OnGraphModeTab, which casts it to GraphMode, so tabKeys has to
    // stay in the order of that enum.
    for (int mode = 0; mode < 4; ++mode)
    {
        auto* tab = MakeButton<GUI_ButtonTab>(&OnGraphModeTab, tabKeys[mode], mode);
        const float left = static_cast<float>(plot_.left + mode * tabWidth);
        tab->SetRect(left, static_cast<float>(t), left + static_cast<float>(tabWidth),
                     static_cast<float>(t + 20));
    }

    for (int s = 0; s < 12; ++s)
    {
        GUI_Stat_GraphLine* line = MakeChildWindow<GUI_Stat_GraphLine>();
        GUI_GraphKeyButton* button = key->buttons[static_cast<std::size_t>(s)];
        // Curve and button point at each other. Draw reads the button's on state through this link
        // before it draws a highlighted curve again.
        line->keyButton = button;
        button->line = line;
        const uint32_t colour = kSeries[static_cast<std::size_t>(s)].colour;
        // SetColour wants separate channels, so the packed colour is split again; 245 is the 0xF5
        // alpha that Rgb put in.
        line->SetColour(Channel(colour, 16), Channel(colour, 8), Channel(colour, 0), 245);
        lines[static_cast<std::size_t>(s)] = line;
    }

    // The pies are centred at one and three quarters of the plot. For a plot from 90 to 910, q is
    // 205 and the centres are 295 and 705, which leaves 70 pixels between two pies of radius 170.
    const int q = (plot_.right - plot_.left) / 4;
    const float centreY = static_cast<float>(plot_.top + plot_.bottom) / 2.0f;
    deliveredPie = MakeChildWindow<GUI_PieChart>();
    deliveredPie->SetUp(kPieRadius, "PIE_CHART_DELIVERED", static_cast<float>(plot_.left + q),
                        centreY);
    receivedPie = MakeChildWindow<GUI_PieChart>();
    receivedPie->SetUp(kPieRadius, "PIE_CHART_RECEIVED", static_cast<float>(plot_.left + 3 * q),
                       centreY);

    playerStrength = MakeChildWindow<GUI_Stat_GraphLine>();
    playerStrength->SetColour(32, 220, 32, 255);
    enemyStrength = MakeChildWindow<GUI_Stat_GraphLine>();
    enemyStrength->SetColour(220, 32, 32, 255);
    // Built once here and not in Recompute, because strength depends on the samples and the bucket
    // width alone and no filter changes it.
    BuildStrengthLines();

    // Needed even though SetMode follows: mode_ starts as TimeMode, and going from there to
    // PieMode stays among the views counted by ship, so SetMode would not compute anything itself.
    Recompute();
    SetMode(GraphMode::PieMode);
}

// A button callback has no object to work on, so it looks up the open graph and does nothing if
// there is none.
void GUI_Stat_TimeGraph::OnGraphModeTab(intptr_t mode)
{
    if (Live() != nullptr)
    {
        Live()->SetMode(static_cast<GraphMode>(mode));
    }
}

// Hides all the view-dependent windows first and then shows those of the new view, so each case
// lists only what it needs. A window added to the graph has to join the hidden list, or it stays
// on screen after a switch.
void GUI_Stat_TimeGraph::SetMode(GraphMode mode)
{
    for (GUI_Stat_GraphLine* line : lines)
    {
        line->visible = false;
    }
    for (GUI_WindowBase* window : std::initializer_list<GUI_WindowBase*>{
             deliveredPie, receivedPie, playerStrength, enemyStrength, key, playerShips, enemyShips,
             playerModules, enemyModules, strengthLegend, playerWeaponLegend, enemyWeaponLegend})
    {
        window->visible = false;
    }
    // The old mode is kept for the comparison at the end, after mode_ has been replaced.
    const GraphMode previous = mode_;
    mode_ = mode;
    switch (mode)
    {
    case GraphMode::HpMode:
        playerStrength->visible = true;
        enemyStrength->visible = true;
        strengthLegend->visible = true;
        break;
    case GraphMode::PieMode:
    case GraphMode::ModuleMode:
        deliveredPie->visible = true;
        receivedPie->visible = true;
        deliveredPie->Restart();
        receivedPie->Restart();
        if (mode == GraphMode::PieMode)
        {
            key->visible = true;
            playerShips->visible = true;
            enemyShips->visible = true;
        }
        else
        {
            // The weapon pies are sliced by weapon, so their legend names the weapons.
            playerModules->visible = true;
            enemyModules->visible = true;
            playerWeaponLegend->visible = true;
            enemyWeaponLegend->visible = true;
        }
        break;
    // Serves TimeMode and also any value outside the enum, which is why mode_ is written again:
    // the axes and filters then agree with the curves shown.
    default:
        mode_ = GraphMode::TimeMode;
        for (GUI_Stat_GraphLine* line : lines)
        {
            line->visible = true;
        }
        key->visible = true;
        playerShips->visible = true;
        enemyShips->visible = true;
        break;
    }
    // The module view counts by the weapon filters and the others by the ship filters, so a
    // switch between the two families recomputes; otherwise the pies would show the other
    // view's sums until the next click.
    if ((previous == GraphMode::ModuleMode) != (mode_ == GraphMode::ModuleMode))
    {
        // Going from pies to weapons compares false with true and recomputes; going from pies to
        // strength compares false with false and does not. mode_ must already hold the new view
        // here, since Recompute picks its filters and pies by it.
        Recompute();
    }
}

// Rebuilds what depends on the filters, in a fixed order: Aggregate refills figures_, then the
// pies and time curves are read from it. Before Setup there is no battle and the call returns
// without touching the windows.
void GUI_Stat_TimeGraph::Recompute()
{
    if (battle_ == nullptr)
    {
        return;
    }
    for (GUI_Stat_GraphLine* line : lines)
    {
        line->points.clear();
    }
    StatsGraphSeries::Filters filters;
    // A ship counts if either side's filter has it selected, so one test serves both fleets. The
    // weapon filters below stay separate for each side.
    filters.shipSelected = [this](const SIM_Ship& ship)
    { return playerShips->IsSelected(ship) || enemyShips->IsSelected(ship); };
    filters.playerModuleSelected = [this](const SIM_ShipModuleType* type)
    { return playerModules->IsSelected(type); };
    filters.enemyModuleSelected = [this](const SIM_ShipModuleType* type)
    { return enemyModules->IsSelected(type); };
    figures_.Aggregate(battle_->GetStatsDatabase().DamageEvents(), battle_->GetPlayerFleet(), mode_,
                       filters, bucketWidth_);
    BuildPies();
    BuildTimeLines();
}

// Bucket 0 falls one pixel inside the left edge and bucket 99 one pixel inside the right edge.
// With a plot from 100 to 894 the step is 792 / 99 = 8, so bucket 10 is at 101 + 80 = 181.
float GUI_Stat_TimeGraph::PointX(int bucket) const
{
    return static_cast<float>(plot_.left + 1) +
           static_cast<float>(bucket) * static_cast<float>(plot_.right - plot_.left - 2) / 99.0f;
}

// Screen y grows downwards, so larger values are subtracted from the bottom. Zero lies 2 pixels
// above the bottom edge and a value equal to scale lies on the top edge. With top 100, bottom 402
// and scale 50, the value 25 gives 402 - 150 - 2 = 250. The scale must not be zero.
float GUI_Stat_TimeGraph::PointY(float value, float scale) const
{
    return static_cast<float>(plot_.bottom) -
           value / scale * static_cast<float>(plot_.bottom - plot_.top - 2) - 2.0f;
}

void GUI_Stat_TimeGraph::BuildTimeLines()
{
    // One scale serves all twelve curves, so their heights can be compared, and ValueScale hands
    // the same number to the axis.
    const float scale = figures_.TimeScale();
    for (int s = 0; s < StatsGraphSeries::kSeriesCount; ++s)
    {
        auto& points = lines[static_cast<std::size_t>(s)]->points;
        points.clear();
        for (int b = 0; b < StatsGraphSeries::kBucketCount; ++b)
        {
            points.push_back({PointX(b), PointY(figures_.Value(s, b), scale)});
        }
    }
}

// The shift of 6 is half the palette. Weapon 0 takes colour 0 when delivered and colour 6 when
// received; received weapon 7 wraps round to (7 + 6) % 12 = 1.
uint32_t GUI_Stat_TimeGraph::WeaponColour(std::size_t index, bool delivered)
{
    return kWeaponColours[(index + (delivered ? 0 : 6)) % kWeaponColours.size()];
}

// Fills each pie and its legend from one list of shares. The index i picks the segment number, the
// colour and the legend row alike, which keeps slice and row matched.
void GUI_Stat_TimeGraph::BuildWeaponPies()
{
    for (bool delivered : {true, false})
    {
        // Damage delivered comes from the player's weapons and damage received from the enemy's,
        // so each pie has its own side's filter.
        const GUI_StatModulePicker* filter = delivered ? playerModules : enemyModules;
        std::vector<const SIM_ShipModuleType*> weapons;
        for (const auto& icon : filter->icons)
        {
            weapons.push_back(icon->moduleType);
        }
        auto& shares = delivered ? deliveredWeapons_ : receivedWeapons_;
        shares = StatsGraphSeries::WeaponShares(
            battle_->GetStatsDatabase().DamageEvents(), battle_->GetPlayerFleet(), delivered,
            weapons, [filter](const SIM_ShipModuleType* type) { return filter->IsSelected(type); });
        GUI_PieChart* pie = delivered ? deliveredPie : receivedPie;
        pie->ClearSegments();
        std::vector<GUI_GraphLegend::Entry> entries;
        for (std::size_t i = 0; i < shares.size(); ++i)
        {
            const std::string name = shares[i].type != nullptr ? shares[i].type->guiname : "";
            // A share that starts where it ends gets no slice, but its legend row is still added
            // below with its percentage.
            if (shares[i].start < shares[i].end)
            {
                pie->AddSegment(static_cast<int>(i), shares[i].start, shares[i].end,
                                WeaponColour(i, delivered), name);
            }
            entries.push_back({name, FormatText("%d%%", StatsGraphSeries::SharePercent(shares, i)),
                               WeaponColour(i, delivered)});
        }
        (delivered ? playerWeaponLegend : enemyWeaponLegend)->SetEntries(std::move(entries));
    }
}

// Fills the two pies for the current view. The weapon view has its own builder; otherwise the
// slices come from figures_, which Recompute must have refreshed first.
void GUI_Stat_TimeGraph::BuildPies()
{
    if (mode_ == GraphMode::ModuleMode)
    {
        BuildWeaponPies();
        return;
    }
    std::array<bool, StatsGraphSeries::kSeriesCount> on{};
    for (int s = 0; s < StatsGraphSeries::kSeriesCount; ++s)
    {
        // Pies have no curves to hide, so the state of the key buttons is collected here and
        // passed to Pie along with the side.
        on[static_cast<std::size_t>(s)] = key->buttons[static_cast<std::size_t>(s)]->on;
    }
    for (bool delivered : {true, false})
    {
        GUI_PieChart* pie = delivered ? deliveredPie : receivedPie;
        pie->ClearSegments();
        for (const auto& segment : figures_.Pie(delivered, on))
        {
            const SeriesInfo& info = Series(segment.series);
            // The text is looked up under the label key plus a suffix, such as
            // GRAPHKEY_MISSED_DELIVERED_TT, so each row of kSeries needs such an entry in the
            // string table.
            pie->AddSegment(segment.series, segment.start, segment.end, info.colour,
                            GetString(std::string(info.labelKey) + "_TT"));
        }
    }
}

void GUI_Stat_TimeGraph::BuildStrengthLines()
{
    const auto averages = StatsGraphSeries::AverageStrength(
        battle_->GetStatsDatabase().StrengthSamples(), bucketWidth_);
    // Kept for ValueScale, so that the axis of the strength view is marked with the scale these
    // points were placed by.
    strengthScale_ = averages.scale;
    playerStrength->points.clear();
    enemyStrength->points.clear();
    for (int b = 0; b < StatsGraphSeries::kBucketCount; ++b)
    {
        const float player = averages.player[static_cast<std::size_t>(b)];
        const float enemy = averages.enemy[static_cast<std::size_t>(b)];
        // A negative average adds no point, and the curve then runs straight between its
        // neighbours; zero is a real value and is plotted. The two curves can therefore differ in
        // their number of points, and a point's position in the list is not its bucket.
        if (player >= 0.0f)
        {
            playerStrength->points.push_back({PointX(b), PointY(player, averages.scale)});
        }
        if (enemy >= 0.0f)
        {
            enemyStrength->points.push_back({PointX(b), PointY(enemy, averages.scale)});
        }
    }
}

// Handles pending filter changes first, then paints from back to front: background, grid, frame,
// child windows, buttons, axes and finally the highlighted curves.
void GUI_Stat_TimeGraph::Draw()
{
    bool changed = key->changed;
    for (GUI_StatPicker* picker : std::initializer_list<GUI_StatPicker*>{
             playerShips, enemyShips, playerModules, enemyModules})
    {
        // Each flag is read before it is cleared, and the loop visits every picker even once a
        // change is found; a flag left standing would cause another recompute in the next frame.
        changed = changed || picker->changed;
        picker->changed = false;
    }
    key->changed = false;
    if (changed)
    {
        // Runs once however many flags were raised, and before any painting, so the frame already
        // shows the new figures.
        Recompute();
    }
    D3DEngine& engine = GetD3DEngine();
    engine.DrawFilledRect(0xF0000C00u, GRect{plot_.left, plot_.top, plot_.right, plot_.bottom});
    for (int x = plot_.left; x < plot_.right; x += 6)
    {
        engine.DrawLine(0xFF181818u, static_cast<float>(x), static_cast<float>(plot_.top),
                        static_cast<float>(x), static_cast<float>(plot_.bottom));
    }
    for (int y = plot_.top; y < plot_.bottom; y += 6)
    {
        engine.DrawLine(0xFF181818u, static_cast<float>(plot_.left), static_cast<float>(y),
                        static_cast<float>(plot_.right), static_cast<float>(y));
    }
    engine.DrawRect(0xDCC8C8C8u, GRect{plot_.left, plot_.top, plot_.right, plot_.bottom});
    DrawChildWindows();
    DrawButtons();
    DrawAxes();
    if (mode_ == GraphMode::TimeMode)
    {
        // Highlighted curves are painted after the child windows and the axes so that nothing in
        // the plot covers them. A curve whose button is switched off is left out.
        for (GUI_Stat_GraphLine* line : lines)
        {
            if (line->highlighted && line->keyButton != nullptr && line->keyButton->on)
            {
                line->DrawLine();
            }
        }
    }
}

// Draw code and axis must use the same scale as the points, which differs between strength and
// damage.
float GUI_Stat_TimeGraph::ValueScale() const
{
    return mode_ == GraphMode::HpMode ? strengthScale_ : figures_.TimeScale();
}

// With buckets of 40 ms this gives 100 for the strength view and 40 for the others.
float GUI_Stat_TimeGraph::MsPerPoint() const
{
    // The strength lines average samples over at least 100 ms a point.
    return mode_ == GraphMode::HpMode ? std::max(bucketWidth_, 100.0f) : bucketWidth_;
}

// Pies have no axes, so only the two curve views get past the first test.
void GUI_Stat_TimeGraph::DrawAxes()
{
    if (mode_ != GraphMode::TimeMode && mode_ != GraphMode::HpMode)
    {
        return;
    }
    D3DEngine& engine = GetD3DEngine();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 14.0f);
    const float left = static_cast<float>(plot_.left);
    const float right = static_cast<float>(plot_.right);
    const float top = static_cast<float>(plot_.top);
    const float bottom = static_cast<float>(plot_.bottom);
    // Values up the left edge; 0 is where the time axis is.
    const float scale = ValueScale();
    for (float value : StatsGraphSeries::ValueTicks(scale))
    {
        if (value <= 0.0f)
        {
            continue;
        }
        // Uses the same mapping as the curves, so a tick for 25 sits at the height of a point with
        // value 25.
        const float y = PointY(value, scale);
        engine.DrawLine(kTickColour, left, y, right, y);
        text.DrawText(LibTextRenderer::AlignLeft, FormatText("%.0f", static_cast<double>(value)),
                      left + 4.0f, y - 16.0f, kAxisTextColour);
    }
    // Battle time along the bottom edge, as far as the last point.
    const float msPerPoint = MsPerPoint();
    // The same spacing as in PointX; the two have to change together, or the time ticks drift away
    // from the curves.
    const float pointSpacing = (right - left - 2.0f) / 99.0f;
    // At 500 ms a point the ticks can reach 99 * 500 = 49500 ms.
    for (float time : StatsGraphSeries::TimeTicks(99.0f * msPerPoint))
    {
        // Time becomes a fractional bucket number: at 500 ms a point, 5000 ms is bucket 10, which
        // with a spacing of 8 lies 81 pixels from the left edge.
        const float x = left + 1.0f + time / msPerPoint * pointSpacing;
        engine.DrawLine(kTickColour, x, top, x, bottom);
        // Within 40 pixels of the right edge a label would run out of the plot, so it is put to
        // the left of its tick, in a box 80 wide that ends there.
        const bool last = x > right - 40.0f;
        text.DrawText(last ? LibTextRenderer::AlignRight : LibTextRenderer::AlignLeft,
                      StatsGraphSeries::TimeLabel(time), last ? x - 80.0f : x + 3.0f,
                      bottom - 20.0f, kAxisTextColour, 80.0f);
    }
    // What the values are, at the top right.
    std::string caption = GetString("GRAPH_AXIS_STRENGTH");
    if (mode_ == GraphMode::TimeMode)
    {
        caption = GetString("GRAPH_AXIS_DAMAGE");
        // The caption names the length of a bucket: 1500 ms replaces the token with 1.5.
        ReplaceTextToken("[SECONDS]", FormatText("%.1f", static_cast<double>(msPerPoint / 1000.0f)),
                         caption);
    }
    text.DrawText(LibTextRenderer::AlignRight, caption, right - 304.0f, top + 4.0f, kAxisTextColour,
                  300.0f);
    text.Flush();
}
