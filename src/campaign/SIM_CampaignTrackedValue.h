#pragma once
#include <string>
#include <vector>

// One change of a tracked value this turn, with the reason the player is shown.
struct SIM_CampaignValueChange
{
    float amount = 0.0f;
    std::string reason;
    bool favourable = false;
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
    }
    void Clear()
    {
        changes.clear();
        changed = false;
    }
};
