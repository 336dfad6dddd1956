#pragma once
#include "battle/SIM_ShipModule.h"

// A point-defence scanner: its accuracy (times the stacking factor) lets point defence see
// through submunitions.
class SIM_PDScannerModule : public SIM_ShipModule
{
public:
    explicit SIM_PDScannerModule(SIM_ShipModuleType& type)
        : SIM_ShipModule(type), scannerAccuracy(GetConfigValue("scanner_accuracy"))
    {
    }

    float scannerAccuracy = 0.0f;
};
