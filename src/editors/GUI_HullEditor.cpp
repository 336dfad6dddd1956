#include "editors/GUI_HullEditor.h"

GUI_HullEditor& GetHullEditor()
{
    static GUI_HullEditor mode;
    return mode;
}
