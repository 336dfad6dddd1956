/*
 * Provides the hook that reports failed record saves, with a default that does nothing until
 * another notice is installed.
 */
#include "data/SIM_RecordSaveNotice.h"

namespace
{
class NoRecordSaveNotice final : public SIM_RecordSaveNotice
{
public:
    void OnRecordSaveFailed(const std::string&) override {}
};
} // namespace

GHook<SIM_RecordSaveNotice>& RecordSaveNoticeHook()
{
    return StaticHook<SIM_RecordSaveNotice, NoRecordSaveNotice>("record save notice");
}
