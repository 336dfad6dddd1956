#pragma once
#include <utility>

#include "gui/GUI_WindowManager.h"

// For a window of which at most one is open at a time: the window derives from
// GUI_OneOpen<itself>, becomes the open one as it is built and stops being it as it is
// destroyed. The static calls find, close and replace the open one through the window manager.
template <class T> class GUI_OneOpen
{
public:
    GUI_OneOpen(const GUI_OneOpen&) = delete;
    GUI_OneOpen& operator=(const GUI_OneOpen&) = delete;

    // The open window, or null.
    static T* Live() { return static_cast<T*>(live_); }

    // No window counts as open any more; the window itself stays.
    static void ForgetLive() { live_ = nullptr; }

    // Deletes the open window, if any.
    static void CloseLive()
    {
        if (T* window = Live())
        {
            GetWindowManager().DeleteWindow(window);
        }
    }

    // Forgets the open window before deleting it, so that nothing its deletion sets off finds
    // it open (and a window a screen keeps, which only hides, is no longer the open one).
    static void ForgetAndCloseLive()
    {
        if (T* window = Live())
        {
            live_ = nullptr;
            GetWindowManager().DeleteWindow(window);
        }
    }

    // Replaces the open window, if any, with a new one made by the window manager.
    template <class... Args> static T* Reopen(Args&&... args)
    {
        CloseLive();
        return GetWindowManager().Open<T>(std::forward<Args>(args)...);
    }

    // Closes the open window; or, when none is open, opens one.
    template <class... Args> static T* Toggle(Args&&... args)
    {
        if (Live() != nullptr)
        {
            CloseLive();
            return nullptr;
        }
        return GetWindowManager().Open<T>(std::forward<Args>(args)...);
    }

protected:
    GUI_OneOpen() { live_ = this; }
    ~GUI_OneOpen() { Forget(); }

    // This window stops being the open one (for a destructor with more to do afterwards).
    void Forget()
    {
        if (live_ == this)
        {
            live_ = nullptr;
        }
    }

private:
    static inline GUI_OneOpen* live_ = nullptr;
};
