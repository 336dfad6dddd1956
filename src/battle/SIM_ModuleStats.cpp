/*
 * Counts a module's recorded events of one code by scanning the whole list.
 */
#include "battle/SIM_ModuleStats.h"

#include <algorithm>

std::int32_t SIM_ModuleStats::CountEvents(std::int32_t code) const
{
    return static_cast<std::int32_t>(std::count(eventCodes.begin(), eventCodes.end(), code));
}
