#include "online/SIM_AutoUpdater.h"

void SIM_AutoUpdater::CheckForUpdate() {}
