#pragma once
#include <algorithm>
#include <vector>

// The objects of one class that are alive right now, in the order they were made, for code
// that walks them all (every ship drawn this frame, every icon refreshed). An object is listed
// by holding a Member, which joins when made and leaves when destroyed. The list itself is a
// static that may be destroyed at exit before the last of its objects; one dying after it
// leaves it alone.
template <class T> class GLiveList
{
public:
    class Member
    {
    public:
        explicit Member(T* item) : item_(item)
        {
            if (!gone_)
                Items().push_back(item_);
        }
        ~Member()
        {
            if (!gone_)
                std::erase(Items(), item_);
        }
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

    private:
        T* item_;
    };

    static std::vector<T*>& Items()
    {
        static Storage storage;
        return storage.items;
    }

private:
    struct Storage
    {
        ~Storage() { gone_ = true; }
        std::vector<T*> items;
    };
    static inline bool gone_ = false;
};
