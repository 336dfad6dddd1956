#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GTimer.h"
#include "tutorial/GUI_HighlightFrame.h"

class GUI_BaseElement;

// Pulsing white frames around the controls a tutorial step points at. Frames are placed
// once and keep no pointer to their element.
class GUI_TutorialHighlighter
{
public:
    void HighlightByName(const std::string& name);
    void Highlight(GUI_BaseElement* element);
    // Pulses and draws the frames; the tutorial window calls it while it is drawn.
    void Update();
    void Cancel();
    // The frames' alpha for a pulse phase of 0 to 1.
    static int PulseAlpha(double phase);

    GTimer timer;
    bool active = false;
    std::vector<std::unique_ptr<GUI_HighlightFrame>> frames;
};

GUI_TutorialHighlighter& GetTutorialHighlighter();
