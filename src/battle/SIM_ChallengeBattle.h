#pragma once
#include <memory>
#include <string>
#include <vector>

class SIM_DeployedFleet;
class SIM_Scenario;
class SIM_ShipDesign;

// An accepted online challenge as one value: the scenario it is fought on, the sender's fleet
// turned round onto the enemy side, what the file says of the challenge, and the designs it
// holds in the design registry. The challenge file makes it from a downloaded file; the
// deployment screen holds it and hands its scenario and a copy of its fleet to each battle it
// sets up, whose session keeps it while that battle lasts. When the last holder lets it go,
// the designs it brought leave the registry, unless another accepted challenge or a campaign
// still holds them. Main thread only.
class SIM_ChallengeBattle
{
public:
    // Which challenge it is and the header of its file.
    struct Record
    {
        std::string id;
        std::string sender;
        std::string recipient;
        std::string taunt;
    };

    // Takes a hold on each design (challenge designs in the registry).
    SIM_ChallengeBattle(std::unique_ptr<SIM_Scenario> scenario,
                        std::unique_ptr<SIM_DeployedFleet> fleet, Record record,
                        std::vector<SIM_ShipDesign*> designs);
    ~SIM_ChallengeBattle();
    SIM_ChallengeBattle(const SIM_ChallengeBattle&) = delete;
    SIM_ChallengeBattle& operator=(const SIM_ChallengeBattle&) = delete;

    SIM_Scenario& Scenario() { return *scenario_; }
    const SIM_Scenario& Scenario() const { return *scenario_; }
    const SIM_DeployedFleet& Fleet() const { return *fleet_; }
    const Record& GetRecord() const { return record_; }
    const std::vector<SIM_ShipDesign*>& RegisteredDesigns() const { return designs_; }

    // The designs stay registered for good (a campaign's captured ships and enemy fleets go
    // on pointing at them): this value gives none of its holds back.
    void KeepDesigns() { designs_.clear(); }

private:
    std::unique_ptr<SIM_Scenario> scenario_;
    std::unique_ptr<SIM_DeployedFleet> fleet_;
    Record record_;
    std::vector<SIM_ShipDesign*> designs_;
};
