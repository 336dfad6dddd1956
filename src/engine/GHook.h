#pragma once
#include <new>
#include <string>
#include <utility>

// The one shape of every outward call a subsystem makes (sound, effects, camera, the
// tutorial's screen hooks, the server, the battle's drawing side): an interface with a
// working null implementation. A subsystem owns a GHook for each interface it calls and
// always calls through it; the side that answers installs itself and uninstalls on the way
// out. Nothing installed means the null implementation answers, and the first call that
// reaches it writes one line to the debug log, so a missing hook is seen, never silent. A
// hook that one call at start-up must install names that call, and the line names it too.
//
//   struct SoundView { virtual ~SoundView() = default; virtual View Get() = 0; };
//   struct NullSoundView final : SoundView { View Get() override { return {}; } };
//   GHook<SoundView>& SoundViewHook();   // a function-local static, defined in one .cpp
//
// The null implementation lives beside the hook's accessor and the interface's comment says
// what it answers. Installed objects are not owned; their owner must outlive the
// installation (ScopedHook makes that automatic, and is how tests install theirs). A
// callback given for one call (a button's action, one download's progress) is no hook.
void LogNullHookUse(const char* hookName, const char* installedBy);

template <class Interface> class GHook
{
public:
    GHook(const char* name, Interface& nullImplementation, const char* installedBy = nullptr)
        : name_(name), installedBy_(installedBy), null_(&nullImplementation),
          current_(&nullImplementation)
    {
    }
    GHook(const GHook&) = delete;
    GHook& operator=(const GHook&) = delete;

    // The installed implementation, or the null one.
    Interface& Get()
    {
        if (current_ == null_ && !nullUseLogged_)
        {
            nullUseLogged_ = true;
            LogNullHookUse(name_, installedBy_);
        }
        return *current_;
    }
    Interface* operator->() { return &Get(); }

    // Installs an implementation (null pointer: the null implementation again). Returns the
    // one installed before, or null when that was the null implementation.
    Interface* Install(Interface* implementation)
    {
        Interface* previous = IsInstalled() ? current_ : nullptr;
        current_ = implementation ? implementation : null_;
        if (current_ == null_)
        {
            nullUseLogged_ = false;
        }
        return previous;
    }
    // Installs the null implementation on purpose: later calls do not log.
    void InstallNull()
    {
        current_ = null_;
        nullUseLogged_ = true;
    }
    bool IsInstalled() const { return current_ != null_; }
    const char* Name() const { return name_; }

private:
    const char* name_;
    const char* installedBy_;
    Interface* null_;
    Interface* current_;
    bool nullUseLogged_ = false;
};

// Installs an implementation for the lifetime of a scope and puts back the previous one.
template <class Interface> class ScopedHook
{
public:
    ScopedHook(GHook<Interface>& hook, Interface& implementation)
        : hook_(hook), previous_(hook.Install(&implementation))
    {
    }
    ~ScopedHook() { hook_.Install(previous_); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    GHook<Interface>& hook_;
    Interface* previous_;
};

// An object built on first use and never destroyed: hooks are called from the destructors of
// other long-lived objects at exit (windows closing, sounds stopping), after the function
// statics made later are gone.
template <class T> class GImmortal
{
public:
    template <class... Args> explicit GImmortal(Args&&... args)
    {
        ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    }
    GImmortal(const GImmortal&) = delete;
    GImmortal& operator=(const GImmortal&) = delete;
    T& Get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

// The usual accessor body: a hook with its null implementation, both immortal.
//   GHook<SoundView>& SoundViewHook() { return StaticHook<SoundView, NullSoundView>("sound view");
//   }
template <class Interface, class Null>
GHook<Interface>& StaticHook(const char* name, const char* installedBy = nullptr)
{
    static GImmortal<Null> null;
    static GImmortal<GHook<Interface>> hook(name, null.Get(), installedBy);
    return hook.Get();
}
