#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Owner of objects that are made and die in play by the hundred (ships, shots, particles,
// windows): each sits in a slot addressed by index, so removal is O(1) and a handle names
// an object without a pointer that could dangle. A handle carries the slot's generation;
// once the object is gone the handle finds nothing, even after the slot is reused.
//
// Walks survive deaths and births: an object removed during a walk is skipped from then on
// and destroyed when the outermost walk ends (so an object may remove itself from inside
// its own update); an object added during a walk sits past the walk's end and is first
// visited by the next walk, which is how a step stages what it creates.
template <class T> class GSlotPool
{
public:
    struct Handle
    {
        std::uint32_t index = kNone;
        std::uint32_t generation = 0;
        bool IsNull() const { return index == kNone; }
        friend bool operator==(const Handle&, const Handle&) = default;
    };

    GSlotPool() = default;
    ~GSlotPool()
    {
        // Objects may look themselves up while they are destroyed: keep the slots readable.
        for (Slot& slot : slots_)
        {
            slot.object.reset();
        }
    }
    GSlotPool(const GSlotPool&) = delete;
    GSlotPool& operator=(const GSlotPool&) = delete;

    // Takes ownership; a null object is not added and gives a null handle.
    Handle Add(std::unique_ptr<T> object)
    {
        if (!object)
        {
            return Handle{};
        }
        std::uint32_t index;
        if (!free_.empty())
        {
            index = free_.back();
            free_.pop_back();
        }
        else
        {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        slot.live = true;
        ++live_;
        return Handle{index, slot.generation};
    }

    // The live object a handle names, or null.
    T* Get(Handle handle) const
    {
        if (handle.index >= slots_.size())
        {
            return nullptr;
        }
        const Slot& slot = slots_[handle.index];
        return slot.live && slot.generation == handle.generation ? slot.object.get() : nullptr;
    }

    // Ends an object's life; false when the handle names nothing. During a walk the object
    // stays allocated until the walk ends.
    bool Remove(Handle handle)
    {
        if (!Get(handle))
        {
            return false;
        }
        Slot& slot = slots_[handle.index];
        slot.live = false;
        --live_;
        if (walkDepth_ > 0)
        {
            doomed_.push_back(handle.index);
        }
        else
        {
            Free(handle.index);
        }
        return true;
    }
    // Removes every live object.
    void Clear()
    {
        for (std::size_t i = 0; i < slots_.size(); ++i)
        {
            if (slots_[i].live)
            {
                Remove(Handle{static_cast<std::uint32_t>(i), slots_[i].generation});
            }
        }
    }

    // Calls fn(T&) for every object live when the walk reaches it, in slot order.
    template <class Fn> void ForEach(Fn&& fn)
    {
        WalkGuard guard(*this);
        const std::size_t end = slots_.size();
        for (std::size_t i = 0; i < end; ++i)
        {
            if (slots_[i].live)
            {
                fn(*slots_[i].object);
            }
        }
    }
    // Calls fn(Handle, T&) likewise.
    template <class Fn> void ForEachWithHandle(Fn&& fn)
    {
        WalkGuard guard(*this);
        const std::size_t end = slots_.size();
        for (std::size_t i = 0; i < end; ++i)
        {
            if (slots_[i].live)
            {
                fn(Handle{static_cast<std::uint32_t>(i), slots_[i].generation}, *slots_[i].object);
            }
        }
    }

    std::size_t Count() const { return live_; }

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

private:
    struct Slot
    {
        std::unique_ptr<T> object;
        std::uint32_t generation = 0;
        bool live = false;
    };
    class WalkGuard
    {
    public:
        explicit WalkGuard(GSlotPool& pool) : pool_(pool) { ++pool_.walkDepth_; }
        ~WalkGuard()
        {
            if (--pool_.walkDepth_ == 0)
            {
                pool_.FreeDoomed();
            }
        }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        GSlotPool& pool_;
    };

    void Free(std::uint32_t index)
    {
        // Move out first: the object's destructor may walk or change this pool.
        std::unique_ptr<T> object = std::move(slots_[index].object);
        ++slots_[index].generation;
        free_.push_back(index);
        object.reset();
    }
    void FreeDoomed()
    {
        ++walkDepth_; // destructors that remove others defer them into this same loop
        for (std::size_t i = 0; i < doomed_.size(); ++i)
        {
            Free(doomed_[i]);
        }
        doomed_.clear();
        --walkDepth_;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> doomed_;
    std::size_t live_ = 0;
    int walkDepth_ = 0;
};
