/*
 * Checks how damage events and strength samples become the numbers behind the battle graphs: time
 * buckets, series totals, pie slices, weapon shares, strength lines and axis marks. The fixture
 * writes six events between the base class's ships, and its Aggregate helper runs them through a
 * fresh series object. Series 0 to 5 hold what the player delivered (missed, reflected, shield,
 * armour stopped, armour, hull) and 6 to 11 the same kinds received; totals, pies and their
 * switches share these indices. Strength lines, weapon shares and axes come from static calls that
 * need no aggregated series.
 */
#include <gtest/gtest.h>

#include "StatsTestSupport.h"

#include <functional>
#include <string>
#include <vector>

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
    // 50 / 100 would give half a millisecond and a zero clock no width at all, so both are raised
    // to 1; 30000 / 100 = 300.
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
    // The quotient is cut, not rounded: 299.9 / 300 stays in bucket 0. 50000 / 300 = 166 is held
    // at 99, a negative time at 0, and a zero width gives bucket 0.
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
        // These pointers exist only after the base SetUp. With 100 ms buckets the 120000 ms event
        // would be in bucket 1200 and is held at 99. Amounts run reflected, shield, armour
        // stopped, armour, hull, so the first hit is worth 15 and the enemy's 150.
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
    // One switch per series index: on[5] is delivered hull, and the received side starts at 6.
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
    // Received kinds sit six places after the delivered ones: reflected 1 + 6 = 7, hull 5 + 6 =
    // 11.
    EXPECT_FLOAT_EQ(series.Value(7, 99), 10.0f);
    EXPECT_FLOAT_EQ(series.Value(11, 99), 50.0f);
    EXPECT_FLOAT_EQ(series.Total(0), 7.0f);
    EXPECT_FLOAT_EQ(series.Total(5), 18.0f); // the attacker-less 1000 counts nowhere
    EXPECT_FLOAT_EQ(series.Total(11), 50.0f);
    // The scale is the highest single value plus a tenth, 50 * 1.1 = 55; the kinds in one bucket
    // are not added up.
    EXPECT_FLOAT_EQ(series.TimeScale(), 55.0f);
}

TEST_F(StatsGraphSeriesTest, ShipFiltersNeedBothShipsButTheModuleViewIgnoresThem)
{
    std::vector<const SIM_Ship*> selection = {lineA_, lineB_, fighter1_, enemyY_};
    StatsGraphSeries::Filters filters;
    // The lambda holds selection by reference, so the vector has to outlive the Aggregate calls
    // that use the filter.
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
        // Only line B's 10 on enemy Y has both ships selected; the module view keeps 5 + 10 + 3 =
        // 18 and the 50 received.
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
    // Only the second fighter's hit on enemy X passes: it counts through its squadron mate, while
    // lines A and B are not selected.
    EXPECT_FLOAT_EQ(Aggregate(GraphMode::TimeMode, filters).Total(5), 3.0f);
}

TEST_F(StatsGraphSeriesTest, ModuleFiltersActOnTheirOwnSide)
{
    StatsGraphSeries::Filters filters;
    filters.shipSelected = [](const SIM_Ship&) { return false; }; // ignored in this view
    // The player's filter tests the weapon of delivered events, the enemy's that of received ones.
    // Without the laser 10 + 3 = 13 hull is left.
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
    // Slice edges come from the running sum, cut to whole degrees: hull starts at 17 / 35 * 360 =
    // 174.9, so 174. The last sum is the whole total, so the circle closes at 360.
    ASSERT_EQ(pie.size(), 6u);
    EXPECT_EQ(pie[0].series, 0);
    EXPECT_EQ(pie[0].start, 0);
    EXPECT_EQ(pie[0].end, 72); // 7 / 35
    EXPECT_EQ(pie[5].series, 5);
    EXPECT_EQ(pie[5].start, 174);
    EXPECT_EQ(pie[5].end, 360);
    // Hull switched off: the other shares fill the circle.
    auto on = AllOn();
    // A switched-off share leaves both the list and the total: 35 - 18 = 17, and 7 / 17 * 360 =
    // 148.2 ends at 148.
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
    // Without a player fleet no event belongs to a side, so nothing is counted and the scale takes
    // its value for empty data, 20.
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
        // Samples come every 100 ms, so a 300 ms bucket takes three. Both strengths change evenly,
        // which makes each average the middle sample's value.
        samples.push_back({1000 - i, 3 * i, static_cast<float>(i * 100)});
    }
    auto lines = StatsGraphSeries::AverageStrength(samples, StatsGraphSeries::BucketWidth(30000));
    EXPECT_FLOAT_EQ(lines.player[0], 999.0f); // 1000, 999, 998
    EXPECT_FLOAT_EQ(lines.enemy[0], 3.0f);    // 0, 3, 6
    // Bucket 99 holds samples 297 to 299: 702 for the player and 894 for the enemy, both below the
    // 999 that sets the scale.
    EXPECT_FLOAT_EQ(lines.player[99], 1000.0f - 298.0f);
    EXPECT_FLOAT_EQ(lines.enemy[99], 3.0f * 298.0f);
    // The sample at 30 s would open a 101st bucket and is ignored.
    EXPECT_FLOAT_EQ(lines.scale, 999.0f * 1.1f);
}

TEST(StatsGraphStrength, ShortBattlesUseHundredMillisecondBucketsAndGapsStayEmpty)
{
    std::vector<SIM_StatsDatabase::StrengthSample> samples = {
        {100, 50, 0.0f}, {90, 40, 100.0f}, {80, 30, 450.0f}};
    // BucketWidth(0) is 1 ms, yet the samples at 0 and 100 ms land in neighbouring buckets, as the
    // averaging works with 100 ms here.
    auto lines = StatsGraphSeries::AverageStrength(samples, StatsGraphSeries::BucketWidth(0.0f));
    EXPECT_FLOAT_EQ(lines.player[0], 100.0f);
    EXPECT_FLOAT_EQ(lines.player[1], 90.0f);
    // A late sample moves the bucket end on once only: it lands in the next index.
    EXPECT_FLOAT_EQ(lines.player[2], 80.0f);
    // -1 marks a bucket without samples, since 0 can be a real strength.
    EXPECT_FLOAT_EQ(lines.player[3], -1.0f);
    EXPECT_FLOAT_EQ(lines.scale, 110.0f);
    auto none = StatsGraphSeries::AverageStrength({}, 300.0f);
    EXPECT_FLOAT_EQ(none.player[0], -1.0f);
    EXPECT_FLOAT_EQ(none.scale, 20.0f);
}
} // namespace

// The weapon view: each weapon type's slice is what its hits landed (misses land nothing),
// in the filter's order, and the legend's percentages are those slices.
TEST_F(StatsGraphSeriesTest, WeaponSharesSliceWhatEachWeaponLanded)
{
    const std::vector<const SIM_ShipModuleType*> weapons = {laser_, cannon_, fighterCannon_};
    struct Case
    {
        const char* what;
        std::function<bool(const SIM_ShipModuleType*)> selected;
        std::array<float, 3> amounts;
        std::array<int, 3> ends;
        std::array<int, 3> percents;
    };
    // A null filter selects each weapon. Ends are cut to whole degrees, but percentages are
    // rounded from the amounts: 15 / 28 = 53.6 % gives 54, where 192 of 360 degrees would give 53.
    // Rounded one by one, 54 + 36 + 11 make 101.
    const Case cases[] = {
        // 15 + 10 + 3 = 28: 192.9, 321.4 and 360 degrees.
        {"all", nullptr, {15.0f, 10.0f, 3.0f}, {192, 321, 360}, {54, 36, 11}},
        {"without the laser",
         [this](const SIM_ShipModuleType* type) { return type != laser_; },
         {0.0f, 10.0f, 3.0f},
         {0, 276, 360},
         {0, 77, 23}},
    };
    for (const Case& c : cases)
    {
        const auto shares =
            StatsGraphSeries::WeaponShares(events_, player_.get(), true, weapons, c.selected);
        ASSERT_EQ(shares.size(), 3u) << c.what;
        int start = 0;
        for (std::size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(shares[i].type, weapons[i]) << c.what;
            EXPECT_FLOAT_EQ(shares[i].amount, c.amounts[i]) << c.what << " " << i;
            // Slices join end to end, so a deselected weapon keeps its place in the list with no
            // width.
            EXPECT_EQ(shares[i].start, start) << c.what << " " << i;
            EXPECT_EQ(shares[i].end, c.ends[i]) << c.what << " " << i;
            EXPECT_EQ(StatsGraphSeries::SharePercent(shares, i), c.percents[i]) << c.what;
            start = shares[i].end;
        }
    }
    // Received: the enemy's one hit, a whole pie; weapons the list lacks count nowhere.
    const auto received =
        StatsGraphSeries::WeaponShares(events_, player_.get(), false, {cannon_}, nullptr);
    ASSERT_EQ(received.size(), 1u);
    // The landed amount adds all five kinds: 10 + 20 + 30 + 40 + 50 = 150.
    EXPECT_FLOAT_EQ(received[0].amount, 150.0f);
    EXPECT_EQ(received[0].end, 360);
    const auto none =
        StatsGraphSeries::WeaponShares(events_, player_.get(), false, {laser_}, nullptr);
    // The enemy landed no laser hit, so the total is zero; the entry remains, with an empty slice
    // and 0 percent.
    EXPECT_EQ(none[0].end, 0);
    EXPECT_EQ(StatsGraphSeries::SharePercent(none, 0), 0);
}

TEST(StatsGraphAxes, ValuesAndTimesAreMarkedInRoundSteps)
{
    struct ValueCase
    {
        float scale;
        std::vector<float> ticks;
    };
    // Marks stop at the last step the scale reaches: 1100 ends at 1000 and 55 at 40, while 20
    // falls on a step and is marked itself.
    const ValueCase values[] = {
        {1100.0f, {0.0f, 500.0f, 1000.0f}},
        {20.0f, {0.0f, 5.0f, 10.0f, 15.0f, 20.0f}},
        {55.0f, {0.0f, 20.0f, 40.0f}},
        {0.0f, {0.0f}},
    };
    for (const ValueCase& c : values)
        EXPECT_EQ(StatsGraphSeries::ValueTicks(c.scale), c.ticks) << c.scale;
    struct TimeCase
    {
        float spanMs;
        std::vector<std::string> labels;
    };
    // The first span is 99 buckets of 900 ms, so 1:30 lies just past its end and gets no mark;
    // 600000 ms falls on a step and shows 10:00.
    const TimeCase times[] = {
        {89100.0f, {"0:00", "0:15", "0:30", "0:45", "1:00", "1:15"}}, // a 90 s battle
        {5940.0f, {"0:00", "0:01", "0:02", "0:03", "0:04", "0:05"}},
        {600000.0f, {"0:00", "2:00", "4:00", "6:00", "8:00", "10:00"}},
    };
    for (const TimeCase& c : times)
    {
        std::vector<std::string> labels;
        for (float time : StatsGraphSeries::TimeTicks(c.spanMs))
            labels.push_back(StatsGraphSeries::TimeLabel(time));
        EXPECT_EQ(labels, c.labels) << c.spanMs;
    }
}
