/*
 * Hands out loading tips one after another and remembers across runs where to go on. The
 * constructor reads the tips and then the saved position. GetNextTip moves the position in memory
 * only; the destructor or a direct SaveNextTip call writes it to disk.
 */
#include "app/APP_Tips.h"

#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "engine/NumberConversion.h"
#include "platform/FileSystem.h"

namespace
{
constexpr std::size_t kMaxTipLength = 2047;
constexpr std::size_t kMaxNumberLength = 63;
} // namespace

APP_Tips::APP_Tips() : APP_Tips("data/tips.ini", DefaultUserRoot()) {}

APP_Tips::APP_Tips(const std::string& tipsFile, const std::string& userRoot)
    : positionFile_(userRoot + "/tip_pos.ini")
{
    GIniSection tips;
    tips.Load(tipsFile, "tips");
    std::string value;
    while (tips.NextValue(value))
    {
        tips_.push_back(value.size() > kMaxTipLength ? value.substr(0, kMaxTipLength) : value);
    }
    // On a first run the position file is written with 0, so the load below has something to read.
    if (!FileExists(positionFile_))
    {
        nextTip_ = 0;
        SaveNextTip();
    }
    GIniSection position;
    position.Load(positionFile_, "config");
    nextTip_ = ParseDecimalInt(position.GetString("next_tip").substr(0, kMaxNumberLength));
    // Only the upper end is checked here; GetNextTip catches a negative position. With no tips
    // loaded even 0 fails, as 0 < 0 is false.
    VLT_ASSERT(nextTip_ < static_cast<int>(tips_.size()));
}

APP_Tips::~APP_Tips()
{
    SaveNextTip();
}

std::string APP_Tips::GetNextTip()
{
    const int count = static_cast<int>(tips_.size());
    const int index = nextTip_;
    // A negative saved position is as far outside the tips as one past the end.
    if (index < 0 || index >= count)
    {
        VLT_ASSERT(false);
        nextTip_ = 0;
        return {};
    }
    // With three tips, index 1 leads to 2 and index 2 back to 0.
    nextTip_ = index + 1 >= count ? 0 : index + 1;
    return tips_[static_cast<size_t>(index)];
}

void APP_Tips::SaveNextTip()
{
    // Not being able to keep the position costs nothing but a repeated tip.
    platform::WriteFileAtomically(positionFile_,
                                  "[config]\nnext_tip = " + std::to_string(nextTip_) + "\n");
}

APP_Tips& GetTips()
{
    static APP_Tips tips;
    return tips;
}
