#include "engine/GDebugLog.h"

#include <cstdio>

// The process entry. Until the frame exists it only opens the logs.
int VeltraneMain(int argc, char** argv)
{
    GDebugLog& log = GetDebugLog();
    log.Open(DefaultUserRoot());
    log.WriteLine("VLT Debug File. App version Full 1.61 Preview");
    std::puts("Veltrane: the game frame is not built yet.");
    log.Close();
    return 0;
}
