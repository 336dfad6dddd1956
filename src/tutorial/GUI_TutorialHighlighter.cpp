/*
 * Puts a frame around each element a tutorial step names and makes the frames pulse together.
 * Highlight adds a frame and switches the pulse on, Update turns the shared timer into one alpha
 * for them, and Cancel drops them.
 */
#include "tutorial/GUI_TutorialHighlighter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ErrorFunctions.h"
#include "engine/GUI_BaseElement.h"
#include "tutorial/GUI_Tutorial.h"

void GUI_TutorialHighlighter::HighlightByName(const std::string& name)
{
    if (name.empty())
        return;
    if (name == "DEPLOYMENT_MAP")
    {
        // Reached through the deployment screen's hook, not the name lookup; without a map no
        // frame is added.
        if (GUI_BaseElement* map = GUI_Tutorial::Deployment()->DeploymentMap())
            Highlight(map);
        return;
    }
    if (GUI_BaseElement* element = GUI_BaseElement::FindByName(name))
        Highlight(element);
}

void GUI_TutorialHighlighter::Highlight(GUI_BaseElement* element)
{
    ReportAssertFailure(element != nullptr, "..\\src\\GUI_TutorialHighlighter", 100);
    if (!element)
        return;
    timer.Start();
    active = true;
    auto frame = std::make_unique<GUI_HighlightFrame>();
    frame->PlaceAround(*element);
    frames.push_back(std::move(frame));
}

// One sine wave per phase: 0 gives 127, 0.25 gives 255 and 0.75 gives 0.
int GUI_TutorialHighlighter::PulseAlpha(double phase)
{
    phase = std::clamp(phase, 0.0, 1.0);
    return static_cast<int>(((std::sin(2.0 * std::numbers::pi * phase) + 1.0) * 0.5) * 255.0);
}

void GUI_TutorialHighlighter::Update()
{
    if (!active)
        return;
    timer.Update();
    const double t = timer.accumulatedTime;
    // t keeps its value from before the wrap: at 1010 the phase is clamped to 1 and the timer goes
    // on from 10.
    if (t > 1000.0)
        timer.accumulatedTime -= 1000.0;
    const int alpha = PulseAlpha(t / 1000.0);
    for (const auto& frame : frames)
        frame->Pulse(alpha);
}

void GUI_TutorialHighlighter::Cancel()
{
    active = false;
    frames.clear();
}

GUI_TutorialHighlighter& GetTutorialHighlighter()
{
    static GUI_TutorialHighlighter highlighter;
    return highlighter;
}
