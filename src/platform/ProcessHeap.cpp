#include "platform/ProcessHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace platform
{
namespace
{
constexpr std::size_t kLargePage = std::size_t(2) << 20;
// Address space the heap takes at once (only what is touched becomes memory).
constexpr std::size_t kReserve = std::size_t(256) << 20;
// Blocks up to this size come from the heap, not from mappings of their own: they then
// share its large pages, and memory freed by one picture serves the next.
constexpr int kMapThreshold = 32 << 20;
} // namespace

void UseLargePagesForHeap()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator has a heap of its own.
    return;
#else
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    // Never given back at a free: the range must stay one mapping to keep its advice.
    mallopt(M_TRIM_THRESHOLD, int(kReserve));
    mallopt(M_TOP_PAD, int(kReserve));
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // A block larger than any free space left makes the heap grow by the whole reserve.
    void* grow = std::malloc(std::size_t(kMapThreshold) / 2);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(grow);
    mallopt(M_TOP_PAD, 0);
    if (grow == nullptr || after <= before)
        return;
    const std::uintptr_t start = (before + kLargePage - 1) & ~(kLargePage - 1);
    if (start < after)
        madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
#endif
}
} // namespace platform
