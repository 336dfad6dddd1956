#pragma once
#include <cstdint>

namespace platform
{
// The runtime generator's rule as a value of its own: an owner that must replay alone (a
// battle) keeps one, and the process-wide generator (RuntimeRandom) is one more of them.
class RuntimeRandomGenerator
{
public:
    void Seed(uint32_t seed);
    // 0 to 32767.
    int Next();
    // The whole state, for an owner that saves where its stream stands.
    uint64_t State() const { return state_; }
    void SetState(uint64_t state) { state_ = state; }

private:
    // A 64-bit linear congruential state; the high bits are well mixed, the low ones are
    // not, so the 15 bits are taken from the top.
    static constexpr uint64_t kStart = 0x853c49e6748fea9bULL;
    uint64_t state_ = kStart;
};
} // namespace platform
