/*
 * Keeps one shared list of behaviour types, filled from a spreadsheet the first time it is asked
 * for and searched by exact name. The list owns its entries, so pointers and references handed out
 * last until the next LoadAll or Release.
 */
#include "battle/SIM_BehaviourType.h"

#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GTokenizer.h"

namespace
{
constexpr const char* kBehavioursFile = "data/behaviors.csv";

std::vector<std::unique_ptr<SIM_BehaviourType>>& Types()
{
    static std::vector<std::unique_ptr<SIM_BehaviourType>> types;
    return types;
}
bool loaded = false;
} // namespace

void SIM_BehaviourType::LoadAll()
{
    Types().clear();
    // Set before reading, so a file that yields no rows is not read again on every call to All.
    loaded = true;
    for (const std::string& row : LoadSpreadsheet(kBehavioursFile))
    {
        auto type = std::make_unique<SIM_BehaviourType>();
        if (type->ReadRow(row))
        {
            Types().push_back(std::move(type));
        }
    }
}

void SIM_BehaviourType::Release()
{
    Types().clear();
    loaded = false;
}

const std::vector<std::unique_ptr<SIM_BehaviourType>>& SIM_BehaviourType::All()
{
    if (!loaded)
    {
        LoadAll();
    }
    return Types();
}

// Columns are read purely by position, so the order of these calls must match the spreadsheet. A
// row without a name is rejected and LoadAll discards it.
bool SIM_BehaviourType::ReadRow(const std::string& row)
{
    GTokenizer tokens;
    tokens.Init(row);
    tokens.NextToken(); // the spreadsheet marker "#"
    name = tokens.NextString();
    displayText = tokens.NextString();
    description = tokens.NextString();
    usesFloat1 = tokens.NextInt() != 0;
    usesFloat2 = tokens.NextInt() != 0;
    needsTarget = tokens.NextInt() != 0;
    float1Label = tokens.NextString();
    float2Label = tokens.NextString();
    float1Unit = tokens.NextString();
    float2Unit = tokens.NextString();
    float1Min = tokens.NextFloat();
    float1Max = tokens.NextFloat();
    float2Min = tokens.NextFloat();
    float2Max = tokens.NextFloat();
    float1Default = tokens.NextFloat();
    float2Default = tokens.NextFloat();
    return !name.empty();
}

// Compares in list order, so the first of two rows with the same name wins.
SIM_BehaviourType* FindBehaviourType(const std::string& name)
{
    for (const auto& type : SIM_BehaviourType::All())
    {
        if (type->name == name)
        {
            return type.get();
        }
    }
    return nullptr;
}

// For names that must exist: an unknown one is a fatal error, where FindBehaviourType answers
// null.
SIM_BehaviourType& GetBehaviourType(const std::string& name)
{
    SIM_BehaviourType* type = FindBehaviourType(name);
    if (type == nullptr)
    {
        VLT_FATAL("Failed to find AI Behaviour Type");
    }
    return *type;
}
