#pragma once
#include <cstddef>
#include <string>
#include <vector>

// What a change of a tracked value stands for, so the rules find a change again without
// reading its shown (translated) reason.
enum class SIM_CampaignChangeKind
{
    Ordinary,
    Garrison,
};

// One change of a tracked value this turn, with the reason the player is shown.
struct SIM_CampaignValueChange
{
    float amount = 0.0f;
    std::string reason;
    bool favourable = false;
    SIM_CampaignChangeKind kind = SIM_CampaignChangeKind::Ordinary;
    // The value before and after the change (they differ by less than the amount where 0 or 1
    // stopped it).
    float from = 0.0f;
    float to = 0.0f;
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
        changes.push_back(change);
        Apply(changes.back(), value);
        value = changes.back().to;
        changed = changed || changes.back().to != changes.back().from;
    }
    // Takes a change of this turn back whose reason no longer holds: the changes after it are
    // made again from the value it started from, so one that 0 or 1 stopped may now count in
    // full, and the change is no longer listed. A value set outright after the change stands.
    void Withdraw(std::size_t index)
    {
        if (index >= changes.size())
        {
            return;
        }
        float replayed = changes[index].from;
        float recorded = changes[index].to;
        changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(index));
        bool setOutright = false;
        for (std::size_t i = index; i < changes.size() && !setOutright; ++i)
        {
            SIM_CampaignValueChange& later = changes[i];
            // A later change that did not start where the one before it ended follows a value
            // set outright; from there on nothing depends on the withdrawn change.
            setOutright = later.from != recorded;
            if (!setOutright)
            {
                recorded = later.to;
                Apply(later, replayed);
                replayed = later.to;
            }
        }
        if (!setOutright && value == recorded)
        {
            value = replayed;
        }
        changed = false;
        for (const SIM_CampaignValueChange& change : changes)
        {
            changed = changed || change.to != change.from;
        }
    }
    // Finds the last change of this turn of the kind, or the number of changes when none is.
    std::size_t FindLast(SIM_CampaignChangeKind kind) const
    {
        for (std::size_t i = changes.size(); i-- > 0;)
        {
            if (changes[i].kind == kind)
            {
                return i;
            }
        }
        return changes.size();
    }
    void Clear()
    {
        changes.clear();
        changed = false;
    }

private:
    static void Apply(SIM_CampaignValueChange& change, float start)
    {
        const float moved = start + change.amount;
        change.from = start;
        change.to = moved < 0.0f ? 0.0f : (moved > 1.0f ? 1.0f : moved);
    }
};
