#pragma once
#include <array>
#include <string>

#include "battle/SIM_HeadlessBattleView.h"
#include "platform/AudioChannel.h"

// The battle view of the battle screen: ships get drawn ships (GUI_Ship), shockwaves are
// drawn as well as pushing ships, and the end of a battle reaches the screen. The pushes and
// their timing are the undrawn view's own, so a drawn battle replays as an undrawn one.
class GUI_BattleView : public SIM_HeadlessBattleView
{
public:
    std::unique_ptr<SIM_DrawnShip> CreateDrawnShip(SIM_Ship& ship) override;
    void CreateShockWave(float radius, float durationMs, bool immediate, float x, float y) override;
    void OnBattleSetUp(SIM_Battle& battle) override;
    void OnBattleEnded(SIM_Battle& battle) override;
    void ShowDamage(SIM_Ship& ship, float hull, float armour, float shield, bool lucky, float x,
                    float y) override;
    void MarkShockwave(SIM_Ship& ship) override;
    void SetImpactDamage(SIM_Ship& ship, float x, float y) override;
    // Through the sound manager's battle sounds (dropped off screen or when too frequent).
    int PlayBattleSound(int bank, const std::string& file, float volume, float minDistance, float x,
                        float y) override;
    void StopBattleSound(int sound) override;
    // The three small blast sprays, unless the point lies far off screen.
    void ShowMissileBlast(float x, float y) override;
    // The scenery on the screen: the bullet's drawn quad, the debris pools and the
    // foreground asteroids, tested at the bullet's screen point.
    bool IsBulletOnScreen(const SIM_Bullet& bullet) override;
    bool BulletHitsDebris(const SIM_Bullet& bullet) override;
    bool BulletHitsAsteroid(const SIM_Bullet& bullet) override;

private:
    // The sounds started last, each under the number the simulation holds it by. A sound
    // pushed out before anyone stops it plays to its end.
    struct PlayingSound
    {
        int number = -1;
        platform::AudioChannel channel;
    };
    static constexpr int kRememberedSounds = 64;
    std::array<PlayingSound, kRememberedSounds> sounds_{};
    int nextSound_ = 0;
};
