#pragma once
#include <cstdint>

#include "editors/GUI_EditorBase.h"

// A section editor as its buttons see it: one live window at a time, reached through its
// class-wide pointer, whose member actions serve as the buttons' callbacks.
template <class Derived> class GUI_SectionEditor : public GUI_EditorBase
{
public:
    GUI_SectionEditor() = default;
    ~GUI_SectionEditor() override
    {
        if (instance != nullptr && static_cast<GUI_EditorBase*>(instance) == this)
            instance = nullptr;
    }
    GUI_SectionEditor(const GUI_SectionEditor&) = delete;
    GUI_SectionEditor& operator=(const GUI_SectionEditor&) = delete;

    // Set by the derived constructor, once the editor is whole.
    inline static Derived* instance = nullptr;

protected:
    // A button callback that runs the action on the live editor, when there is one.
    template <void (Derived::*Action)()> static void Forward(intptr_t)
    {
        if (instance != nullptr)
            (instance->*Action)();
    }
};
