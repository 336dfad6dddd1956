#pragma once
#include <memory>
#include <string>
#include <vector>

class SIM_DeployedShip;

// The orders new ships of one design start with, as the player saved them from a ship. One
// file per design in the user's orders folder, named from the design name made safe.
class SIM_DefaultOrders
{
public:
    struct Record
    {
        std::string behaviourName;
        float float1 = 0.0f;
        float float2 = 0.0f;
    };

    virtual ~SIM_DefaultOrders() = default;

    // The set of that design (exact name), or null; loads every file on first use.
    static SIM_DefaultOrders* Find(const std::string& designName);
    // Reads every "*.txt" file of the orders folder (once per run).
    static void LoadAll();
    // Forgets every set, so the next Find reads the folder again.
    static void Release();
    // Makes the ship's untargeted orders the defaults of its design and saves them; false
    // (logged) when the file could not be written.
    static bool SaveFromShip(const SIM_DeployedShip& ship);

    void Load(const std::string& path);
    // False (logged) when the name makes no file inside the orders folder or the write fails.
    bool Save() const;
    std::string MakeFileText() const;

    std::vector<Record> records;
    std::string designName;
};
