#include <gtest/gtest.h>

#include "../battle/BattleTestSupport.h"
#include "BattleScreenFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/SIM_BeamWeaponModule.h"
#include "battle/SIM_ECMBeamModule.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_MissileModule.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_SmartBombModule.h"
#include "battle/SIM_TargetedModule.h"
#include "battleui/GUI_DamageFeedbackManager.h"
#include "gui/GUI_SoundBank.h"
#include "gui/GUI_SoundManager.h"
#include "platform/AudioChannelGroup.h"

namespace
{
using HeardSounds = std::vector<GUI_SoundManager::RecentSound>;

// A weapon of the starter set and where its fire sound sets out: the muzzle its shot leaves
// (the first hardpoint, or the module without one), or the module itself.
struct SoundingGun
{
    const char* type;
    bool fromMuzzle;
};

const SoundingGun kSoundingGuns[] = {
    {"cruiser_cannon", true},     {"cruiser_railgun", true}, {"cruiser_laser", false},
    {"cruiser_lightning", false}, {"cruiser_missile", true}, {"cruiser_plasma", true},
};

SIM_BattleFrame SoundTestFrame(float ms)
{
    SIM_BattleFrame frame;
    frame.frameTime = ms;
    frame.frameFactor = ms / 12.0f;
    return frame;
}

// The sound of that file heard at that point, or null.
const GUI_SoundManager::RecentSound* HeardAt(const HeardSounds& heard, const std::string& file,
                                             float x, float y)
{
    for (const GUI_SoundManager::RecentSound& sound : heard)
    {
        if (sound.file == file && std::abs(sound.x - x) < 0.01f && std::abs(sound.y - y) < 0.01f)
        {
            return &sound;
        }
    }
    return nullptr;
}
} // namespace

// The battle's sounds, from the simulation through the screen's view to the sound manager,
// which keeps the sounds it played lately with their bank, volume, reach and place.
class BattleSoundTest : public BattleScreenFixture
{
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        // The sample fleet with a line cruiser to carry the guns.
        const std::string fleet = UserRoot() + "/with_cruiser.txt";
        testsupport::WriteFile(fleet, testsupport::ReadFile("data/sample deployment/deployed.txt") +
                                          "[ship3]\nshipid = 4\nname = Vigilant\n"
                                          "design = ai_fed_line\npos = 360,360\nquantity = 1\n"
                                          "angle = 90\n\n");
        battle_ = &SetUpSkirmish(true, "skirmish_convoy", 1234, fleet);
        Show(*battle_);
        // The fleets warp in; the sounds of earlier battles age out meanwhile.
        for (int i = 0; i < 150; ++i)
        {
            RenderFrames(1);
            GetSoundManager().Update();
        }
        ship_ = FirstOfClass(battle_->GetPlayerFleet(), SIM_ShipClass::CRUISER);
        for (SIM_Ship* ship : battle_->GetEnemyFleet()->ships)
        {
            if (enemy_ == nullptr && !ship->IsFighter() && ship->state == SIM_ShipState::ACTIVE)
            {
                enemy_ = ship;
            }
        }
        ASSERT_NE(ship_, nullptr);
        ASSERT_NE(enemy_, nullptr);
        ASSERT_EQ(ship_->state, SIM_ShipState::ACTIVE);
        GetBattleMap().zoom = GetBattleMap().targetZoom = 1.0f;
        GetBattleMap().CentreOn(ship_->x, ship_->y);
    }

    // The sounds the sound manager started during the action.
    static HeardSounds Listen(const std::function<void()>& action)
    {
        GUI_SoundManager& sound = GetSoundManager();
        const auto before = sound.RecentSounds();
        action();
        HeardSounds heard;
        for (std::size_t i = 0; i < before.size(); ++i)
        {
            const GUI_SoundManager::RecentSound& now = sound.RecentSounds()[i];
            if (before[i].file.empty() && !now.file.empty())
            {
                heard.push_back(now);
            }
        }
        return heard;
    }

    // A weapon of that type put on the player's cruiser, aimed at an enemy ship.
    SIM_TargetedModule* Gun(const char* type)
    {
        auto* gun = testsupport::AddModuleOfType<SIM_TargetedModule>(*ship_, type);
        EXPECT_NE(gun, nullptr) << type;
        if (gun != nullptr)
        {
            EXPECT_FALSE(gun->fireSounds.empty()) << type;
            gun->target = enemy_;
        }
        return gun;
    }
    static void SoundPoint(const SIM_TargetedModule& gun, bool fromMuzzle, float& x, float& y)
    {
        if (fromMuzzle)
        {
            gun.GetLaunchPosition(x, y);
        }
        else
        {
            gun.GetWorldPosition(x, y);
        }
    }

    SIM_Battle* battle_ = nullptr;
    SIM_Ship* ship_ = nullptr;
    SIM_Ship* enemy_ = nullptr;
};

TEST_F(BattleSoundTest, EveryGunIsHeardFiringOnTheWeaponsBankAtItsMuzzle)
{
    for (const SoundingGun& c : kSoundingGuns)
    {
        SIM_TargetedModule* gun = Gun(c.type);
        ASSERT_NE(gun, nullptr);
        float x = 0.0f;
        float y = 0.0f;
        SoundPoint(*gun, c.fromMuzzle, x, y);
        ASSERT_FALSE(GetBattleMap().IsOffScreen(x, y, 0.0f)) << c.type;
        const HeardSounds heard = Listen([gun] { gun->Fire(); });
        EXPECT_EQ(gun->stats->CountEvents(SIM_ModuleStats::SHOT_FIRED), 1) << c.type;
        const GUI_SoundManager::RecentSound* fired = HeardAt(heard, gun->fireSounds.front(), x, y);
        ASSERT_NE(fired, nullptr) << c.type << " is heard at " << x << ", " << y;
        EXPECT_EQ(fired->bank, GUI_SoundManager::kWeaponBank) << c.type;
        EXPECT_FLOAT_EQ(fired->volume, gun->fireSoundVolume) << c.type;
        EXPECT_GT(fired->volume, 0.0f) << c.type;
        EXPECT_FLOAT_EQ(fired->minDistance, 64.0f) << c.type;
    }
}

// The ECM shock fires without a sound of its own, in view or not.
TEST_F(BattleSoundTest, AnEcmShockFiresWithoutASoundOfItsOwn)
{
    SIM_TargetedModule* shock = Gun("cruiser_ecm_shock");
    ASSERT_NE(shock, nullptr);
    ASSERT_FALSE(shock->fireSounds.empty()) << "its data names a sound, which stays unplayed";
    const HeardSounds heard = Listen([shock] { shock->Fire(); });
    for (const GUI_SoundManager::RecentSound& sound : heard)
    {
        EXPECT_NE(sound.file, shock->fireSounds.front());
    }
}

TEST_F(BattleSoundTest, NoGunIsHeardTwoHundredUnitsOffScreenAndEachIsOnceTheViewIsBack)
{
    // The view moved so that the whole ship lies 200 units (pixels at zoom 1) beyond its
    // right or left edge, whichever the map leaves room for.
    GUI_Map& map = GetBattleMap();
    const float reach = std::max(ship_->width, ship_->height);
    const float halfView = (map.viewRight - map.viewLeft) / 2.0f;
    float centre = ship_->x + reach + 200.0f + halfView + 1.0f;
    if (centre + halfView > map.mapWidth)
    {
        centre = ship_->x - reach - 200.0f - halfView - 1.0f;
    }
    map.CentreOn(centre, ship_->y);
    for (const SoundingGun& c : kSoundingGuns)
    {
        SIM_TargetedModule* gun = Gun(c.type);
        ASSERT_NE(gun, nullptr);
        float x = 0.0f;
        float y = 0.0f;
        SoundPoint(*gun, c.fromMuzzle, x, y);
        ASSERT_TRUE(map.IsOffScreen(x, y, 200.0f)) << c.type;
        const HeardSounds heard = Listen([gun] { gun->Fire(); });
        EXPECT_EQ(gun->stats->CountEvents(SIM_ModuleStats::SHOT_FIRED), 1) << c.type;
        // Nothing of the gun; a shocked target's own crackle plays wherever it is.
        for (const GUI_SoundManager::RecentSound& sound : heard)
        {
            EXPECT_NE(sound.file, gun->fireSounds.front()) << c.type;
        }
    }
    // With the ship in view again, the same guns are heard.
    map.CentreOn(ship_->x, ship_->y);
    for (const SoundingGun& c : kSoundingGuns)
    {
        SIM_TargetedModule* gun = Gun(c.type);
        ASSERT_NE(gun, nullptr);
        float x = 0.0f;
        float y = 0.0f;
        SoundPoint(*gun, c.fromMuzzle, x, y);
        const HeardSounds heard = Listen([gun] { gun->Fire(); });
        EXPECT_NE(HeardAt(heard, gun->fireSounds.front(), x, y), nullptr) << c.type;
    }
}

TEST_F(BattleSoundTest, MissilesBurstOnTheImpactBank)
{
    auto* launcher = dynamic_cast<SIM_MissileModule*>(Gun("cruiser_missile"));
    ASSERT_NE(launcher, nullptr);
    launcher->Fire();
    SIM_Missile& missile = launcher->missile;
    ASSERT_TRUE(missile.active);
    // Shot down where it flies.
    const HeardSounds downed = Listen([&missile] { missile.Explode(); });
    const auto* pop =
        HeardAt(downed, "data/sounds/explosion_missile_destroyed.ogg", missile.x, missile.y);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->bank, GUI_SoundManager::kImpactBank);
    EXPECT_FLOAT_EQ(pop->volume, 0.65f);
    EXPECT_FLOAT_EQ(pop->minDistance, 64.0f);

    // Bursting on a raised bubble: the next missile flies at a shielded ship from just
    // outside its bubble.
    SIM_Ship* shielded = nullptr;
    for (SIM_Ship* ship : battle_->GetEnemyFleet()->ships)
    {
        if (ship->state == SIM_ShipState::ACTIVE && ship->GetDrawnShip().IsShieldRaised())
        {
            shielded = ship;
            break;
        }
    }
    ASSERT_NE(shielded, nullptr) << "the enemy fleet has a ship with its bubble up";
    const float radius = shielded->GetDrawnShip().GetShieldRadius();
    GetBattleMap().CentreOn(shielded->x, shielded->y);
    auto* second = dynamic_cast<SIM_MissileModule*>(Gun("cruiser_missile"));
    ASSERT_NE(second, nullptr);
    second->aimPoint = shielded->NextDamagePoint();
    second->missile.Launch(shielded, second->aimPoint, shielded->x - radius - 20.0f, shielded->y);
    second->missile.willHit = true;
    const HeardSounds burst = Listen(
        [&second]
        {
            for (int i = 0; i < 600 && second->missile.active; ++i)
            {
                second->missile.Render(SoundTestFrame(16.0f));
            }
        });
    ASSERT_FALSE(second->missile.active);
    const auto* crack =
        HeardAt(burst, "data/sounds/small_explosion.ogg", second->missile.x, second->missile.y);
    ASSERT_NE(crack, nullptr);
    EXPECT_EQ(crack->bank, GUI_SoundManager::kImpactBank);
    EXPECT_FLOAT_EQ(crack->volume, 1.0f);
    EXPECT_FLOAT_EQ(crack->minDistance, 64.0f);
}

TEST_F(BattleSoundTest, AJammerIsHeardAtItselfAndASmartBombLoudOnTheHeavyBank)
{
    auto* jammer = testsupport::AddModuleOfType<SIM_ECMBeamModule>(*ship_, "cruiser_ecm_beam");
    ASSERT_NE(jammer, nullptr);
    ASSERT_FALSE(jammer->fireSounds.empty());
    // An enemy missile close by, for it to jam.
    auto* incoming = testsupport::AddModuleOfType<SIM_MissileModule>(*enemy_, "cruiser_missile");
    ASSERT_NE(incoming, nullptr);
    incoming->missile.Launch(ship_, ship_->NextDamagePoint(), ship_->x + 60.0f, ship_->y);
    float x = 0.0f;
    float y = 0.0f;
    jammer->GetWorldPosition(x, y);
    const HeardSounds jam = Listen([jammer] { jammer->SlowUpdate(200.0f); });
    ASSERT_EQ(jammer->jamState, SIM_JamState::JAMMING);
    const auto* buzz = HeardAt(jam, jammer->fireSounds.front(), x, y);
    ASSERT_NE(buzz, nullptr);
    EXPECT_EQ(buzz->bank, GUI_SoundManager::kWeaponBank);
    EXPECT_FLOAT_EQ(buzz->volume, jammer->fireSoundVolume);
    EXPECT_FLOAT_EQ(buzz->minDistance, 64.0f);

    auto* bomb = testsupport::AddModuleOfType<SIM_SmartBombModule>(*ship_, "cruiser_smart_bomb");
    ASSERT_NE(bomb, nullptr);
    ASSERT_FALSE(bomb->fireSounds.empty());
    const HeardSounds blast = Listen([bomb] { bomb->Detonate(); });
    const auto* boom = HeardAt(blast, bomb->fireSounds.front(), ship_->x, ship_->y);
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->bank, GUI_SoundManager::kHeavyBank);
    EXPECT_FLOAT_EQ(boom->volume, bomb->fireSoundVolume);
    EXPECT_FLOAT_EQ(boom->minDistance, 256.0f);
}

// A beam's sound lasts as long as the beam: when it goes out, so does the sound.
TEST_F(BattleSoundTest, ABeamsSoundEndsWithTheBeam)
{
    auto* laser = dynamic_cast<SIM_BeamWeaponModule*>(Gun("cruiser_laser"));
    ASSERT_NE(laser, nullptr);
    platform::AudioSystem& mixer = GetSoundManager().GetSystem();
    ASSERT_FALSE(mixer.IsSilent()) << "the tests' mixer plays on a null device";
    const int before = mixer.ChannelsInUse();
    laser->Fire();
    ASSERT_GE(laser->soundChannel, 0) << "the sound is playing";
    EXPECT_EQ(mixer.ChannelsInUse(), before + 1);
    for (int i = 0; i < 200 && laser->beamOn; ++i)
    {
        laser->Update(SoundTestFrame(16.0f));
    }
    ASSERT_FALSE(laser->beamOn);
    EXPECT_EQ(laser->soundChannel, -1);
    EXPECT_EQ(mixer.ChannelsInUse(), before);
    // A sound that was dropped has nothing to stop.
    BattleViewHook()->StopBattleSound(-1);
    EXPECT_EQ(mixer.ChannelsInUse(), before);
}

// A beam stops only its own sound. After 64 newer sounds the number it holds names the slot of
// another (another ship's gunfire, still playing); stopping the beam then cuts nothing.
TEST_F(BattleSoundTest, StoppingAnOldBeamLeavesTheSoundThatTookItsPlace)
{
    SIM_TargetedModule* laser = Gun("cruiser_laser");
    ASSERT_NE(laser, nullptr);
    GUI_SoundManager& sounds = GetSoundManager();
    ASSERT_FALSE(sounds.GetSystem().IsSilent()) << "the tests' mixer plays on a null device";
    // Paused, no sound of the bank ends by itself while its channels are counted.
    sounds.PauseAll();
    struct Resumed
    {
        ~Resumed() { GetSoundManager().ResumeAll(); }
    } resumed;
    platform::AudioChannelGroup& bank =
        sounds.GetBank(GUI_SoundManager::kWeaponBank).ChannelGroup();
    SIM_BattleView& view = BattleViewHook().Get();
    const auto play = [&]
    {
        sounds.ForgetRecentSounds(); // none is held back as too frequent
        return view.PlayBattleSound(GUI_SoundManager::kWeaponBank, laser->fireSounds.front(), 1.0f,
                                    64.0f, ship_->x, ship_->y);
    };
    const int beam = play();
    ASSERT_GE(beam, 0);
    int gunfire = -1;
    for (int i = 0; i < 64; ++i)
    {
        if (gunfire >= 0)
        {
            view.StopBattleSound(gunfire);
        }
        gunfire = play();
        ASSERT_GE(gunfire, 0);
    }
    const int playing = bank.CountChannels();
    view.StopBattleSound(beam);
    EXPECT_EQ(bank.CountChannels(), playing) << "the gunfire was cut short";
    view.StopBattleSound(gunfire);
    EXPECT_EQ(bank.CountChannels(), playing - 1);
}

// A missile bursting on a bubble moves the damage text it caused to the point where it met the
// bubble: the text rises from there, not from the hull behind.
TEST_F(BattleSoundTest, ABubbleHitsDamageTextRisesFromWhereItMetTheBubble)
{
    SIM_Ship* shielded = nullptr;
    for (SIM_Ship* ship : battle_->GetEnemyFleet()->ships)
    {
        if (ship->state == SIM_ShipState::ACTIVE && ship->GetDrawnShip().IsShieldRaised())
        {
            shielded = ship;
            break;
        }
    }
    ASSERT_NE(shielded, nullptr);
    const float radius = shielded->GetDrawnShip().GetShieldRadius();
    GUI_Map& map = GetBattleMap();
    map.zoom = map.targetZoom = 2.0f;
    map.CentreOn(shielded->x, shielded->y);
    GUI_DamageFeedbackManager& feedback = GetDamageFeedback();
    feedback.Clear();
    ASSERT_TRUE(GetBattleGUI().damageFeedbackShown);
    auto* launcher = dynamic_cast<SIM_MissileModule*>(Gun("cruiser_missile"));
    ASSERT_NE(launcher, nullptr);
    launcher->aimPoint = shielded->NextDamagePoint();
    // From the left, along the ship's centre line.
    launcher->missile.Launch(shielded, launcher->aimPoint, shielded->x - radius - 20.0f,
                             shielded->y);
    launcher->missile.willHit = true;
    for (int i = 0; i < 600 && launcher->missile.active; ++i)
    {
        launcher->missile.Render(SoundTestFrame(16.0f));
    }
    ASSERT_FALSE(launcher->missile.active);
    const GUI_DamageFeedback* text = nullptr;
    for (const GUI_DamageFeedback& entry : feedback.entries)
    {
        if (entry.active && entry.ship == shielded->GetHandle())
        {
            text = &entry;
        }
    }
    ASSERT_NE(text, nullptr) << "the hit shows a damage text";
    float wx = 0.0f;
    float wy = 0.0f;
    GUI_DamageFeedbackManager::WorldPoint(*text, *shielded, wx, wy);
    // On the bubble's rim, on the side the missile came from.
    EXPECT_NEAR(std::hypot(wx - shielded->x, wy - shielded->y), radius, 8.0f);
    EXPECT_LT(wx, shielded->x);
    // Where the hit landed on the hull, the text does not rise from.
    float hx = 0.0f;
    float hy = 0.0f;
    shielded->LocalToWorld(text->localX, text->localY, hx, hy);
    EXPECT_GT(std::hypot(wx - hx, wy - hy), 8.0f);

    // Drawn: the text's first frame lies at the rim point's place on the screen.
    ClearScreen(0xFF000000u);
    feedback.Draw(*battle_, 0.0f);
    const int sx = static_cast<int>(map.ToScreenX(wx));
    const int sy = static_cast<int>(map.ToScreenY(wy));
    const auto litNear = [this](int left, int top)
    {
        int lit = 0;
        for (int y = top; y < top + 16; ++y)
        {
            for (int x = left; x < left + 40; ++x)
            {
                lit += Brightness(Pixel(x, y)) > 60 ? 1 : 0;
            }
        }
        return lit;
    };
    EXPECT_GT(litNear(sx, sy), 0) << "text at the rim";
    feedback.Clear();
}

// The sounds of one battle do not hold back the next: its set-up frees every recent slot.
TEST_F(BattleSoundTest, ANewBattleIsNotHeldBackByTheLastOnesSounds)
{
    GUI_SoundManager& sound = GetSoundManager();
    for (int i = 0; i < GUI_SoundManager::kRecentSlots; ++i)
    {
        sound.RecordRecentSound({"data/sounds/weapon_laser.ogg"});
    }
    ASSERT_TRUE(sound.IsSoundThrottled("data/sounds/weapon_cannon.ogg"));
    LeaveBattleScreen();
    SetUpSkirmish(true);
    EXPECT_FALSE(sound.IsSoundThrottled("data/sounds/weapon_laser.ogg"));
    for (const GUI_SoundManager::RecentSound& slot : sound.RecentSounds())
    {
        EXPECT_TRUE(slot.file.empty()) << slot.file;
    }
}
