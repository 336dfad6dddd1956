#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/GOrderedRegistry.h"
#include "engine/GSlotPool.h"

// The class-wide list of live instances of one data kind ("all races", "all hulls" ...).
// Objects join through an Entry member, so an object that fails half-way through its
// constructor still leaves the list. The loaders hand the objects they create to the
// registry, which owns them from then on in a slot pool; objects made elsewhere are listed
// but not owned.
//
// Items() keeps registration order (loaders may sort it); removal is O(1) and leaves the
// survivors in their order, and a walk over Items() survives objects destroyed or created
// by its own body (the destroyed are skipped, the new wait for the next walk).
template <class T> class SIM_InstanceRegistry
{
public:
    using List = GOrderedRegistry<T>;

    class Entry
    {
    public:
        Entry(SIM_InstanceRegistry& registry, T* item) : link_(registry.items_, item) {}

    private:
        typename List::Link link_;
    };

    SIM_InstanceRegistry() = default;
    ~SIM_InstanceRegistry() { DestroyAll(); }
    SIM_InstanceRegistry(const SIM_InstanceRegistry&) = delete;
    SIM_InstanceRegistry& operator=(const SIM_InstanceRegistry&) = delete;

    // Live instances in registration order, or in the order a loader sorted them into.
    List& Items() { return items_; }
    std::size_t Count() const { return items_.size(); }
    bool Contains(const T* item) const { return Owns(item) || items_.Contains(item); }
    // Stable sort of the listed instances (loaders order them by their interface id).
    template <class Less> void Sort(Less less) { items_.Sort(less); }

    // Takes ownership of an object that is already listed.
    T* Adopt(std::unique_ptr<T> item)
    {
        T* raw = item.get();
        if (raw)
        {
            owners_[raw] = owned_.Add(std::move(item));
        }
        return raw;
    }
    bool Owns(const T* item) const { return owners_.find(item) != owners_.end(); }
    // Deletes an owned object; false when the registry does not own it.
    bool Destroy(T* item)
    {
        auto it = owners_.find(item);
        if (it == owners_.end())
        {
            return false;
        }
        const typename GSlotPool<T>::Handle handle = it->second;
        owners_.erase(it);
        owned_.Remove(handle);
        return true;
    }
    // Deletes every owned object for which the predicate holds, after the predicate has
    // seen them all.
    template <class Predicate> void DestroyIf(Predicate predicate)
    {
        owned_.ForEachWithHandle(
            [this, &predicate](typename GSlotPool<T>::Handle handle, T& item)
            {
                if (predicate(static_cast<const T&>(item)))
                {
                    owners_.erase(&item);
                    owned_.Remove(handle);
                }
            });
    }
    // Deletes every owned object.
    void DestroyAll()
    {
        owners_.clear();
        owned_.Clear();
    }

private:
    // The list outlives the pool, so objects destroyed with the pool still find it.
    List items_;
    GSlotPool<T> owned_;
    std::unordered_map<const T*, typename GSlotPool<T>::Handle> owners_;
};
