#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "battleui/GraphMode.h"
#include "battleui/StatsGraphSeries.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class GUI_ButtonTab;
class GUI_GraphKey;
class GUI_GraphLegend;
class GUI_PieChart;
class GUI_Stat_GraphLine;
class GUI_StatModulePicker;
class GUI_StatShipPicker;
class SIM_Battle;

// The graph of the statistics browser, four views on the battle's damage events: twelve
// series over time, both fleets' strength over time, pies of damage delivered and received,
// and the same pies filtered by weapon type. The key and the four filters decide what counts;
// the series are recomputed when one of them changes. At most one exists.
class GUI_Stat_TimeGraph : public GUI_WindowBase, public GUI_OneOpen<GUI_Stat_TimeGraph>
{
public:
    struct SeriesInfo
    {
        const char* labelKey;
        uint32_t colour;
    };
    static const SeriesInfo& Series(int index);

    GUI_Stat_TimeGraph();
    ~GUI_Stat_TimeGraph() override;

    // Builds everything from the statistics screen's battle, once the rectangle is set.
    void Setup();
    // The same from a battle and its final clock (tests and the screen).
    void Setup(SIM_Battle& battle, float battleClock);
    void SetMode(GraphMode mode);
    void Recompute();
    void Draw() override;

    static void OnGraphModeTab(intptr_t mode);

    GraphMode Mode() const { return mode_; }
    const StatsGraphSeries& Figures() const { return figures_; }
    float BucketWidth() const { return bucketWidth_; }

    std::array<GUI_Stat_GraphLine*, 12> lines{};
    GUI_Stat_GraphLine* playerStrength = nullptr;
    GUI_Stat_GraphLine* enemyStrength = nullptr;
    GUI_PieChart* deliveredPie = nullptr;
    GUI_PieChart* receivedPie = nullptr;
    GUI_GraphKey* key = nullptr;
    GUI_StatShipPicker* playerShips = nullptr;
    GUI_StatShipPicker* enemyShips = nullptr;
    GUI_StatModulePicker* playerModules = nullptr;
    GUI_StatModulePicker* enemyModules = nullptr;
    // The strength view's two fleets; the weapon view's weapons of each side, under its pie.
    GUI_GraphLegend* strengthLegend = nullptr;
    GUI_GraphLegend* playerWeaponLegend = nullptr;
    GUI_GraphLegend* enemyWeaponLegend = nullptr;

    // A weapon's colour in the weapon view, by its place in its fleet's filter; the enemy's
    // weapons start further along the colours, so the two pies do not look alike.
    static uint32_t WeaponColour(std::size_t index, bool delivered);
    // The vertical scale and the battle time per point of the shown view's lines.
    float ValueScale() const;
    float MsPerPoint() const;

private:
    void BuildWeaponPies();
    void DrawAxes();
    void BuildTimeLines();
    void BuildPies();
    void BuildStrengthLines();
    float PointX(int bucket) const;
    float PointY(float value, float scale) const;

    SIM_Battle* battle_ = nullptr;
    GUIRect plot_;
    float bucketWidth_ = 1.0f;
    GraphMode mode_ = GraphMode::TimeMode;
    StatsGraphSeries figures_;
    float strengthScale_ = 20.0f;
    std::vector<StatsGraphSeries::WeaponShare> deliveredWeapons_;
    std::vector<StatsGraphSeries::WeaponShare> receivedWeapons_;
};
