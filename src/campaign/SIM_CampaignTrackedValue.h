#pragma once
#include <cstddef>
#include <string>
#include <vector>

// One change of a tracked value this turn, with the reason the player is shown.
struct SIM_CampaignValueChange
{
    float amount = 0.0f;
    std::string reason;
    bool favourable = false;
    // How far the value moved for it (less than the amount where 0 or 1 stopped it).
    float applied = 0.0f;
};

// A value within 0..1 (a world's loyalty, its threat) with the changes made to it this turn.
struct SIM_CampaignTrackedValue
{
    std::vector<SIM_CampaignValueChange> changes;
    float value = 0.0f;
    bool changed = false;

    // Adds the amount, keeps the value within 0..1 and records the change (also when the
    // value did not move).
    void AddChange(const SIM_CampaignValueChange& change)
    {
        const float old = value;
        value += change.amount;
        value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        if (value != old)
        {
            changed = true;
        }
        changes.push_back(change);
        changes.back().applied = value - old;
    }
    // Takes a change of this turn back whose reason no longer holds: the value moves back by
    // what the change moved it, and the change is no longer listed.
    void Withdraw(std::size_t index)
    {
        if (index >= changes.size())
        {
            return;
        }
        value -= changes[index].applied;
        value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(index));
        changed = false;
        for (const SIM_CampaignValueChange& change : changes)
        {
            changed = changed || change.applied != 0.0f;
        }
    }
    void Clear()
    {
        changes.clear();
        changed = false;
    }
};
