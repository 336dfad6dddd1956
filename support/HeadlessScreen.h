#pragma once
// The game's window and device made headless once per process, with the textures, the vertex
// batch, the two fonts and the shared interface textures, as start-up makes them. Header-only,
// for the benchmarks that draw screens.
#include <stdlib.h>

#include <stdexcept>

#include "engine/D3DEngine.h"
#include "engine/GVertexBuffer.h"
#include "engine/GameWindow.h"
#include "engine/LibTextRenderer.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"
#include "gui/GUI_BattleTextures.h"

namespace testsupport
{
inline void EnsureHeadlessScreen(int width, int height)
{
    static bool ready = false;
    if (ready)
        return;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    InitTrigTables();
    CreateGameWindow(true);
    if (!GetD3DEngine().Init(width, height, true))
        throw std::runtime_error("no headless device");
    ScreenSize() = {width, height};
    GetD3DEngine().ScanTextureFolder("data/bitmaps");
    GlobalVertexBuffer().Init(5000, true);
    LibTextRenderer& text = GetTextRenderer();
    text.Init();
    text.AddFont("data/fonts/cwfont20.dds.dat", "cwfont20.dds", 20, 32).SetLetterSpacing(2);
    text.AddFont("data/fonts/zekton16.dds.dat", "zekton16.dds", 16, 24).SetLetterSpacing(1);
    LoadBattleTextures();
    ready = true;
}
} // namespace testsupport
