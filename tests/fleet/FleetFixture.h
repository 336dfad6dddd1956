/*
 * Supplies tests with ship parts they own: AddModule writes a config file into a temporary folder
 * and loads a module type from it, while MakeHull fills a hull and points a new design at it. The
 * fixture holds all of these until TearDown, so the references it hands out are valid only within
 * the test.
 */
#pragma once
#include "TestSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"

// Module types read from small files, and a hull and design built in memory, for the
// designer's logic.
class FleetFixture : public testsupport::HomeFixture
{
protected:
    // The design goes first because it holds a plain pointer to the hull; left to the destructor,
    // these objects would outlive the base class's TearDown.
    void TearDown() override
    {
        design_.reset();
        hull_.reset();
        modules_.clear();
        testsupport::HomeFixture::TearDown();
    }

    // The extra text lands after slot_type, still under [config], so it can carry further key
    // lines. Returned references survive later calls, since the vector may move its pointers but
    // not the modules.
    SIM_ShipModuleType& AddModule(const std::string& name, const std::string& classname,
                                  const std::string& extra = "", bool turret = false)
    {
        const std::string path = files_ / (name + ".txt");
        testsupport::WriteFile(path, "[config]\nname = " + name + "\nguiname = Module " + name +
                                         "\nclassname = " + classname + "\nslot_type = " +
                                         (turret ? "TURRET" : "STANDARD") + "\n" + extra + "\n");
        modules_.push_back(std::make_unique<SIM_ShipModuleType>(path));
        return *modules_.back();
    }

    // A hull 256 wide whose slots lie on a row 64 world units apart, one type per slot.
    SIM_ShipHull& MakeHull(const std::vector<SIM_SlotType>& slotTypes)
    {
        hull_ = std::make_unique<SIM_ShipHull>();
        hull_->name = "testhull";
        hull_->guiname = "Test Hull";
        hull_->racename = "r";
        hull_->width = 256.0f;
        hull_->height = 256.0f;
        hull_->powerproduced = 10.0f;
        for (std::size_t i = 0; i < slotTypes.size(); ++i)
        {
            SIM_HullSlot slot;
            slot.index = static_cast<std::int32_t>(i);
            // Four slots sit evenly about zero, at -96, -32, 32 and 96; a fifth would land at 160.
            slot.x = -96.0f + 64.0f * static_cast<float>(i);
            slot.y = 0.0f;
            slot.type = slotTypes[i];
            hull_->slots.push_back(slot);
        }
        design_ = std::make_unique<SIM_ShipDesign>();
        design_->hull = hull_.get();
        design_->name = "test";
        design_->guiname = "Test";
        return *hull_;
    }

    testsupport::TempDir files_;
    std::vector<std::unique_ptr<SIM_ShipModuleType>> modules_;
    std::unique_ptr<SIM_ShipHull> hull_;
    std::unique_ptr<SIM_ShipDesign> design_;
};
