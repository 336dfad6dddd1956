#include <gtest/gtest.h>

#include "TestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/GIniSection.h"
#include "engine/ScreenSize.h"
#include "render/GUI_CameraShake.h"
#include "render/GUI_Map.h"
#include "render/GUI_RenderObject.h"

// The camera on a 1024 x 768 screen over a 4000 x 3000 map, without a device.
class CameraTest : public testsupport::HomeFixture
{
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        ScreenSize() = {1024, 768};
        GetCameraShake() = GUI_CameraShake{};
        map_.Init(4000.0f, 3000.0f, 0.5f, "");
    }
    void TearDown() override
    {
        GetCameraShake() = GUI_CameraShake{};
        HomeFixture::TearDown();
    }

    GUI_Map map_;
};

// The battle opens at the zoom of the map or the option; the wheel goes out further, until
// the whole map fits the screen.
TEST_F(CameraTest, OpeningZoomComesFromTheMapOrTheOptionAndTheLimitFitsTheWholeMap)
{
    struct Case
    {
        float width, height, option, opening, limit;
    };
    const Case cases[] = {
        {4000.0f, 3000.0f, 0.5f, 0.5f, 0.256f},     // both ratios below the option
        {512.0f, 3000.0f, 0.5f, 2.0f, 0.256f},      // narrower than the screen: the map fills it
        {1024.0f, 3000.0f, 0.5f, 0.5f, 0.256f},     // exactly as wide: r = 1 is not above 1
        {1024.0f, 1000.0f, 0.5f, 1.024f, 0.768f},   // the screen width over the map height
        {4000.0f, 1200.0f, 0.5f, 0.85333f, 0.256f}, // a wide, low map
        {800.0f, 600.0f, 0.5f, 1.70667f, 1.28f},    // smaller than the screen: out until it fits
    };
    for (const Case& c : cases)
    {
        GUI_Map map;
        map.Init(c.width, c.height, c.option, "");
        EXPECT_NEAR(map.zoom, c.opening, 1e-4) << c.width << " x " << c.height;
        EXPECT_EQ(map.targetZoom, map.zoom);
        EXPECT_NEAR(map.smallestZoom, c.limit, 1e-4) << c.width << " x " << c.height;
    }
}

namespace
{
struct MapSize
{
    std::string scenario;
    float width = 0.0f;
    float height = 0.0f;
};

std::vector<MapSize> ShippedMapSizes()
{
    std::vector<MapSize> sizes;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VELTRANE_SOURCE_DIR) + "/data/scenarios"))
    {
        if (entry.path().extension() != ".txt")
            continue;
        GIniSection config;
        config.Load(entry.path().string(), "config");
        sizes.push_back({entry.path().filename().string(), config.GetFloat("mapsizex", 0.0f),
                         config.GetFloat("mapsizey", 0.0f)});
    }
    return sizes;
}
} // namespace

// Zoomed out as far as the wheel goes, every shipped battlefield is seen whole, at the
// smallest and at a large screen, wherever the camera was sent.
TEST_F(CameraTest, TheOuterZoomLimitShowsEveryShippedMapWhole)
{
    const std::vector<MapSize> maps = ShippedMapSizes();
    ASSERT_GE(maps.size(), 8u);
    for (const ScreenSizeInfo screen : {ScreenSizeInfo{1280, 800}, ScreenSizeInfo{1920, 1080}})
    {
        ScreenSize() = screen;
        for (const MapSize& size : maps)
        {
            ASSERT_GT(size.width, 0.0f) << size.scenario;
            GUI_Map map;
            map.Init(size.width, size.height, 1.0f, "");
            for (int step = 0; step < 200; ++step)
            {
                map.ZoomOut();
                map.UpdateZoom();
            }
            for (const float x : {0.0f, size.width / 2.0f, size.width})
            {
                map.CentreOn(x, size.height);
                const std::string where = size.scenario + " at " + std::to_string(screen.width) +
                                          " x " + std::to_string(screen.height);
                EXPECT_LE(map.viewLeft, 0.5f) << where;
                EXPECT_LE(map.viewTop, 0.5f) << where;
                EXPECT_GE(map.viewRight, size.width - 0.5f) << where;
                EXPECT_GE(map.viewBottom, size.height - 0.5f) << where;
                // The map sits in the middle of the view, not against one edge.
                EXPECT_NEAR(map.viewLeft + map.viewRight, size.width, 1.0f) << where;
                EXPECT_NEAR(map.viewTop + map.viewBottom, size.height, 1.0f) << where;
            }
        }
    }
}

TEST_F(CameraTest, AZoomStepEasesOverTenFramesAndASecondStepSnapsTheFirst)
{
    map_.zoom = map_.targetZoom = 1.0f;
    map_.ZoomIn();
    EXPECT_FLOAT_EQ(map_.targetZoom, 1.1f);
    EXPECT_FLOAT_EQ(map_.zoom, 1.0f);
    for (int frame = 1; frame <= 9; ++frame)
    {
        map_.UpdateZoom();
        EXPECT_LT(map_.zoom, map_.targetZoom) << "frame " << frame;
    }
    map_.UpdateZoom();
    EXPECT_FLOAT_EQ(map_.zoom, 1.1f);
    // Mid-way through a step, the next one starts from the first step's target.
    map_.ZoomIn();
    map_.UpdateZoom();
    map_.ZoomIn();
    EXPECT_FLOAT_EQ(map_.zoom, 1.2f);
    EXPECT_FLOAT_EQ(map_.targetZoom, 1.3f);
    // Zooming out stops at the smallest zoom, zooming in at 4.
    for (int i = 0; i < 100; ++i)
    {
        map_.ZoomOut();
    }
    EXPECT_FLOAT_EQ(map_.targetZoom, map_.smallestZoom);
    for (int i = 0; i < 100; ++i)
    {
        map_.ZoomIn();
    }
    EXPECT_FLOAT_EQ(map_.targetZoom, GUI_Map::kLargestZoom);
}

TEST_F(CameraTest, TheViewStaysOnTheMapWhereverTheCameraIsSent)
{
    map_.zoom = map_.targetZoom = 1.0f;
    struct Case
    {
        float x, y, left, top;
    };
    const Case cases[] = {
        {2000.0f, 1500.0f, 1488.0f, 1116.0f}, // in the middle: centred
        {-500.0f, -900.0f, 0.0f, 0.0f},       // beyond the top-left corner
        {9000.0f, 9000.0f, 4000.0f - 1024.0f, 3000.0f - 768.0f},
        {100.0f, 2900.0f, 0.0f, 3000.0f - 768.0f},
    };
    for (const Case& c : cases)
    {
        map_.CentreOn(c.x, c.y);
        EXPECT_FLOAT_EQ(map_.viewLeft, c.left) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(map_.viewTop, c.top) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(map_.viewRight - map_.viewLeft, 1024.0f);
        EXPECT_FLOAT_EQ(map_.viewBottom - map_.viewTop, 768.0f);
        // The centre moves only as far as the clamp allows.
        EXPECT_FLOAT_EQ(map_.centreX, map_.viewLeft + 512.0f);
        EXPECT_FLOAT_EQ(map_.centreY, map_.viewTop + 384.0f);
    }
    // At zoom 2 the view is half as large and projects at twice the scale.
    map_.zoom = map_.targetZoom = 2.0f;
    map_.CentreOn(2000.0f, 1500.0f);
    EXPECT_FLOAT_EQ(map_.viewRight - map_.viewLeft, 512.0f);
    EXPECT_FLOAT_EQ(map_.ToScreenX(2000.0f), 512.0f);
    EXPECT_FLOAT_EQ(map_.ToWorldY(384.0f), 1500.0f);
    EXPECT_FALSE(map_.IsOffScreen(2000.0f, 1500.0f, 0.0f));
    EXPECT_TRUE(map_.IsOffScreen(map_.viewRight + 10.0f, 1500.0f, 5.0f));
    EXPECT_FALSE(map_.IsOffScreen(map_.viewRight + 10.0f, 1500.0f, 20.0f));
}

TEST_F(CameraTest, AShakeOfStrengthTwoLastsASecondOfBattleTimeAndMovesTheView)
{
    GUI_CameraShake& shake = GetCameraShake();
    shake.Start(2.0f);
    EXPECT_TRUE(shake.active);
    EXPECT_FLOAT_EQ(shake.startAmplitude, 14.0f);
    EXPECT_FLOAT_EQ(shake.duration, 1000.0f);
    map_.zoom = map_.targetZoom = 1.0f;
    map_.CentreOn(2000.0f, 1500.0f);
    const float restLeft = map_.viewLeft;
    bool moved = false;
    float lastAmplitude = shake.amplitude;
    for (int frame = 0; frame < 99; ++frame)
    {
        shake.Update(10.0f);
        EXPECT_LE(shake.amplitude, lastAmplitude);
        EXPECT_LE(std::abs(shake.offsetX), shake.amplitude + 1e-4f);
        lastAmplitude = shake.amplitude;
        map_.centreX = 2000.0f;
        map_.centreY = 1500.0f;
        map_.UpdateViewRect();
        moved = moved || map_.viewLeft != restLeft;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(shake.active) << "990 ms of 1000";
    shake.Update(10.0f);
    EXPECT_FALSE(shake.active);
    EXPECT_FLOAT_EQ(shake.amplitude, 0.0f);
    // Paused frames (no battle time) leave it where it is.
    shake.Start(1.0f);
    shake.Update(0.0f);
    EXPECT_FLOAT_EQ(shake.elapsed, 0.0f);
    // With the option off nothing starts.
    GUI_CameraShake off;
    off.enabled = false;
    off.Start(3.0f);
    EXPECT_FALSE(off.active);
}

TEST(RenderObjectTest, ZoomAlphaFadesInAboveTheSmallestAndOutBelowTheLargestZoom)
{
    GUI_RenderObject object;
    object.smallestZoom = 1.0f;
    object.largestZoom = 3.0f;
    const std::pair<float, float> cases[] = {
        {1.5f, 0.5f}, {2.0f, 1.0f}, {2.5f, 0.5f}, {1.0f, 0.0f}, {3.0f, 0.0f}};
    for (auto [zoom, alpha] : cases)
    {
        EXPECT_TRUE(object.UpdateZoomAlpha(zoom));
        EXPECT_NEAR(object.zoomAlpha, alpha, 1e-6) << zoom;
    }
    EXPECT_FALSE(object.UpdateZoomAlpha(0.9f));
    GUI_RenderObject free;
    EXPECT_TRUE(free.UpdateZoomAlpha(0.3f));
    EXPECT_FLOAT_EQ(free.zoomAlpha, 1.0f);
}

// Counts its renders, to see which pass draws it.
class CountingObject : public GUI_RenderObject
{
public:
    void Render() override { ++renders; }
    int renders = 0;
};

TEST(RenderObjectTest, ChildrenDrawInTheirLayersPassAndADeletedParentLeavesNoPointer)
{
    auto parent = std::make_unique<GUI_RenderObject>();
    CountingObject under;
    under.childLayer = 0;
    CountingObject over;
    over.childLayer = 2;
    GUI_RenderObject::AttachToParent(under, *parent);
    GUI_RenderObject::AttachToParent(over, *parent);
    EXPECT_FALSE(parent->IsLayerEmpty(0));
    EXPECT_TRUE(parent->IsLayerEmpty(1));
    parent->RenderLayer(0);
    EXPECT_EQ(under.renders, 1);
    EXPECT_EQ(over.renders, 0);
    parent->RenderLayer(1);
    parent->RenderLayer(2);
    EXPECT_EQ(under.renders, 1);
    EXPECT_EQ(over.renders, 1);
    {
        // A child deleted first leaves its parent's list.
        CountingObject brief;
        GUI_RenderObject::AttachToParent(brief, *parent);
        EXPECT_EQ(parent->Children().size(), 3u);
    }
    EXPECT_EQ(parent->Children().size(), 2u);
    GUI_RenderObject::DetachFromParent(under, *parent);
    EXPECT_TRUE(parent->IsLayerEmpty(0));
    EXPECT_EQ(under.GetParent(), nullptr);
    parent.reset();
    EXPECT_EQ(over.GetParent(), nullptr);
}
