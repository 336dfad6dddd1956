#pragma once
#include <array>
#include <cstdint>

namespace platform
{
class RuntimeRandomGenerator;
}

// Two rings of 1000 precomputed random values in [0, 1) in steps of 1/32768, filled from a
// runtime generator. A draw is only a table read; refilling from a known seed replays the
// same values. A battle owns a pair; GRandom is the process-wide pair.
class GRandomRings
{
public:
    static constexpr int kTableSize = 1000;

    // Refills both rings from the generator and rewinds them.
    void Fill(platform::RuntimeRandomGenerator& generator);

    // Ring A. Logs "Random not ready" when used before Fill.
    float Next();
    // a up to (but excluding) b.
    float Range(float a, float b) { return a + Next() * (b - a); }

    // Ring B.
    float NextB();
    float RangeB(float a, float b) { return a + NextB() * (b - a); }
    // True when the next value of ring B is below x: 0 never, 1 always.
    bool ChanceB(float x) { return NextB() < x; }

    // Where the next draw of each ring comes from, 0 up to kTableSize.
    struct RingCursors
    {
        int32_t a = 0;
        int32_t b = 0;
    };
    RingCursors Cursors() const { return {cursorA_, cursorB_}; }
    // False (and the cursors left alone) when either is outside the rings.
    bool SetCursors(const RingCursors& cursors);

private:
    std::array<float, kTableSize> tableA_{};
    std::array<float, kTableSize> tableB_{};
    int32_t cursorA_ = 0;
    int32_t cursorB_ = 0;
    bool ready_ = false;
};
