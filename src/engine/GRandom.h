#pragma once
#include <array>
#include <cstdint>

// Two rings of 1000 precomputed random values in [0, 1) in steps of 1/32768. The simulation
// and the effects read them instead of calling a generator, so a draw is only a table read;
// refilling them from a known seed replays the same battle.
class GRandom
{
public:
    static constexpr int kTableSize = 1000;

    // Seeds the runtime generator from the millisecond clock and refills both rings.
    static void Init();
    // The same from a given seed, for replays and tests.
    static void InitWithSeed(uint32_t seed);

    // Ring A. Logs "Random not ready" when used before Init.
    static float Next();
    // a up to (but excluding) b.
    static float Range(float a, float b);

    // Ring B.
    static float NextB();
    static float RangeB(float a, float b);
    // True when the next value of ring B is below x: 0 never, 1 always.
    static bool ChanceB(float x);

    static bool IsReady() { return ready_; }
    // Back to the state before Init: empty rings, cursors 0, not ready.
    static void Reset();

private:
    static void FillTables();

    static std::array<float, kTableSize> tableA_;
    static std::array<float, kTableSize> tableB_;
    static int32_t cursorA_;
    static int32_t cursorB_;
    static bool ready_;
};
