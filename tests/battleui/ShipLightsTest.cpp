#include <gtest/gtest.h>

#include "BattleScreenFixture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/MathFunctions.h"
#include "render/GUI_ConTrail.h"
#include "render/GUI_EffectSettings.h"
#include "render/GUI_EngineGlow.h"
#include "render/GUI_PowerGlow.h"
#include "render/GUI_RunningLight.h"
#include "render/GUI_ShipLightBatch.h"
#include "render/GUI_TrailRibbon.h"

// Engine glows, contrails, power glows and running lights of a skirmish's first larger ship, placed
// on a hull made 200 wide and 100 high so that the two hull sizes cannot be mixed up.
class ShipLightsTest : public BattleScreenFixture
{
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        SIM_Battle& battle = SetUpSkirmish(true);
        for (SIM_Fleet* fleet : {battle.GetPlayerFleet(), battle.GetEnemyFleet()})
        {
            for (SIM_Ship* ship : fleet != nullptr ? fleet->ships : std::vector<SIM_Ship*>{})
            {
                if (ship_ == nullptr && !ship->IsFighter())
                {
                    ship_ = ship;
                }
            }
        }
        ASSERT_NE(ship_, nullptr);
        ship_->width = 200.0f;
        ship_->height = 100.0f;
        GetBattleMap().zoom = 1.0f;
        GetBattleMap().CentreOn(ship_->x, ship_->y);
        GetEffectSettings() = GUI_EffectSettings{};
    }
    void TearDown() override
    {
        GetEffectSettings() = GUI_EffectSettings{};
        BattleScreenFixture::TearDown();
    }

    SIM_Ship* ship_ = nullptr;
};

TEST_F(ShipLightsTest, RowsBecomeShipLocalPointsByTheirOwnRules)
{
    ASSERT_NE(ship_, nullptr);
    // Engine glows and running lights: (v - 128) / 256 of width (x) and height (y).
    const auto glow = GUI_EngineGlow::FromRow(*ship_, "192,64,10,20,fed_engine_glow.dds,x,0,0");
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->LocalX(), 50.0f);
    EXPECT_FLOAT_EQ(glow->LocalY(), -25.0f);
    EXPECT_EQ(GUI_EngineGlow::FromRow(*ship_, "192,64,10,20,none,x,0,0"), nullptr);
    GUI_RunningLight light(*ship_, "0,256,700,6,1", 0.5f);
    EXPECT_FLOAT_EQ(light.LocalX(), -100.0f);
    EXPECT_FLOAT_EQ(light.LocalY(), 50.0f);
    EXPECT_FLOAT_EQ(light.Timer(), 350.0f);
    // Contrails: width x the x fraction, height x the y fraction.
    GUI_ConTrail trail(*ship_, 0, 48, 1200.0f, 2.0f, 8.0f, 0.25f, 0.5f);
    EXPECT_FLOAT_EQ(trail.LocalX(), 50.0f);
    EXPECT_FLOAT_EQ(trail.LocalY(), 50.0f);
    const auto fromRow = GUI_ConTrail::FromRow(*ship_, 0, "64,192,200,1200,2,8");
    EXPECT_FLOAT_EQ(fromRow->LocalX(), -50.0f);
    EXPECT_FLOAT_EQ(fromRow->LocalY(), 25.0f);
    EXPECT_EQ(fromRow->Ribbon().PointCount(), 96) << "200 points keep 96";
    // Power glows: y by the width too, size p3 / 512 of the width.
    const auto power = GUI_PowerGlow::FromRow(*ship_, "192,64,128,1000,fed_engine_glow.dds");
    EXPECT_FLOAT_EQ(power->LocalX(), 50.0f);
    EXPECT_FLOAT_EQ(power->LocalY(), -50.0f);
    EXPECT_FLOAT_EQ(power->Size(), 50.0f);
}

TEST_F(ShipLightsTest, TheDrawnShipMakesItsLightsFromItsHullRows)
{
    ASSERT_NE(ship_, nullptr);
    const GUI_Ship* drawn = Drawn(*ship_);
    ASSERT_NE(drawn, nullptr);
    const SIM_ShipHull& hull = *ship_->design->hull;
    EXPECT_EQ(drawn->EngineGlows().size(), hull.engineglows.size());
    EXPECT_EQ(drawn->ConTrails().size(), hull.contrails.size());
    EXPECT_EQ(drawn->PowerGlows().size(), hull.pulseglows.size());
    EXPECT_EQ(drawn->RunningLights().size(), hull.runninglights.size());
    EXPECT_FALSE(drawn->ConTrails().empty());
    EXPECT_FALSE(drawn->RunningLights().empty());
}

TEST_F(ShipLightsTest, AnEngineGlowIsAsBrightAsTheShipIsFast)
{
    ASSERT_NE(ship_, nullptr);
    GUI_EngineGlow glow(*ship_, "fed_engine_glow.dds", 0.0f, 128.0f, 240.0f, 20.0f, 40.0f);
    ship_->maxSpeed = 2.0f;
    ship_->speed = 0.0f;
    EXPECT_FALSE(glow.UpdatePlacement());
    ship_->speed = 1.0f;
    EXPECT_TRUE(glow.UpdatePlacement());
    EXPECT_FLOAT_EQ(glow.Intensity(), 0.5f);
    ship_->speed = 5.0f;
    EXPECT_TRUE(glow.UpdatePlacement());
    EXPECT_FLOAT_EQ(glow.Intensity(), 1.0f);
    // Flicker keeps the glow between 90 and 100 percent of its size.
    for (int i = 0; i < 40; ++i)
    {
        glow.UpdateFlicker(30.0f);
        glow.UpdatePlacement();
        EXPECT_GE(glow.Sprite().width, 0.9f * 20.0f - 1e-3f);
        EXPECT_LE(glow.Sprite().width, 20.0f + 1e-3f);
    }
}

TEST_F(ShipLightsTest, APowerGlowPeaksHalfWayThroughItsPeriod)
{
    ASSERT_NE(ship_, nullptr);
    GUI_PowerGlow glow(*ship_, 64.0f, 1000.0f, "fed_engine_glow.dds", 0.0f, 1.0f, 128.0f, 128.0f);
    EXPECT_NEAR(glow.AlphaAt(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(glow.AlphaAt(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(glow.AlphaAt(1.0f), 0.0f, 1e-6f);
}

TEST_F(ShipLightsTest, ARunningLightGrowsAndIsNeverDrawnBelowTwoPixels)
{
    ASSERT_NE(ship_, nullptr);
    GUI_RunningLight light(*ship_, "128,128,1000,4,0", 0.0f);
    EXPECT_EQ(light.SideAt(1000.0f, 0.2f), 0.0f) << "0.8 pixels at full size";
    EXPECT_EQ(light.SideAt(400.0f, 1.0f), 0.0f) << "1.6 pixels of growth";
    EXPECT_FLOAT_EQ(light.SideAt(750.0f, 1.0f), 3.0f);
    EXPECT_FLOAT_EQ(light.SideAt(1000.0f, 2.0f), 8.0f);
}

TEST_F(ShipLightsTest, ATrailCommitsPointsEverySegmentAndFadesAwayWhenTheShipStops)
{
    GUI_TrailRibbon ribbon;
    ribbon.Setup(0, 8.0f, 2.0f, 5.0f);
    ribbon.lifetime = 1000.0f;
    const float x0 = GetBattleMap().ToWorldX(500.0f);
    const float y0 = GetBattleMap().ToWorldY(400.0f);
    // The ship flies up 2 units a frame: a point every third frame (more than 5 units).
    int committed = 0;
    for (int frame = 1; frame <= 30; ++frame)
    {
        ribbon.AgePoints(16.0f);
        const float y = y0 - 2.0f * static_cast<float>(frame);
        const bool before = ribbon.GetPoint(0).alive && ribbon.GetPoint(0).y == y;
        ribbon.MoveHead(x0, y);
        ribbon.AddPoint(0.0f, x0, y);
        committed += (!before && ribbon.GetPoint(0).age == 0.0f && ribbon.GetPoint(0).alive &&
                      ribbon.GetPoint(0).y == y)
                         ? 1
                         : 0;
        ribbon.Render();
    }
    EXPECT_EQ(committed, 10);
    EXPECT_TRUE(ribbon.AnyAlive());
    // Stopped, every point ages out; a fully faded point is drawn the frame it dies.
    for (int frame = 0; frame < 80 && ribbon.AnyAlive(); ++frame)
    {
        ribbon.AgePoints(16.0f);
        ribbon.Render();
    }
    ribbon.headFade = true;
    for (int frame = 0; frame < 80; ++frame)
    {
        ribbon.AgePoints(16.0f);
        ribbon.Render();
    }
    ribbon.Render();
    EXPECT_FALSE(ribbon.AnyAlive());
    EXPECT_EQ(ribbon.QuadsDrawn(), 0);
}

TEST_F(ShipLightsTest, ContrailsOffNeitherAgeNorLayPoints)
{
    ASSERT_NE(ship_, nullptr);
    GUI_ConTrail trail(*ship_, 2, 48, 1200.0f, 2.0f, 1.0f, 0.0f, 0.5f);
    GetEffectSettings().frameTime = 16.0f;
    GetEffectSettings().contrails = false;
    for (int i = 0; i < 5; ++i)
    {
        ship_->y -= 3.0f;
        trail.Render();
    }
    EXPECT_FALSE(trail.Ribbon().GetPoint(0).alive);
    GetEffectSettings().contrails = true;
    trail.Render(); // the first frame only remembers where it is
    ship_->y -= 3.0f;
    trail.Render();
    EXPECT_TRUE(trail.Ribbon().GetPoint(0).alive);
}

// Gathered for a draw layer and sent with the others of its texture, each kind of light shows
// exactly the pixels it shows drawn alone, and nothing before the batch is sent.
TEST_F(ShipLightsTest, ALightSentWithItsLayersBatchShowsThePixelsItShowsAlone)
{
    ASSERT_NE(ship_, nullptr);
    ship_->state = SIM_ShipState::ACTIVE;
    ship_->maxSpeed = 2.0f;
    ship_->speed = 1.0f;
    ship_->heading = 30.0f;
    ship_->sinHeading = std::sin(30.0f * kDegreesToRadians);
    ship_->cosHeading = std::cos(30.0f * kDegreesToRadians);
    GetBattleMap().zoom = 2.0f;
    GetEffectSettings().frameTime = 16.0f;
    InitTrigTables(); // running lights turn by the tables
    const float startY = ship_->y;
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<GUI_RenderObject>()> make;
    };
    const std::vector<Case> cases = {
        {"engine glow", [&]
         { return GUI_EngineGlow::FromRow(*ship_, "128,200,20,40,fed_engine_glow.dds,x,0,0"); }},
        {"contrail", [&] { return GUI_ConTrail::FromRow(*ship_, 2, "128,244,48,1200,4,2"); }},
        {"power glow",
         [&] {
             return GUI_PowerGlow::FromRow(*ship_, "128,150,48,1600,fed_engine_glow.dds,0.25,0.9");
         }},
        {"running light",
         [&] { return std::make_unique<GUI_RunningLight>(*ship_, "72,168,1200,8,0", 0.9f); }},
    };
    GUI_ShipLightBatch& batch = GetShipLightBatch();
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> pictures[2];
        for (int gathered = 0; gathered < 2; ++gathered)
        {
            std::unique_ptr<GUI_RenderObject> light = c.make();
            ASSERT_NE(light, nullptr) << c.name;
            // A few frames of a ship flying up, so the trail has points to draw.
            ship_->y = startY;
            for (int frame = 0; frame < 6; ++frame)
            {
                ship_->y -= 6.0f;
                light->Render();
            }
            ship_->y -= 6.0f;
            ClearScreen(0xFF000000);
            ResetDrawCalls();
            if (gathered == 1)
            {
                batch.Begin();
                light->Render();
                EXPECT_EQ(DrawCalls(), 0u) << c.name << ": nothing drawn while the layer gathers";
                batch.DrawUnderHulls();
                batch.DrawOverHulls();
            }
            else
            {
                light->Render();
            }
            EXPECT_EQ(DrawCalls(), 1u) << c.name;
            pictures[gathered] = WholeScreen();
        }
        EXPECT_GT(LitPixels(pictures[0]), 10) << c.name << " shows";
        EXPECT_TRUE(pictures[0] == pictures[1]) << c.name << ": the same pixels through the batch";
    }
    EXPECT_FALSE(batch.IsGathering());
}

// A layer's lights and trails go to the device in one draw per texture, so the layers of a
// battle take no more draws than they have textures, where one draw a light took several a
// ship.
TEST_F(ShipLightsTest, ALayerSendsItsLightsAndHullsInADrawPerTexture)
{
    SIM_Battle& battle = *battle_;
    Show(battle);
    RenderFrames(240); // past the warp-in, every ship under way
    GUI_Map& map = GetBattleMap();
    map.zoom = map.targetZoom = map.smallestZoom;
    map.CentreOn(battle.GetScenario()->mapsizex / 2.0f, battle.GetScenario()->mapsizey / 2.0f);
    GUI_ShipDrawLists& lists = GetShipDrawLists();
    D3DEngine& engine = GetD3DEngine();
    engine.BeginScene();
    for (int layer = 0; layer < 3; ++layer)
    {
        // Hull and glow textures, drawn once each; the contrails' and running lights' sheets.
        std::set<const CLoadedTexture*> textures;
        std::size_t lights = 0;
        for (const GUI_Ship* ship : lists.Layer(layer))
        {
            textures.insert(ship->HullSprite().texture);
            for (const auto& glow : ship->EngineGlows())
            {
                textures.insert(glow->Sprite().texture);
            }
            for (const auto& glow : ship->PowerGlows())
            {
                textures.insert(glow->Sprite().texture);
            }
            lights +=
                ship->EngineGlows().size() + ship->ConTrails().size() + ship->PowerGlows().size();
        }
        const std::uint64_t bound = textures.size() + 2;
        ResetDrawCalls();
        lists.RenderLayer(layer);
        EXPECT_LE(DrawCalls(), bound) << "layer " << layer << " of " << lights << " lights";
        if (layer == 1)
        {
            EXPECT_GT(lights, bound) << "a draw per light would be more";
            EXPECT_GT(DrawCalls(), 0u);
        }
    }
    engine.EndScene();
}
