#pragma once

// All the game data behind one door. Start-up loads it here and shutdown releases it here,
// and the tests load and release through the same two calls, so there is one order of
// loading and one of releasing, never a second hand-written copy to drift from them.
//
// What is loaded later on first use (module types with the first design, scenarios with the
// chooser, high scores with the first score) is released here as well: after Release every
// registry is empty, and the next Load reads the files again.
class GameData
{
public:
    // Ship names, races, hulls, designs (which bring the module types they name), then the
    // anomaly texts.
    static void Load();
    // High scores, hulls, designs, ship names, module types, races, scenarios, then the
    // anomaly texts.
    static void Release();
};
