#pragma once
#include "TestSupport.h"
#include "engine/ScreenSize.h"
#include "render/GUI_DebrisPool.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_Map.h"
#include "render/GUI_WreckageOptions.h"

// Effects stepped without a device in 12 ms frames, over a camera at zoom 1 looking at the
// top-left 1024 x 768 of the map, with the default wreckage options and empty debris pools.
class EffectCameraFixture : public testsupport::HomeFixture
{
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        ScreenSize() = {1024, 768};
        GUI_Map& map = GetBattleMap();
        map.zoom = 1.0f;
        map.viewLeft = map.viewTop = 0.0f;
        map.viewRight = 1024.0f;
        map.viewBottom = 768.0f;
        GetEffectClock().frameTime = 12.0f;
        GetWreckageOptions() = GUI_WreckageOptions{};
        ResetDebrisPools();
    }
    void TearDown() override
    {
        ResetDebrisPools();
        GetEffectClock().frameTime = 0.0f;
        HomeFixture::TearDown();
    }
};
