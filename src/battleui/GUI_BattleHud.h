#pragma once

class SIM_Battle;
struct SIM_BattleFrame;

// The battle screen's own windows in one place, so the screen makes a few calls: open them
// when the battle starts, draw the parts the battle frame draws itself, hand the score bars'
// values to the simulation, open the end-of-battle dialog, and close everything on leaving.
class GUI_BattleHud
{
public:
    static void Open(SIM_Battle& battle);
    // Minimap, toolbar and the other battle windows (statistics mode and leaving).
    static void CloseBattleWindows();
    // Also the end-of-battle dialogs (leaving the screen).
    static void CloseAll();
    // A survival battle: one score bar, the running score window, the survival dialog.
    static bool IsSurvival(const SIM_Battle& battle);
    // The score bars (and a survival battle's running score), drawn by the battle frame
    // before the windows.
    static void DrawScores(SIM_Battle& battle);
    // The stalemate test reads the score bars: their last values go into the frame.
    static void FeedScores(SIM_BattleFrame& frame);
    static void OnBattleSpeed(float battleSpeed);
    // The end-of-battle dialog of the battle's kind.
    static void OpenPostMortem(SIM_Battle& battle);
    // Map overlays drawn before the windows (range rings), unless a target is being picked.
    static void DrawMapOverlays(SIM_Battle& battle);
    // Drawn after the windows: the target picker's prompt and line.
    static void DrawAfterWindows();
    // Input the battle's windows take before the map does; true when taken.
    static bool TargetPickerActive();
    static bool OnLeftClick(float x, float y);
    static bool OnRightClick();
    static bool OnEscape();
};
