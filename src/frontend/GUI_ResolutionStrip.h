#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_Options;

// One screen size in the options screen's resolution list; a click chooses it.
class GUI_ResolutionStrip : public GUI_WindowBase
{
public:
    GUI_ResolutionStrip(GUI_Options& screen, int width, int height);
    ~GUI_ResolutionStrip() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;

    // The strip the mouse was last over, so its sound plays once per visit.
    static GUI_ResolutionStrip*& LastHovered();

    std::string label;
    int stripHeight = 0;
    int stripWidth = 0;

private:
    GUI_Options& screen_;
};
