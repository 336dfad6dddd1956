#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// The class-wide list of live instances of one data kind ("all races", "all hulls" ...).
// Objects join through an Entry member, so an object that fails half-way through its
// constructor still leaves the list. The loaders hand the objects they create to the
// registry, which owns them from then on; objects made elsewhere are listed but not owned.
template <class T> class SIM_InstanceRegistry
{
public:
    class Entry
    {
    public:
        Entry(SIM_InstanceRegistry& registry, T* item) : registry_(registry), item_(item)
        {
            registry_.items_.push_back(item_);
        }
        ~Entry()
        {
            auto& items = registry_.items_;
            items.erase(std::remove(items.begin(), items.end(), item_), items.end());
        }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        SIM_InstanceRegistry& registry_;
        T* item_;
    };

    SIM_InstanceRegistry() = default;
    ~SIM_InstanceRegistry() { DestroyAll(); }
    SIM_InstanceRegistry(const SIM_InstanceRegistry&) = delete;
    SIM_InstanceRegistry& operator=(const SIM_InstanceRegistry&) = delete;

    // Live instances in registration order; loaders may reorder (sort) them.
    std::vector<T*>& Items() { return items_; }
    const std::vector<T*>& Items() const { return items_; }
    std::size_t Count() const { return items_.size(); }
    bool Contains(const T* item) const
    {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }

    // Takes ownership of an object that is already listed.
    T* Adopt(std::unique_ptr<T> item)
    {
        T* raw = item.get();
        owned_.push_back(std::move(item));
        return raw;
    }
    bool Owns(const T* item) const
    {
        return std::any_of(owned_.begin(), owned_.end(),
                           [item](const std::unique_ptr<T>& p) { return p.get() == item; });
    }
    // Deletes an owned object; false when the registry does not own it.
    bool Destroy(T* item)
    {
        auto it = std::find_if(owned_.begin(), owned_.end(),
                               [item](const std::unique_ptr<T>& p) { return p.get() == item; });
        if (it == owned_.end())
        {
            return false;
        }
        std::unique_ptr<T> doomed = std::move(*it);
        owned_.erase(it);
        return true;
    }
    // Deletes every owned object for which the predicate holds.
    template <class Predicate> void DestroyIf(Predicate predicate)
    {
        std::vector<std::unique_ptr<T>> doomed;
        for (auto it = owned_.begin(); it != owned_.end();)
        {
            if (predicate(**it))
            {
                doomed.push_back(std::move(*it));
                it = owned_.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
    // Deletes every owned object.
    void DestroyAll()
    {
        std::vector<std::unique_ptr<T>> doomed = std::move(owned_);
        owned_.clear();
    }

private:
    std::vector<T*> items_;
    std::vector<std::unique_ptr<T>> owned_;
};
