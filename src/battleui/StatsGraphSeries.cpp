/*
 * Turns damage events and strength samples into the numbers behind the statistics graph. Aggregate
 * fills values_, by series and time bucket, and totals_, by series; it must run before TimeScale
 * and Pie, which read them. The other methods work from their arguments alone. Series 0 to 5 are
 * the six outcomes of shots by the player's fleet, and 6 to 11 the same outcomes for shots by
 * other ships.
 */
#include "battleui/StatsGraphSeries.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Ship.h"
#include "engine/TextFunctions.h"

bool StatsGraphSeries::IsShipSelected(const SIM_Ship& ship,
                                      const std::vector<const SIM_Ship*>& selection)
{
    for (const SIM_Ship* chosen : selection)
    {
        // One chosen ship selects its whole squadron. The null check keeps ships without a
        // squadron from matching each other. The selection must not contain null pointers.
        if (chosen == &ship || (ship.squadron != nullptr && chosen->squadron == ship.squadron))
        {
            return true;
        }
    }
    return false;
}

float StatsGraphSeries::BucketWidth(float battleClock)
{
    // The lower limit of 1 keeps the width positive even for a battle clock of 0, so it can be
    // used as a divisor.
    return std::max(battleClock / static_cast<float>(kBucketCount), 1.0f);
}

int StatsGraphSeries::BucketOf(float time, float bucketWidth)
{
    // Written as negated comparisons so that a NaN also ends up in bucket 0, along with zero and
    // negative times.
    if (!(bucketWidth > 0.0f) || !(time > 0.0f))
    {
        return 0;
    }
    const float bucket = time / bucketWidth;
    // Compared before the conversion, since a float too large for an int must not be cast. An
    // event at the very end of the battle would otherwise get the index kBucketCount, one past the
    // last bucket.
    if (bucket >= static_cast<float>(kBucketCount - 1))
    {
        return kBucketCount - 1;
    }
    return static_cast<int>(bucket);
}

void StatsGraphSeries::Aggregate(const std::vector<SIM_DamageEvent>& events,
                                 const SIM_Fleet* playerFleet, GraphMode mode,
                                 const Filters& filters, float bucketWidth)
{
    // Cleared before the fleet check, so a call without a player fleet leaves zeros and not the
    // figures of the previous call.
    values_ = {};
    totals_ = {};
    if (playerFleet == nullptr)
    {
        return;
    }
    // An unset filter lets each ship through; the module filters below work the same way.
    auto shipIn = [&](const SIM_Ship& ship)
    { return !filters.shipSelected || filters.shipSelected(ship); };
    for (const SIM_DamageEvent& event : events)
    {
        if (event.attackerShip == nullptr || event.targetShip == nullptr)
        {
            continue;
        }
        const int bucket = BucketOf(event.time, bucketWidth);
        // Both the attacker and the target must pass the ship filter. The module view skips this
        // test and filters by the attacking weapon instead, with the filter of the side that
        // fired.
        if (mode != GraphMode::ModuleMode &&
            (!shipIn(*event.attackerShip) || !shipIn(*event.targetShip)))
        {
            continue;
        }
        // The attacker's fleet alone decides the side, so a shot at a ship of the player's own
        // fleet still counts as delivered.
        const bool delivered = event.attackerShip->fleet == playerFleet;
        if (mode == GraphMode::ModuleMode)
        {
            const auto& moduleIn =
                delivered ? filters.playerModuleSelected : filters.enemyModuleSelected;
            if (moduleIn && !moduleIn(event.attackerModuleType))
            {
                continue;
            }
        }
        // Missed, reflected by the shield's resistance, shield damage, stopped whole by the
        // armour, armour damage, hull damage.
        const int first = delivered ? 0 : 6;
        // The first amount is filled only for a miss, with the damage the shot carried: a miss
        // with 30 damage adds 30 to series 0 or 6. For a hit it is 0, and the other five show
        // where the damage went.
        const float amounts[6] = {event.hit == 0 ? event.damage : 0.0f,
                                  event.shieldDeflected,
                                  event.shieldAbsorbed,
                                  event.armourDeflected,
                                  event.armourAbsorbed,
                                  event.hullDamage};
        for (int k = 0; k < 6; ++k)
        {
            values_[first + k][bucket] += amounts[k];
            totals_[first + k] += amounts[k];
        }
    }
}

float StatsGraphSeries::TimeScale() const
{
    float largest = 0.0f;
    for (const auto& series : values_)
    {
        for (float value : series)
        {
            largest = std::max(largest, value);
        }
    }
    // Leaves a tenth of headroom above the highest value, so 100 gives a scale of 110. The minimum
    // of 20 keeps the scale usable when there is no damage.
    return std::max(largest * 1.1f, 20.0f);
}

std::vector<StatsGraphSeries::PieSegment>
StatsGraphSeries::Pie(bool delivered, const std::array<bool, kSeriesCount>& on) const
{
    const int first = delivered ? 0 : 6;
    float sum = 0.0f;
    for (int s = first; s < first + 6; ++s)
    {
        if (on[s])
        {
            sum += totals_[s];
        }
    }
    std::vector<PieSegment> segments;
    // With nothing switched on or no damage there is no pie, and the division by sum below is
    // never reached.
    if (!(sum > 0.0f))
    {
        return segments;
    }
    float running = 0.0f;
    for (int s = first; s < first + 6; ++s)
    {
        if (!on[s] || !(totals_[s] > 0.0f))
        {
            continue;
        }
        // Both angles are cut from the running total instead of adding up rounded slices, so each
        // slice starts where the last one ended. Totals of 1 and 3 give 0 to 90 and 90 to 360.
        const int start = static_cast<int>(360.0f * (running / sum));
        running += totals_[s];
        const int end = std::min(static_cast<int>(360.0f * (running / sum)), 360);
        // A slice that covers no whole degree is left out: with totals of 1 and 999 the first
        // would end at 0.36, cut to 0. The next slice then starts at the same degree, so no gap
        // appears.
        if (start < end)
        {
            segments.push_back({s, start, end});
        }
    }
    return segments;
}

StatsGraphSeries::StrengthLines
StatsGraphSeries::AverageStrength(const std::vector<SIM_StatsDatabase::StrengthSample>& samples,
                                  float bucketWidth)
{
    StrengthLines lines;
    // Buckets that receive no sample keep -1. The search for the largest value starts at 0 and so
    // ignores them.
    lines.player.fill(-1.0f);
    lines.enemy.fill(-1.0f);
    // These buckets are at least 100 wide even if the damage buckets are narrower, so the same
    // index need not mean the same time in both.
    const float width = std::max(bucketWidth, 100.0f);
    float end = width;
    int index = 0;
    double playerSum = 0.0;
    double enemySum = 0.0;
    int count = 0;
    auto store = [&]()
    {
        // The count check avoids a division by zero when there are no samples; the index check
        // drops averages beyond the last bucket.
        if (count > 0 && index < kBucketCount)
        {
            lines.player[index] = static_cast<float>(playerSum / count);
            lines.enemy[index] = static_cast<float>(enemySum / count);
        }
    };
    for (const auto& sample : samples)
    {
        // Relies on the samples being in order of their clock, because a closed bucket is not
        // opened again.
        if (sample.clock < end)
        {
            playerSum += sample.player;
            enemySum += sample.enemy;
            ++count;
            continue;
        }
        store();
        // Moved on once however late the sample is, so a gap shifts the later buckets.
        end += width;
        // With a width of 100, samples at 50, 120 and 450 land in buckets 0, 1 and 2, though 450
        // lies in the fifth interval.
        ++index;
        playerSum = sample.player;
        enemySum = sample.enemy;
        count = 1;
    }
    // The loop stores a bucket when a later sample closes it, so the last one has to be stored
    // here.
    store();
    float largest = 0.0f;
    for (int b = 0; b < kBucketCount; ++b)
    {
        largest = std::max({largest, lines.player[b], lines.enemy[b]});
    }
    lines.scale = std::max(largest * 1.1f, 20.0f);
    return lines;
}

std::vector<StatsGraphSeries::WeaponShare>
StatsGraphSeries::WeaponShares(const std::vector<SIM_DamageEvent>& events,
                               const SIM_Fleet* playerFleet, bool delivered,
                               const std::vector<const SIM_ShipModuleType*>& weapons,
                               const std::function<bool(const SIM_ShipModuleType*)>& selected)
{
    std::vector<WeaponShare> shares;
    // One entry for each listed weapon, in the order given and kept even with no damage, so an
    // index into the result is also an index into weapons.
    for (const SIM_ShipModuleType* type : weapons)
    {
        shares.push_back({type, 0.0f, 0, 0});
    }
    if (playerFleet == nullptr)
    {
        return shares;
    }
    float sum = 0.0f;
    for (const SIM_DamageEvent& event : events)
    {
        // Misses are left out here, as are shots by the side that was not asked for.
        if (event.attackerShip == nullptr || event.targetShip == nullptr || event.hit == 0 ||
            (event.attackerShip->fleet == playerFleet) != delivered)
        {
            continue;
        }
        if (selected && !selected(event.attackerModuleType))
        {
            continue;
        }
        auto share = std::find_if(shares.begin(), shares.end(),
                                  [&](const WeaponShare& entry)
                                  { return entry.type == event.attackerModuleType; });
        // Damage by a type that is not listed is not added to sum either, so the shares are
        // relative to the listed weapons.
        if (share == shares.end())
        {
            continue;
        }
        const float landed = event.shieldDeflected + event.shieldAbsorbed + event.armourDeflected +
                             event.armourAbsorbed + event.hullDamage;
        share->amount += landed;
        sum += landed;
    }
    if (!(sum > 0.0f))
    {
        return shares;
    }
    float running = 0.0f;
    for (WeaponShare& share : shares)
    {
        // Same running total as in Pie, but entries stay in place: a weapon without damage gets an
        // equal start and end, and the caller can tell from this that there is nothing to draw.
        share.start = static_cast<int>(360.0f * (running / sum));
        running += share.amount;
        share.end = std::min(static_cast<int>(360.0f * (running / sum)), 360);
    }
    return shares;
}

int StatsGraphSeries::SharePercent(const std::vector<WeaponShare>& shares, std::size_t index)
{
    float sum = 0.0f;
    for (const WeaponShare& share : shares)
    {
        sum += share.amount;
    }
    if (!(sum > 0.0f) || index >= shares.size())
    {
        return 0;
    }
    // Each share is rounded by itself, so the percentages need not add up to 100: three equal
    // shares give 33 each.
    return static_cast<int>(std::lround(shares[index].amount / sum * 100.0f));
}

std::vector<float> StatsGraphSeries::ValueTicks(float scale)
{
    std::vector<float> ticks{0.0f};
    if (!(scale > 0.0f))
    {
        return ticks;
    }
    // The smallest round step (1, 2 or 5 times a power of ten) that needs at most 4 steps.
    const float rough = scale / 4.0f;
    // For a scale of 110 the rough step is 27.5 and the power 10; 10 and 20 are too small, so the
    // step is 50 and the ticks are 0, 50 and 100.
    const float power = std::pow(10.0f, std::floor(std::log10(rough)));
    // Applies when even the factor 5 is too small: a scale of 22 needs at least 5.5, so the step
    // becomes 10.
    float step = power * 10.0f;
    for (float factor : {1.0f, 2.0f, 5.0f})
    {
        if (factor * power >= rough)
        {
            step = factor * power;
            break;
        }
    }
    for (float value = step; value <= scale; value += step)
    {
        ticks.push_back(value);
    }
    return ticks;
}

std::vector<float> StatsGraphSeries::TimeTicks(float spanMs)
{
    std::vector<float> ticks{0.0f};
    if (!(spanMs > 0.0f))
    {
        return ticks;
    }
    // The smallest round step of seconds that needs at most 6 steps.
    float stepMs = 600000.0f;
    // The candidates rise, so the first that fits is the smallest. A span of 90 seconds needs 9
    // steps of 10 seconds but 6 of 15, so 15 is taken. Spans above 30 minutes keep the step of 10
    // minutes, and beyond an hour that makes more than 6 steps.
    for (float seconds : {1.0f, 2.0f, 5.0f, 10.0f, 15.0f, 30.0f, 60.0f, 120.0f, 300.0f})
    {
        if (spanMs / (seconds * 1000.0f) <= 6.0f)
        {
            stepMs = seconds * 1000.0f;
            break;
        }
    }
    for (float time = stepMs; time <= spanMs; time += stepMs)
    {
        ticks.push_back(time);
    }
    return ticks;
}

std::string StatsGraphSeries::TimeLabel(float ms)
{
    // Rounded to whole seconds before the split into minutes, so 59600 ms reads 1:00 and not 0:60.
    // Negative times read 0:00.
    const int seconds = static_cast<int>(std::max(ms, 0.0f) / 1000.0f + 0.5f);
    return FormatText("%d:%02d", seconds / 60, seconds % 60);
}
