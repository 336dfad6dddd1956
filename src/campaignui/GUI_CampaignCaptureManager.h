#pragma once

// The captured-ships dialog. A plain stand-in until the full one arrives: it never opens, so
// the turn's sequence never waits for it.
class GUI_CampaignCaptureManager
{
public:
    static bool IsOpen() { return false; }
};
