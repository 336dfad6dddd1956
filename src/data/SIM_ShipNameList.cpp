/*
 * Reads one list of ship names and picks from it at random, optionally striking out the name it
 * picked.
 */
#include "data/SIM_ShipNameList.h"

#include "engine/GIniSection.h"
#include "platform/RuntimeRandom.h"
#include "platform/RuntimeRandomGenerator.h"

#include <algorithm>

SIM_ShipNameList::SIM_ShipNameList(const std::string& filePath) : name_(ListNameFromPath(filePath))
{
    GIniSection section;
    section.Load(filePath, "names");
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        // The names are the keys of the section; a value beside a key is ignored.
        names_.push_back(pair.key);
    }
}

std::string SIM_ShipNameList::ListNameFromPath(const std::string& filePath)
{
    std::size_t slash = filePath.find_last_of("/\\");
    std::string file = slash == std::string::npos ? filePath : filePath.substr(slash + 1);
    // With no dot, find gives npos and the whole file name is kept; "data/shipnames/rebel.v2.txt"
    // gives "rebel".
    return file.substr(0, file.find('.'));
}

std::string SIM_ShipNameList::PickName(bool remove)
{
    return PickName(remove, platform::SharedRuntimeRandom());
}

std::string SIM_ShipNameList::PickName(bool remove, platform::RuntimeRandomGenerator& generator)
{
    // Drawn before the empty check, so each pick uses up one number whatever the list holds.
    int r = generator.Next();
    if (names_.empty())
    {
        return "ship_" + std::to_string(r % 9000);
    }
    // With 5 names, a draw of 14 picks index 4. The name is copied because RemoveName erases the
    // element.
    std::string picked = names_[static_cast<std::size_t>(r) % names_.size()];
    if (remove)
    {
        RemoveName(picked);
    }
    return picked;
}

void SIM_ShipNameList::RemoveName(const std::string& name)
{
    names_.erase(std::remove(names_.begin(), names_.end(), name), names_.end());
}
