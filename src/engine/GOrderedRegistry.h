#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

// A class-wide list of objects it does not own, kept in the order they joined (windows in
// drawing order, data in load order, named elements in naming order): the ordered sibling
// of GSlotPool, for lists whose order the game shows.
//
// An object joins through a Link member, so it leaves in O(1) however it dies: its slot is
// emptied at once and the holes are squeezed out later, when no walk is running and they
// outnumber the live entries. Walks are safe by construction: an object that leaves during
// a walk is skipped from then on, and one that joins during a walk sits past the walk's end
// and is first visited by the next walk. Survivors never change order.
template <class T> class GOrderedRegistry
{
public:
    // The member by which an object is listed; it leaves the list when destroyed.
    class Link
    {
    public:
        Link() = default;
        Link(GOrderedRegistry& registry, T* item) { registry.Join(*this, item); }
        ~Link() { Leave(); }
        Link(const Link&) = delete;
        Link& operator=(const Link&) = delete;

        void Leave()
        {
            if (registry_)
            {
                registry_->Unlink(index_);
            }
        }
        bool IsListed() const { return registry_ != nullptr; }
        bool IsListedIn(const GOrderedRegistry& registry) const { return registry_ == &registry; }

    private:
        friend class GOrderedRegistry;
        GOrderedRegistry* registry_ = nullptr;
        std::size_t index_ = 0;
    };

    // Holds the list still for as long as it lives: no slot moves, and the walk covers the
    // slots that existed when it began. Empty slots read as null.
    class Walk
    {
    public:
        explicit Walk(const GOrderedRegistry& registry)
            : registry_(&registry), end_(registry.slots_.size())
        {
            ++registry_->walks_;
        }
        ~Walk() { registry_->EndWalk(); }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        std::size_t End() const { return end_; }
        T* At(std::size_t index) const { return registry_->slots_[index].item; }

    private:
        const GOrderedRegistry* registry_;
        std::size_t end_;
    };

    // Walks the live objects in order; a range-for over the list is a walk, too.
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T* const&;

        Iterator() = default;
        Iterator(const GOrderedRegistry* registry, std::size_t index, std::size_t end)
            : registry_(registry), index_(index), end_(end)
        {
            Hold();
            SkipHoles();
        }
        Iterator(const Iterator& other)
            : registry_(other.registry_), index_(other.index_), end_(other.end_)
        {
            Hold();
        }
        Iterator& operator=(const Iterator& other)
        {
            if (this != &other)
            {
                Release();
                registry_ = other.registry_;
                index_ = other.index_;
                end_ = other.end_;
                Hold();
            }
            return *this;
        }
        ~Iterator() { Release(); }

        reference operator*() const { return registry_->slots_[index_].item; }
        Iterator& operator++()
        {
            ++index_;
            SkipHoles();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before(*this);
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b)
        {
            return a.index_ == b.index_;
        }

    private:
        void Hold()
        {
            if (registry_)
            {
                ++registry_->walks_;
            }
        }
        void Release()
        {
            if (registry_)
            {
                registry_->EndWalk();
            }
        }
        void SkipHoles()
        {
            while (index_ < end_ && registry_->slots_[index_].item == nullptr)
            {
                ++index_;
            }
        }
        const GOrderedRegistry* registry_ = nullptr;
        std::size_t index_ = 0;
        std::size_t end_ = 0;
    };
    using iterator = Iterator;
    using const_iterator = Iterator;
    using value_type = T*;
    using size_type = std::size_t;

    GOrderedRegistry() = default;
    ~GOrderedRegistry() { Clear(); }
    GOrderedRegistry(const GOrderedRegistry&) = delete;
    GOrderedRegistry& operator=(const GOrderedRegistry&) = delete;

    // Lists the object at the back; a link that is listed already (here or elsewhere)
    // leaves its old place first, so joining again moves an object to the back.
    void Join(Link& link, T* item)
    {
        link.Leave();
        if (!item)
        {
            return;
        }
        link.registry_ = this;
        link.index_ = slots_.size();
        slots_.push_back(Slot{item, &link});
        ++live_;
    }
    // Unlists every object (their links stay valid and report not listed).
    void Clear()
    {
        Walk walk(*this); // no squeezing until every slot has been seen
        for (std::size_t i = 0; i < walk.End(); ++i)
        {
            if (slots_[i].link)
            {
                Unlink(i);
            }
        }
    }

    Iterator begin() const { return Iterator(this, 0, slots_.size()); }
    Iterator end() const
    {
        const std::size_t end = slots_.size();
        return Iterator(this, end, end);
    }
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    T* front() const
    {
        for (const Slot& slot : slots_)
        {
            if (slot.item)
            {
                return slot.item;
            }
        }
        return nullptr;
    }
    T* back() const
    {
        for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
        {
            if (it->item)
            {
                return it->item;
            }
        }
        return nullptr;
    }
    // The index-th live object (null past the end).
    T* operator[](std::size_t index) const
    {
        if (holes_ == 0)
        {
            return index < slots_.size() ? slots_[index].item : nullptr;
        }
        for (const Slot& slot : slots_)
        {
            if (slot.item && index-- == 0)
            {
                return slot.item;
            }
        }
        return nullptr;
    }
    // Linear: for checks that are rare; an object asks its own Link when it can.
    bool Contains(const T* item) const
    {
        return item && std::any_of(slots_.begin(), slots_.end(),
                                   [item](const Slot& slot) { return slot.item == item; });
    }
    // A copy of the live objects in order, for callers that keep a list of their own.
    std::vector<T*> Snapshot() const { return std::vector<T*>(begin(), end()); }

    // Calls fn(T*) for each object listed when the walk began and still listed when the
    // walk reaches it, first to last (or last to first). When fn returns bool, true stops
    // the walk; the result says whether it stopped.
    template <class Fn> bool ForEach(Fn&& fn) const
    {
        Walk walk(*this);
        for (std::size_t i = 0; i < walk.End(); ++i)
        {
            if (Visit(fn, walk.At(i)))
            {
                return true;
            }
        }
        return false;
    }
    template <class Fn> bool ForEachReverse(Fn&& fn) const
    {
        Walk walk(*this);
        for (std::size_t i = walk.End(); i-- > 0;)
        {
            if (Visit(fn, walk.At(i)))
            {
                return true;
            }
        }
        return false;
    }

    // Stable sort of the live objects; false (and nothing moves) while a walk is running.
    template <class Less> bool Sort(Less less)
    {
        if (walks_ > 0)
        {
            return false;
        }
        Compact();
        std::stable_sort(slots_.begin(), slots_.end(),
                         [&less](const Slot& a, const Slot& b) { return less(a.item, b.item); });
        Reindex();
        return true;
    }

private:
    struct Slot
    {
        T* item = nullptr;
        Link* link = nullptr;
    };

    template <class Fn> static bool Visit(Fn& fn, T* item)
    {
        if (!item)
        {
            return false;
        }
        if constexpr (std::is_same_v<std::invoke_result_t<Fn&, T*>, bool>)
        {
            return fn(item);
        }
        else
        {
            fn(item);
            return false;
        }
    }

    void Unlink(std::size_t index)
    {
        Slot& slot = slots_[index];
        slot.link->registry_ = nullptr;
        slot.link = nullptr;
        slot.item = nullptr;
        --live_;
        ++holes_;
        SqueezeIfWorthIt();
    }
    void EndWalk() const
    {
        if (--walks_ == 0)
        {
            SqueezeIfWorthIt();
        }
    }
    // Each squeeze costs at most twice the holes it removes, so removal stays O(1) on
    // average. Logically const: no live object changes place relative to another.
    void SqueezeIfWorthIt() const
    {
        if (walks_ == 0 && holes_ > live_)
        {
            Compact();
        }
    }
    void Compact() const
    {
        if (holes_ == 0)
        {
            return;
        }
        slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                    [](const Slot& slot) { return slot.item == nullptr; }),
                     slots_.end());
        holes_ = 0;
        Reindex();
    }
    void Reindex() const
    {
        for (std::size_t i = 0; i < slots_.size(); ++i)
        {
            slots_[i].link->index_ = i;
        }
    }

    mutable std::vector<Slot> slots_;
    mutable std::size_t holes_ = 0;
    mutable int walks_ = 0;
    std::size_t live_ = 0;
};

// The class-wide list of the objects of one class that are alive right now, in the order they
// were made, for code that walks them all (every ship drawn this frame, every icon refreshed).
// An object is listed by holding a Link made with it. The list is never destroyed, so objects
// that die at exit, after the statics, still leave it safely.
template <class T> GOrderedRegistry<T>& LiveObjects()
{
    static auto* const objects = new GOrderedRegistry<T>();
    return *objects;
}
