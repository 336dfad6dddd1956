#include <gtest/gtest.h>

#include "StatsTestSupport.h"
#include "battleui/StatsGraphSeries.h"

namespace
{
TEST(StatsGraphBuckets, WidthIsAHundredthOfTheClockButAtLeastOneMillisecond)
{
    struct Case
    {
        float clock;
        float width;
    };
    for (const Case& c :
         {Case{0.0f, 1.0f}, Case{50.0f, 1.0f}, Case{100.0f, 1.0f}, Case{30000.0f, 300.0f}})
    {
        EXPECT_FLOAT_EQ(StatsGraphSeries::BucketWidth(c.clock), c.width) << c.clock;
    }
}

TEST(StatsGraphBuckets, IndexIsClampedToTheHundredBuckets)
{
    struct Case
    {
        float time;
        float width;
        int bucket;
    };
    for (const Case& c : {Case{0.0f, 300.0f, 0}, Case{299.9f, 300.0f, 0}, Case{300.0f, 300.0f, 1},
                          Case{29999.0f, 300.0f, 99}, Case{50000.0f, 300.0f, 99},
                          Case{-5.0f, 300.0f, 0}, Case{500.0f, 1.0f, 99}, Case{500.0f, 0.0f, 0}})
    {
        EXPECT_EQ(StatsGraphSeries::BucketOf(c.time, c.width), c.bucket)
            << c.time << " / " << c.width;
    }
}

class StatsGraphSeriesTest : public StatsFixture
{
protected:
    // Two delivered hits and a delivered miss, one received hit, one by the squadron's second
    // fighter, and an event without an attacker; a 10 s battle has 100 ms buckets.
    void SetUp() override
    {
        StatsFixture::SetUp();
        events_ = {
            Hit(lineA_, enemyX_, laser_, 50.0f, 1, 2, 3, 4, 5),
            Hit(lineB_, enemyY_, cannon_, 250.0f, 0, 0, 0, 0, 10),
            Miss(lineA_, enemyY_, laser_, 2500.0f, 7),
            Hit(enemyX_, lineA_, cannon_, 9999.0f, 10, 20, 30, 40, 50),
            Hit(fighter2_, enemyX_, fighterCannon_, 120000.0f, 0, 0, 0, 0, 3),
            Hit(nullptr, enemyX_, laser_, 100.0f, 0, 0, 0, 0, 1000),
        };
    }
    StatsGraphSeries Aggregate(GraphMode mode, const StatsGraphSeries::Filters& filters = {})
    {
        StatsGraphSeries series;
        series.Aggregate(events_, player_.get(), mode, filters,
                         StatsGraphSeries::BucketWidth(10000.0f));
        return series;
    }
    static std::array<bool, 12> AllOn()
    {
        std::array<bool, 12> on{};
        on.fill(true);
        return on;
    }

    std::vector<SIM_DamageEvent> events_;
};

TEST_F(StatsGraphSeriesTest, EachAmountGoesToItsSeriesAtTheEventsBucket)
{
    StatsGraphSeries series = Aggregate(GraphMode::TimeMode);
    // Delivered: reflected, shield, armour stopped, armour, hull of the first hit at bucket 0.
    for (int s = 1; s <= 5; ++s)
    {
        EXPECT_FLOAT_EQ(series.Value(s, 0), static_cast<float>(s)) << s;
    }
    EXPECT_FLOAT_EQ(series.Value(5, 2), 10.0f);
    EXPECT_FLOAT_EQ(series.Value(0, 25), 7.0f); // the miss, only in the missed series
    EXPECT_FLOAT_EQ(series.Value(5, 25), 0.0f);
    EXPECT_FLOAT_EQ(series.Value(5, 99), 3.0f); // late events land in the last bucket
    // Received: 6..11 at bucket 99 (9999 ms).
    EXPECT_FLOAT_EQ(series.Value(6, 99), 0.0f);
    EXPECT_FLOAT_EQ(series.Value(7, 99), 10.0f);
    EXPECT_FLOAT_EQ(series.Value(11, 99), 50.0f);
    EXPECT_FLOAT_EQ(series.Total(0), 7.0f);
    EXPECT_FLOAT_EQ(series.Total(5), 18.0f); // the attacker-less 1000 counts nowhere
    EXPECT_FLOAT_EQ(series.Total(11), 50.0f);
    EXPECT_FLOAT_EQ(series.TimeScale(), 55.0f);
}

TEST_F(StatsGraphSeriesTest, ShipFiltersNeedBothShipsButTheModuleViewIgnoresThem)
{
    std::vector<const SIM_Ship*> selection = {lineA_, lineB_, fighter1_, enemyY_};
    StatsGraphSeries::Filters filters;
    filters.shipSelected = [&](const SIM_Ship& ship)
    { return StatsGraphSeries::IsShipSelected(ship, selection); };
    struct Case
    {
        GraphMode mode;
        float deliveredHull;
        float receivedHull;
    };
    // Enemy X deselected: its hit on line A and every hit on it drop out, except in the
    // module view, which counts by module type only.
    for (const Case& c :
         {Case{GraphMode::TimeMode, 10.0f, 0.0f}, Case{GraphMode::PieMode, 10.0f, 0.0f},
          Case{GraphMode::HpMode, 10.0f, 0.0f}, Case{GraphMode::ModuleMode, 18.0f, 50.0f}})
    {
        StatsGraphSeries series = Aggregate(c.mode, filters);
        EXPECT_FLOAT_EQ(series.Total(5), c.deliveredHull) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(series.Total(11), c.receivedHull) << static_cast<int>(c.mode);
    }
}

TEST_F(StatsGraphSeriesTest, OneFighterIconStandsForItsSquadron)
{
    const std::vector<const SIM_Ship*> selection = {fighter1_};
    EXPECT_TRUE(StatsGraphSeries::IsShipSelected(*fighter2_, selection));
    EXPECT_TRUE(StatsGraphSeries::IsShipSelected(*fighter1_, selection));
    EXPECT_FALSE(StatsGraphSeries::IsShipSelected(*lineA_, selection));
    std::vector<const SIM_Ship*> all = {fighter1_, enemyX_};
    StatsGraphSeries::Filters filters;
    filters.shipSelected = [&](const SIM_Ship& ship)
    { return StatsGraphSeries::IsShipSelected(ship, all); };
    EXPECT_FLOAT_EQ(Aggregate(GraphMode::TimeMode, filters).Total(5), 3.0f);
}

TEST_F(StatsGraphSeriesTest, ModuleFiltersActOnTheirOwnSide)
{
    StatsGraphSeries::Filters filters;
    filters.shipSelected = [](const SIM_Ship&) { return false; }; // ignored in this view
    filters.playerModuleSelected = [&](const SIM_ShipModuleType* type) { return type != laser_; };
    filters.enemyModuleSelected = [&](const SIM_ShipModuleType* type) { return type != laser_; };
    StatsGraphSeries series = Aggregate(GraphMode::ModuleMode, filters);
    EXPECT_FLOAT_EQ(series.Total(5), 13.0f); // the laser's 5 hull and 7 missed are gone
    EXPECT_FLOAT_EQ(series.Total(0), 0.0f);
    EXPECT_FLOAT_EQ(series.Total(11), 50.0f); // the enemy fired a cannon
    filters.enemyModuleSelected = [&](const SIM_ShipModuleType* type) { return type != cannon_; };
    EXPECT_FLOAT_EQ(Aggregate(GraphMode::ModuleMode, filters).Total(11), 0.0f);
}

TEST_F(StatsGraphSeriesTest, PiesShareTheSwitchedOnTotalsInWholeDegrees)
{
    StatsGraphSeries series = Aggregate(GraphMode::PieMode);
    // Delivered totals: missed 7, reflected 1, shield 2, armour stopped 3, armour 4, hull 18.
    auto pie = series.Pie(true, AllOn());
    ASSERT_EQ(pie.size(), 6u);
    EXPECT_EQ(pie[0].series, 0);
    EXPECT_EQ(pie[0].start, 0);
    EXPECT_EQ(pie[0].end, 72); // 7 / 35
    EXPECT_EQ(pie[5].series, 5);
    EXPECT_EQ(pie[5].start, 174);
    EXPECT_EQ(pie[5].end, 360);
    // Hull switched off: the other shares fill the circle.
    auto on = AllOn();
    on[5] = false;
    pie = series.Pie(true, on);
    ASSERT_EQ(pie.size(), 5u);
    EXPECT_EQ(pie.back().series, 4);
    EXPECT_EQ(pie.back().end, 360);
    EXPECT_EQ(pie[0].end, 148); // 7 / 17
    // Received: no missed share; a switched-off side gives an empty pie.
    auto received = series.Pie(false, AllOn());
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[0].series, 7);
    on.fill(false);
    EXPECT_TRUE(series.Pie(false, on).empty());
}

TEST_F(StatsGraphSeriesTest, WithoutAPlayerFleetEverySeriesIsEmpty)
{
    StatsGraphSeries series;
    series.Aggregate(events_, nullptr, GraphMode::TimeMode, {}, 100.0f);
    for (int s = 0; s < StatsGraphSeries::kSeriesCount; ++s)
    {
        EXPECT_FLOAT_EQ(series.Total(s), 0.0f);
    }
    EXPECT_FLOAT_EQ(series.TimeScale(), 20.0f);
}

TEST(StatsGraphStrength, AThirtySecondBattleAveragesThreeSamplesPerBucket)
{
    std::vector<SIM_StatsDatabase::StrengthSample> samples;
    for (int i = 0; i <= 300; ++i)
    {
        samples.push_back({1000 - i, 3 * i, static_cast<float>(i * 100)});
    }
    auto lines = StatsGraphSeries::AverageStrength(samples, StatsGraphSeries::BucketWidth(30000));
    EXPECT_FLOAT_EQ(lines.player[0], 999.0f); // 1000, 999, 998
    EXPECT_FLOAT_EQ(lines.enemy[0], 3.0f);    // 0, 3, 6
    EXPECT_FLOAT_EQ(lines.player[99], 1000.0f - 298.0f);
    EXPECT_FLOAT_EQ(lines.enemy[99], 3.0f * 298.0f);
    // The sample at 30 s would open a 101st bucket and is ignored.
    EXPECT_FLOAT_EQ(lines.scale, 999.0f * 1.1f);
}

TEST(StatsGraphStrength, ShortBattlesUseHundredMillisecondBucketsAndGapsStayEmpty)
{
    std::vector<SIM_StatsDatabase::StrengthSample> samples = {
        {100, 50, 0.0f}, {90, 40, 100.0f}, {80, 30, 450.0f}};
    auto lines = StatsGraphSeries::AverageStrength(samples, StatsGraphSeries::BucketWidth(0.0f));
    EXPECT_FLOAT_EQ(lines.player[0], 100.0f);
    EXPECT_FLOAT_EQ(lines.player[1], 90.0f);
    // A late sample moves the bucket end on once only: it lands in the next index.
    EXPECT_FLOAT_EQ(lines.player[2], 80.0f);
    EXPECT_FLOAT_EQ(lines.player[3], -1.0f);
    EXPECT_FLOAT_EQ(lines.scale, 110.0f);
    auto none = StatsGraphSeries::AverageStrength({}, 300.0f);
    EXPECT_FLOAT_EQ(none.player[0], -1.0f);
    EXPECT_FLOAT_EQ(none.scale, 20.0f);
}
} // namespace
