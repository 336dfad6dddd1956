#pragma once

// Process-wide state beside the frame: the loop runs frames while running is set; focus is
// read by the battle camera; sound resumes on regaining focus only once the loop started.
struct AppFlags
{
    bool running = false;
    bool focus = false;
    bool loopStarted = false;
};
AppFlags& GetAppFlags();
