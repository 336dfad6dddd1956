#pragma once
#include <string>

// One anomaly of a scenario: a kind name, its multiplier (0 for flag kinds) and whether the
// kind carries an amount.
class SIM_Anomaly
{
public:
    SIM_Anomaly() = default;
    SIM_Anomaly(std::string kind, float amount, bool withAmount)
        : type(std::move(kind)), value(amount), hasAmount(withAmount)
    {
    }

    // "ANOMALYDESC_" + kind from the string table, with <AMOUNT> as the percentage change.
    std::string GetDescription() const;

    std::string type;
    float value = 0.0f;
    bool hasAmount = false;
};
