#pragma once
#include <list>
#include <memory>
#include <vector>

class CLoadedTexture;
class GUI_DamageSprite;
class GUI_RenderObject;
class GUI_RepairBotSwarm;
class SIM_ShipModule;
class SIM_Ship;
class SIM_ShipTargetData;

// The wear a drawn ship shows: its damage marks (at most one per damage point, with their
// sparks) and the repair bots that mend them. The ship's drawing calls the passes; hits,
// damage carried into the battle and the repair step feed it. Everything here only shows.
class GUI_ShipDamage
{
public:
    // The swarms are attached to the drawn ship (over the hull) as they are made.
    GUI_ShipDamage(SIM_Ship& ship, GUI_RenderObject& drawnShip);
    ~GUI_ShipDamage();
    GUI_ShipDamage(const GUI_ShipDamage&) = delete;
    GUI_ShipDamage& operator=(const GUI_ShipDamage&) = delete;

    // A hit at a damage point: a new mark there unless the point has one (in any state).
    void AddDamageSprite(const SIM_ShipTargetData& point, float dirX, float dirY);
    // A mark of damage carried into the battle, whole at once.
    void AddShownDamage(const SIM_ShipTargetData& point);
    // Shows the damage of a ship that enters at that health: one mark for each damage
    // point's share of the missing health, in hull order.
    void ShowPriorDamage(float healthFraction);
    // The repair step of that module worked: while more marks show than the ship's health
    // warrants, one of its bots starts mending one.
    void ShowRepairWork(const SIM_ShipModule& module);

    // Marks fading in or whole.
    int CountUnrepairedDamage() const;
    // Damage points of the hull that carry a mark rectangle.
    int CountDamagePoints() const;
    // A random whole mark, or null.
    GUI_DamageSprite* PickShownDamageSprite();
    void ClearDamageSprites();

    // Passes of the ship's drawing, by dt ms of battle time.
    // The hull shows: binds the damage texture, draws every mark, removes finished ones.
    void DrawDamageSprites(float dt);
    // The hull is hidden (cloaked): the marks advance unseen.
    void UpdateDamageSpritesHidden(float dt);
    // The sparks, when the ship is near the screen.
    void UpdateDamageSparks(bool hidden);
    // Every mark unturned, for render-target views of the ship: at that scale (pixels per
    // world unit) around the ship's centre at (x, y).
    void DrawDamageMarks(float scale, float centreX, float centreY);

    const std::list<std::unique_ptr<GUI_DamageSprite>>& Marks() const { return marks_; }

private:
    void RemoveFinished();

    SIM_Ship& ship_;
    CLoadedTexture* texture_ = nullptr;
    std::list<std::unique_ptr<GUI_DamageSprite>> marks_;
    std::vector<std::unique_ptr<GUI_RepairBotSwarm>> swarms_;
};
