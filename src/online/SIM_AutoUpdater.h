#pragma once

// The start-up update check. It asks the server only when a user name is set, and none can
// be set until the online screens exist, so for now the check ends at once.
class SIM_AutoUpdater
{
public:
    static void CheckForUpdate();
};
