#include "engine/GRandom.h"

#include "engine/GDebugLog.h"
#include "platform/Clock.h"
#include "platform/RuntimeRandom.h"

std::array<float, GRandom::kTableSize> GRandom::tableA_{};
std::array<float, GRandom::kTableSize> GRandom::tableB_{};
int32_t GRandom::cursorA_ = 0;
int32_t GRandom::cursorB_ = 0;
bool GRandom::ready_ = false;

namespace
{
constexpr float kStep = 1.0f / 32768.0f;

int32_t Advance(int32_t cursor)
{
    return cursor + 1 >= GRandom::kTableSize ? 0 : cursor + 1;
}
} // namespace

void GRandom::Init()
{
    InitWithSeed(platform::MillisecondClock());
}

void GRandom::InitWithSeed(uint32_t seed)
{
    platform::SeedRuntimeRandom(seed);
    FillTables();
}

void GRandom::FillTables()
{
    // B before A at each index: replays depend on this order.
    for (int i = 0; i < kTableSize; ++i)
    {
        tableB_[i] = static_cast<float>(platform::RuntimeRandom()) * kStep;
        tableA_[i] = static_cast<float>(platform::RuntimeRandom()) * kStep;
    }
    cursorA_ = 0;
    cursorB_ = 0;
    ready_ = true;
}

float GRandom::Next()
{
    if (!ready_)
    {
        GetDebugLog().LogError("Random not ready");
    }
    float value = tableA_[cursorA_];
    cursorA_ = Advance(cursorA_);
    return value;
}

float GRandom::Range(float a, float b)
{
    return a + Next() * (b - a);
}

float GRandom::NextB()
{
    float value = tableB_[cursorB_];
    cursorB_ = Advance(cursorB_);
    return value;
}

float GRandom::RangeB(float a, float b)
{
    return a + NextB() * (b - a);
}

bool GRandom::ChanceB(float x)
{
    return NextB() < x;
}

void GRandom::Reset()
{
    tableA_.fill(0.0f);
    tableB_.fill(0.0f);
    cursorA_ = 0;
    cursorB_ = 0;
    ready_ = false;
}
