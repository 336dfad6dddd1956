#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/GRandomRings.h"
#include "platform/RuntimeRandomGenerator.h"

// The campaign's own random streams, as a battle owns its: a runtime generator and the two
// rings filled from it. Every pick that changes how a campaign goes (corrosion, attack rolls
// and sources, retreats, opponents, names, damage descriptions, battle seeds) draws from the
// streams of its own campaign state, so a campaign replays from its save whatever the screens
// or another campaign drew meanwhile.
// The position in the streams is saved with the campaign, so a loaded campaign goes on as
// the one that was saved would have.
class SIM_CampaignRandom
{
public:
    // Seeds the runtime generator and refills both rings from it.
    void Seed(std::uint32_t seed);
    std::uint32_t GetSeed() const { return seed_; }

    // An index into a list of count (above 0) entries: draw / 32768 x count, truncated.
    std::size_t Index(std::size_t count);
    // A seed for something that replays on its own (a battle, a worker's picks): two 15-bit
    // draws.
    std::uint32_t NextSeed();
    // The runtime generator itself, for code below the campaign that takes one (names,
    // races).
    platform::RuntimeRandomGenerator& Generator() { return runtime_; }

    // Ring A and ring B, 0 up to 1 in steps of 1/32768.
    float Next();
    float NextB();

    // "<generator state in hex>,<ring A cursor>,<ring B cursor>": where the streams stand
    // past the seed.
    std::string PositionText() const;
    // Seeds, then goes to a position written by PositionText; false (left at the seed) when
    // the text is not one.
    bool Restore(std::uint32_t seed, const std::string& position);

private:
    std::uint32_t seed_ = 0;
    platform::RuntimeRandomGenerator runtime_;
    GRandomRings rings_;
};
