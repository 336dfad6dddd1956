#pragma once
#include <string>
#include <vector>

namespace platform
{
class RuntimeRandomGenerator;
}

// One file of data/shipnames: a list of ship names named after the file's stem.
class SIM_ShipNameList
{
public:
    explicit SIM_ShipNameList(const std::string& filePath);
    SIM_ShipNameList(std::string name, std::vector<std::string> names)
        : name_(std::move(name)), names_(std::move(names))
    {
    }

    // A random name from the generator; with remove set every copy of it leaves the list. An
    // empty list gives "ship_%d" with a number from 0 to 8999.
    std::string PickName(bool remove, platform::RuntimeRandomGenerator& generator);
    // The same pick with the runtime generator.
    std::string PickName(bool remove);
    void RemoveName(const std::string& name);

    const std::string& GetName() const { return name_; }
    const std::vector<std::string>& GetNames() const { return names_; }

    // The file name after the last "/" or "\" and before the first ".".
    static std::string ListNameFromPath(const std::string& filePath);

private:
    std::string name_;
    std::vector<std::string> names_;
};
