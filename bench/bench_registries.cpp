// Class-wide registries: removing members (front first, the worst case for a plain vector)
// should cost the same per member however long the list is.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/GOrderedRegistry.h"

namespace
{
// Times a GOrderedRegistry at sizes from 1,000 to 100,000, once with its members leaving in the
// order they joined and once with members leaving during a walk over it. Each member registers
// itself through its link when it is built, and this filling is done with the clock paused.
struct Member
{
    explicit Member(GOrderedRegistry<Member>& registry) : link(registry, this) {}
    GOrderedRegistry<Member>::Link link;
};

void RemoveAllFrontFirst(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        // Declared before the members so that it is destroyed after them, since their links were
        // built on it.
        GOrderedRegistry<Member> registry;
        std::vector<std::unique_ptr<Member>> members;
        members.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            members.push_back(std::make_unique<Member>(registry));
        state.ResumeTiming();
        for (auto& member : members)
            member->link.Leave();
        benchmark::DoNotOptimize(registry.size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(RemoveAllFrontFirst)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

// A walk in which every other member removes its successor.
void WalkWithDeaths(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        GOrderedRegistry<Member> registry;
        std::vector<std::unique_ptr<Member>> members;
        for (std::size_t i = 0; i < count; ++i)
            members.push_back(std::make_unique<Member>(registry));
        state.ResumeTiming();
        // Tracks the place in members of the one the walk stands on, which relies on the walk
        // passing over a member that has left: at 0, member 1 leaves, the walk goes on to member 2
        // and index becomes 2.
        std::size_t index = 0;
        for (Member* member : registry)
        {
            (void)member;
            if (index + 1 < count)
                members[index + 1]->link.Leave();
            index += 2;
        }
        benchmark::DoNotOptimize(registry.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(WalkWithDeaths)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();
} // namespace
