#pragma once

class SIM_ShipDesign;

// False while the design's hull, or the race that hull belongs to, still has to be bought in
// the unlock shop: such a design can be looked at but not built or deployed.
bool IsDesignAvailable(const SIM_ShipDesign& design);
