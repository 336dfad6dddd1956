#pragma once
#include <string>

#include "engine/GHook.h"

// Tells the player that the records (sc.dat) or the unlocks (unl.dat) could not be written,
// a full disk for instance. The game goes on and the next save tries again. The frame
// installs a notice box; with nothing installed the failure is only in the debug log.
class SIM_RecordSaveNotice
{
public:
    virtual ~SIM_RecordSaveNotice() = default;
    virtual void OnRecordSaveFailed(const std::string& fileName) = 0;
};

GHook<SIM_RecordSaveNotice>& RecordSaveNoticeHook();
