#include "platform/X11WindowIcons.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <dlfcn.h>

namespace platform
{
#if defined(SDL_VIDEO_DRIVER_X11)
namespace
{
// The three X calls this needs. SDL opens the X library itself when it runs on X11, so it is
// looked up rather than linked: a game on another desktop never needs it.
struct X11Calls
{
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    int (*changeProperty)(Display*, ::Window, Atom, Atom, int, int, const unsigned char*,
                          int) = nullptr;
    int (*flush)(Display*) = nullptr;
    bool Loaded() const { return internAtom && changeProperty && flush; }
};

const X11Calls& X11()
{
    static const X11Calls calls = []
    {
        X11Calls found;
        void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return found;
        found.internAtom =
            reinterpret_cast<decltype(found.internAtom)>(dlsym(library, "XInternAtom"));
        found.changeProperty =
            reinterpret_cast<decltype(found.changeProperty)>(dlsym(library, "XChangeProperty"));
        found.flush = reinterpret_cast<decltype(found.flush)>(dlsym(library, "XFlush"));
        return found;
    }();
    return calls;
}
} // namespace

bool SetX11WindowIcons(SDL_Window* window, const std::vector<WindowIcon>& icons)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || !X11().Loaded())
        return false;
    // Each picture as width, height and its pixels as ARGB, one 32-bit item each (which the X
    // library takes as longs).
    std::vector<long> items;
    for (const WindowIcon& icon : icons)
    {
        items.push_back(icon.width);
        items.push_back(icon.height);
        for (size_t i = 0; i + 3 < icon.rgba.size(); i += 4)
            items.push_back(static_cast<long>((static_cast<unsigned long>(icon.rgba[i + 3]) << 24) |
                                              (static_cast<unsigned long>(icon.rgba[i]) << 16) |
                                              (static_cast<unsigned long>(icon.rgba[i + 1]) << 8) |
                                              icon.rgba[i + 2]));
    }
    Display* display = info.info.x11.display;
    const Atom property = X11().internAtom(display, "_NET_WM_ICON", False);
    X11().changeProperty(display, info.info.x11.window, property, XA_CARDINAL, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(items.data()),
                         static_cast<int>(items.size()));
    X11().flush(display);
    return true;
}
#else
bool SetX11WindowIcons(SDL_Window*, const std::vector<WindowIcon>&)
{
    return false;
}
#endif
} // namespace platform
