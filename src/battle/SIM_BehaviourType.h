#pragma once
#include <memory>
#include <string>
#include <vector>

// One behaviour a ship's standing orders can name (attack cruisers, escort, cautious ...),
// read from a row of data/behaviors.csv. The rows start with the spreadsheet marker field
// "#", which the loader skips, so the behaviour's name is the row's second field.
class SIM_BehaviourType
{
public:
    virtual ~SIM_BehaviourType() = default;

    // Loads data/behaviors.csv (dropping any types loaded before).
    static void LoadAll();
    static void Release();
    // The loaded types in file order.
    static const std::vector<std::unique_ptr<SIM_BehaviourType>>& All();

    // Reads one spreadsheet row; false when it holds no name.
    bool ReadRow(const std::string& row);

    const std::string& GetName() const { return name; }
    const std::string& GetDisplayName() const { return displayText; }

    std::string name;
    std::string displayText;
    std::string description;
    bool usesFloat1 = false;
    bool usesFloat2 = false;
    bool needsTarget = false;
    std::string float1Label;
    std::string float2Label;
    float float1Min = 0.0f;
    float float1Max = 0.0f;
    float float2Min = 0.0f;
    float float2Max = 0.0f;
    std::string float1Unit;
    std::string float2Unit;
    float float1Default = 0.0f;
    float float2Default = 0.0f;
};

// The behaviour of that exact name; loads the file on first use. A missing name is fatal
// ("Failed to find AI Behaviour Type"): the install data must hold every behaviour it uses.
SIM_BehaviourType& GetBehaviourType(const std::string& name);
// The same without the fatal error, for orders that come from outside the install data.
SIM_BehaviourType* FindBehaviourType(const std::string& name);
