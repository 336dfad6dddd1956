#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "battle/SIM_DamageEvent.h"
#include "battle/SIM_StatsDatabase.h"
#include "battleui/GraphMode.h"

class SIM_Fleet;
class SIM_Ship;
class SIM_ShipModuleType;

// The figures behind the statistics graph, kept apart from its drawing: twelve damage series
// over 100 time buckets (0..5 what the player's ships delivered, 6..11 what they received),
// the pie shares of their totals and both fleets' averaged strength.
class StatsGraphSeries
{
public:
    static constexpr int kSeriesCount = 12;
    static constexpr int kBucketCount = 100;

    // Which events count; an unset test lets everything through.
    struct Filters
    {
        std::function<bool(const SIM_Ship&)> shipSelected;
        std::function<bool(const SIM_ShipModuleType*)> playerModuleSelected;
        std::function<bool(const SIM_ShipModuleType*)> enemyModuleSelected;
    };
    struct PieSegment
    {
        int series = 0;
        int start = 0; // whole degrees, clockwise from the top
        int end = 0;
    };
    struct StrengthLines
    {
        std::array<float, kBucketCount> player{};
        std::array<float, kBucketCount> enemy{};
        float scale = 20.0f;
    };

    // A ship counts when it is in the selection or flies in a squadron with a ship that is,
    // so one filter icon stands for a whole squadron.
    static bool IsShipSelected(const SIM_Ship& ship, const std::vector<const SIM_Ship*>& selection);
    // A battle clock of 0 still gives a usable width, so the bucket index never divides by 0.
    static float BucketWidth(float battleClock);
    static int BucketOf(float time, float bucketWidth);

    void Aggregate(const std::vector<SIM_DamageEvent>& events, const SIM_Fleet* playerFleet,
                   GraphMode mode, const Filters& filters, float bucketWidth);
    float Value(int series, int bucket) const { return values_[series][bucket]; }
    float Total(int series) const { return totals_[series]; }
    // The shared vertical scale of the time lines: the largest value times 1.1, at least 20.
    float TimeScale() const;
    // The delivered (0..5) or received (6..11) pie of the switched-on series.
    std::vector<PieSegment> Pie(bool delivered, const std::array<bool, kSeriesCount>& on) const;

    // What one weapon type landed on its targets (every amount of its hits; misses land
    // nothing) and its slice of the weapon pie in whole degrees, clockwise from the top.
    struct WeaponShare
    {
        const SIM_ShipModuleType* type = nullptr;
        float amount = 0.0f;
        int start = 0;
        int end = 0;
    };
    // One entry per weapon type of the list, in its order (so a weapon keeps its colour
    // while others are filtered out): the damage the player's ships (delivered) or the
    // enemy's ships did with it. Unselected types land nothing.
    static std::vector<WeaponShare>
    WeaponShares(const std::vector<SIM_DamageEvent>& events, const SIM_Fleet* playerFleet,
                 bool delivered, const std::vector<const SIM_ShipModuleType*>& weapons,
                 const std::function<bool(const SIM_ShipModuleType*)>& selected);
    // A share as the legend prints it: the amount over the sum, in whole percent.
    static int SharePercent(const std::vector<WeaponShare>& shares, std::size_t index);

    // The values the vertical axis marks: 0 and round steps up to the scale.
    static std::vector<float> ValueTicks(float scale);
    // The battle times (ms) the time axis marks: 0 and round steps of seconds up to the span.
    static std::vector<float> TimeTicks(float spanMs);
    // "m:ss".
    static std::string TimeLabel(float ms);

    // Strength samples averaged over buckets of max(bucket width, 100) ms; -1 = no sample.
    static StrengthLines
    AverageStrength(const std::vector<SIM_StatsDatabase::StrengthSample>& samples,
                    float bucketWidth);

private:
    std::array<std::array<float, kBucketCount>, kSeriesCount> values_{};
    std::array<float, kSeriesCount> totals_{};
};
