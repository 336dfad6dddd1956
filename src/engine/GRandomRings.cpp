/*
 * Fills two tables with scaled generator values, then serves draws by stepping a separate cursor
 * round each, so a draw from one ring never shifts the other. After 1000 draws a ring repeats its
 * values until the next Fill.
 */
#include "engine/GRandomRings.h"

#include "engine/GDebugLog.h"
#include "platform/RuntimeRandomGenerator.h"

namespace
{
constexpr float kStep = 1.0f / 32768.0f;

int32_t Advance(int32_t cursor)
{
    // From 999 the cursor goes back to 0.
    return cursor + 1 >= GRandomRings::kTableSize ? 0 : cursor + 1;
}
} // namespace

void GRandomRings::Fill(platform::RuntimeRandomGenerator& generator)
{
    // B before A at each index: replays depend on this order.
    for (int i = 0; i < kTableSize; ++i)
    {
        tableB_[i] = static_cast<float>(generator.Next()) * kStep;
        tableA_[i] = static_cast<float>(generator.Next()) * kStep;
    }
    cursorA_ = 0;
    cursorB_ = 0;
    ready_ = true;
}

float GRandomRings::Next()
{
    if (!ready_)
    {
        // Only logged: the draw still goes on and returns the 0 the table was initialised with.
        GetDebugLog().LogError("Random not ready");
    }
    float value = tableA_[cursorA_];
    cursorA_ = Advance(cursorA_);
    return value;
}

float GRandomRings::NextB()
{
    float value = tableB_[cursorB_];
    cursorB_ = Advance(cursorB_);
    return value;
}

bool GRandomRings::SetCursors(const RingCursors& cursors)
{
    if (cursors.a < 0 || cursors.b < 0 || cursors.a >= kTableSize || cursors.b >= kTableSize)
    {
        return false;
    }
    cursorA_ = cursors.a;
    cursorB_ = cursors.b;
    return true;
}
