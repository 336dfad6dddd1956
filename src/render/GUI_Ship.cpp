/*
 * Draws one simulated ship with everything attached to it, and turns what happens to it into
 * explosions, sounds, marks and selection. InitFromDesign builds the parts from the ship's design
 * and enters the ship in the draw lists. In a frame Render comes first: it advances the clocks and
 * stores the frame time that Draw hands to the shield, damage and cloak. Draw then places the
 * hull, and the mouse tests rely on the screen position it leaves. Destruction runs from
 * BeginDestruction through timed steps to FinishDestruction. Optional parts are null when the ship
 * lacks them, so their users test first.
 */
#include "render/GUI_Ship.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_TargetedModule.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/ErrorFunctions.h"
#include "engine/GVertexBuffer.h"
#include "gui/CInput.h"
#include "gui/GUI_EngineDrones.h"
#include "gui/GUI_SoundManager.h"
#include "render/GUI_BlastGlare.h"
#include "render/GUI_BreakupCollection.h"
#include "render/GUI_CameraShake.h"
#include "render/GUI_CamoflageShield.h"
#include "render/GUI_ConTrail.h"
#include "render/GUI_DamageSprite.h"
#include "render/GUI_DecoyShip.h"
#include "render/GUI_ECMShock.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_EngineGlow.h"
#include "render/GUI_Explosion.h"
#include "render/GUI_ExplosionType.h"
#include "render/GUI_Hulk.h"
#include "render/GUI_Map.h"
#include "render/GUI_PowerGlow.h"
#include "render/GUI_RunningLight.h"
#include "render/GUI_SelectionHighlight.h"
#include "render/GUI_Shield.h"
#include "render/GUI_ShipClickHooks.h"
#include "render/GUI_ShipDamage.h"
#include "render/GUI_ShipDrawLists.h"
#include "render/GUI_ShipEmmiter.h"
#include "render/GUI_ShipNameOverlay.h"
#include "render/GUI_ShipWreckage.h"
#include "render/GUI_SmartBombEffect.h"
#include "render/GUI_SmokeSprite.h"
#include "render/GUI_SplatManager.h"
#include "render/GUI_TractorBeamCollection.h"
#include "render/GUI_WarpEffect.h"

namespace
{
constexpr const char* kBreakupStep = "EXP_STARTBREAKUP";
// Ships this far outside the view (world units) are not heard.
constexpr float kDroneMargin = 300.0f;

// A battle sound by the battle-sound rule: dropped far off screen or when too frequent.
void PlayExplosionSound(const GUI_Ship::ExplosionSound& sound, float x, float y)
{
    // Picks one of the numbered recordings: with 3 variants, a random 7 gives 1 + 7 % 3 = 2.
    // variants must be at least 1.
    const int number = 1 + GetEffectRandom().NextInt() % sound.variants;
    GetSoundManager().PlayBattleSound(false, GUI_SoundManager::kImpactBank,
                                      std::string("data/sounds/") + sound.stem +
                                          std::to_string(number) + ".ogg",
                                      1.0f, SIM_BattleView::kNearSound, x, y);
}

} // namespace

const GOrderedRegistry<GUI_Ship>& GUI_Ship::AllShips()
{
    return LiveObjects<GUI_Ship>();
}

GUI_Ship::GUI_Ship(SIM_Ship& ship, SIM_BattleView& view) : ship_(ship), view_(view) {}

GUI_Ship::~GUI_Ship()
{
    // The lists refer to this object, so it has to leave them first. A ship that never went
    // through InitFromDesign is in none.
    if (inDrawLists_)
    {
        GetShipDrawLists().Remove(*this);
    }
}

void GUI_Ship::InitFromDesign()
{
    nameLabel_ = std::make_unique<GUI_ShipNameOverlay>(ship_);
    // A quarter of the width but at least 20: a ship 200 wide gets 50, one 60 wide gets 20. It is
    // kept squared so that PlaceNameLabel can compare distances without a square root.
    const float nameRadius = std::max(ship_.width * 0.25f, 20.0f);
    nameRadiusSquared_ = nameRadius * nameRadius;
    fighter_ = ship_.IsFighter();
    // Half the fighters fly under the larger ships, half over them.
    if (fighter_)
    {
        drawLayer_ = GetEffectRandom().Chance(0.5f) ? 2 : 0;
    }
    else
    {
        drawLayer_ = 1;
    }
    wantedDrawLayer = homeDrawLayer = drawLayer_;
    // The simulation's layer does not take part in the random choice: a fighter is 0 here even
    // when it is drawn in layer 2.
    simLayer_ = simWantedLayer_ = fighter_ ? 0 : 1;
    // The same formula as the radius in GUI_Shield, kept here so that it is known for ships
    // without a drawn shield too.
    shieldRadius_ = std::max(ship_.width, ship_.height) * 0.5f * 1.4f * 0.95f;
    // Only a shield that is up at this moment gets a GUI_Shield. For any other ship shield_ stays
    // null and the shield calls draw nothing.
    hasShield_ = ship_.shield && ship_.shield->state == SIM_ShieldState::UP;
    shieldRaised_ = true;
    shield_.reset();
    if (hasShield_)
    {
        shield_ = std::make_unique<GUI_Shield>(ship_, ship_.race ? ship_.race->shield : "",
                                               ship_.race ? ship_.race->shieldcollapseuv : 0);
    }
    pickRadius_ = std::max(ship_.width, ship_.height);
    const SIM_ShipHull* hull = ship_.design ? ship_.design->hull : nullptr;
    VLT_ASSERT(hull != nullptr);
    hull_.width = ship_.width;
    hull_.height = ship_.height;
    if (hull != nullptr)
    {
        const std::string sprite = hull->GetSprite();
        // The last four characters are taken to be the extension: "wasp.dds" becomes
        // "wasp_sprite.dds". A name of four characters or fewer has nothing to cut and is used as
        // it stands.
        if (fighter_ && sprite.size() > 4)
        {
            // Fighters share one sheet: the hull on the left half, damage on the right.
            hull_.SetTexture(sprite.substr(0, sprite.size() - 4) + "_sprite.dds");
            hull_.SetTextureCoords(0.0f, 0.0f, 0.5f, 1.0f);
        }
        else
        {
            hull_.SetTexture(sprite);
        }
        std::vector<DestructionStep> steps = SIM_DestructionStep::OfHull(ship_);
        // A hull that names an explosion the table lacks is broken install data: it stops
        // here, at set-up, rather than when the ship dies without its explosion.
        for (const DestructionStep& step : steps)
        {
            GetExplosionTypeByName(step.type);
        }
        steps_ = std::move(steps);
    }
    breakup_.reset();
    if (!fighter_)
    {
        // The fragments are made with the hull's texture, so this has to follow the SetTexture
        // calls above.
        breakup_ = std::make_unique<GUI_BreakupCollection>(ship_, hull_.texture);
    }
    CreateLights();
    damage_ = std::make_unique<GUI_ShipDamage>(ship_, *this);
    CreateTractorBeams();
    splats_.reset();
    // Without armour modules there is no splat manager, and armour glows and radiation marks are
    // ignored.
    if (!ship_.armourModules.empty())
    {
        splats_ = std::make_unique<GUI_SplatManager>(ship_);
    }
    glareTimer_ = damageTimer_ = 0.0f;
    warp_ = std::make_unique<GUI_WarpEffect>(ship_);
    GetShipDrawLists().Add(*this, drawLayer_);
    inDrawLists_ = true;
}

void GUI_Ship::CreateLights()
{
    // Emptied before the hull test, so a second call does not double the lights and a ship without
    // a hull ends up with none.
    glows_.clear();
    contrails_.clear();
    powerGlows_.clear();
    runningLights_.clear();
    const SIM_ShipHull* hull = ship_.design ? ship_.design->hull : nullptr;
    if (hull == nullptr)
    {
        return;
    }
    for (const std::string& row : hull->engineglows)
    {
        // A row that yields no glow is skipped.
        if (std::unique_ptr<GUI_EngineGlow> glow = GUI_EngineGlow::FromRow(ship_, row))
        {
            AttachToParent(*glow, *this);
            glows_.push_back(std::move(glow));
        }
    }
    const int band = ship_.race ? ship_.race->contrailid : 0;
    for (const std::string& row : hull->contrails)
    {
        contrails_.push_back(GUI_ConTrail::FromRow(ship_, band, row));
        AttachToParent(*contrails_.back(), *this);
    }
    for (const std::string& row : hull->pulseglows)
    {
        powerGlows_.push_back(GUI_PowerGlow::FromRow(ship_, row));
        AttachToParent(*powerGlows_.back(), *this);
    }
    // One phase for all the lights of a ship.
    const float phase = GetEffectRandom().Next();
    for (const std::string& row : hull->runninglights)
    {
        runningLights_.push_back(std::make_unique<GUI_RunningLight>(ship_, row, phase));
        AttachToParent(*runningLights_.back(), *this);
    }
}

void GUI_Ship::SetShieldRaised(bool raised)
{
    // Kept here as well, so the state is known for a ship that has no drawn shield.
    shieldRaised_ = raised;
    if (shield_)
    {
        shield_->SetRaised(raised);
    }
}

void GUI_Ship::StartShieldCollapse()
{
    shieldRaised_ = false;
    if (shield_)
    {
        shield_->StartCollapse();
    }
}

void GUI_Ship::FlashShield()
{
    if (shield_)
    {
        shield_->Flash();
    }
}

void GUI_Ship::AddShieldImpact(float size, float x, float y)
{
    // The flash where the shot met the bubble, also once the bubble has collapsed; none for
    // an impact dropped because every slot was busy.
    if (shield_ && shield_->AddImpact(size, x, y))
    {
        CreateExplosion(GUI_ExplosionType::SHIELDIMPACT_LOD, *this, &ship_, x, y, 0.0f, 0.0f);
    }
}

void GUI_Ship::ShowPenetratingHit(float x, float y)
{
    if (shield_)
    {
        shield_->ShowPenetratingHit(x, y);
    }
}

void GUI_Ship::AddArmourGlow(const SIM_ShipTargetData* point)
{
    if (splats_)
    {
        splats_->AddArmourGlow(point);
    }
}

void GUI_Ship::AddRadiationMark(const SIM_ShipTargetData* point)
{
    if (splats_)
    {
        splats_->AddRadiationMark(point);
    }
}

void GUI_Ship::ShowRepairWork(const SIM_ShipModule& repairModule)
{
    if (damage_)
    {
        damage_->ShowRepairWork(repairModule);
    }
}

void GUI_Ship::ShowPriorDamage(float healthFraction)
{
    if (!damage_)
    {
        return;
    }
    // The marks must exist first, since the smoke and flames are placed at their points.
    // AddDamageEmitters passes over a point that already has an emitter, so a second call does not
    // stack them.
    damage_->ShowPriorDamage(healthFraction);
    for (const auto& mark : damage_->Marks())
    {
        AddDamageEmitters(mark->Point(), 0.0f, 0.0f);
    }
}

void GUI_Ship::ClearDamageMarks()
{
    if (damage_)
    {
        damage_->ClearDamageSprites();
    }
}

void GUI_Ship::StartECMShock()
{
    // Made at the first shock and kept, so later shocks start the same object again.
    if (!ecmShock_)
    {
        ecmShock_ = std::make_unique<GUI_ECMShock>(ship_);
    }
    ecmShock_->Start();
}

void GUI_Ship::StopECMShock()
{
    if (ecmShock_)
    {
        ecmShock_->Stop();
    }
}

void GUI_Ship::StartSmartBomb(float radius)
{
    // The radius is used only when the effect is first made; later calls restart that effect.
    if (!smartBomb_)
    {
        smartBomb_ = std::make_unique<GUI_SmartBombEffect>(ship_, radius);
    }
    smartBomb_->Start();
}

void GUI_Ship::CreateAttachedExplosion(int type, float x, float y, float dx, float dy)
{
    // The type arrives as a plain number, so it is checked before the cast; -1, for example, makes
    // no explosion.
    if (type >= 0 && type < kExplosionTypeCount)
    {
        CreateExplosion(static_cast<GUI_ExplosionType>(type), *this, &ship_, x, y, dx, dy);
    }
}

void GUI_Ship::DrawShockAndBlast()
{
    // The shock is drawn only while the simulation still counts the ship as shocked. The smart
    // bomb has no such condition here.
    if (ecmShock_ && ship_.ecmShocked)
    {
        ecmShock_->Render(lastFrameTime_);
    }
    if (smartBomb_)
    {
        smartBomb_->Render(lastFrameTime_);
    }
}

void GUI_Ship::CreateTractorBeams()
{
    tractorBeams_.reset();
    const SIM_ShipHull* hull = ship_.design ? ship_.design->hull : nullptr;
    if (hull == nullptr || hull->tractorbeams.empty())
    {
        return;
    }
    auto beams = std::make_unique<GUI_TractorBeamCollection>();
    for (const std::string& row : hull->tractorbeams)
    {
        beams->AddRow(ship_, row);
    }
    // The collection is kept only if some row gave a beam, so elsewhere a non-null pointer is
    // enough to know that the ship has beams.
    if (!beams->Beams().empty())
    {
        tractorBeams_ = std::move(beams);
        AttachToParent(*tractorBeams_, *this);
    }
}

void GUI_Ship::FadeInTractorBeams(float clock)
{
    // Render calls this in each frame of an active ship, so the test keeps beams that are already
    // on from being switched on again.
    if (tractorBeams_ && !tractorBeams_->IsActive())
    {
        tractorBeams_->SwitchOn(clock);
    }
}

void GUI_Ship::DrawDamage(bool hullShown, bool cloaked)
{
    if (!damage_)
    {
        return;
    }
    if (hullShown)
    {
        damage_->DrawDamageSprites(lastFrameTime_);
    }
    else
    {
        // Marks on a hull that is not shown are still given the frame time, so they do not stand
        // still meanwhile.
        damage_->UpdateDamageSpritesHidden(lastFrameTime_);
    }
    // Sparks have a margin of 600 world units, so a ship just outside the view still gives them
    // off.
    if (!damage_->Marks().empty() && !GetBattleMap().IsOffScreen(ship_.x, ship_.y, 600.0f))
    {
        damage_->UpdateDamageSparks(cloaked);
    }
}

void GUI_Ship::StartWarpOut()
{
    if (warp_)
    {
        warp_->StartOut();
    }
}

void GUI_Ship::Render(const SIM_BattleFrame& frame)
{
    if (ship_.docked)
    {
        return;
    }
    // Draw has no frame of its own to read and takes the time from here, so Render must run first.
    // A docked ship returns above and keeps its old value.
    lastFrameTime_ = frame.frameTime;
    glareTimer_ += frame.frameTime;
    damageTimer_ += frame.frameTime;
    // A negative value means that no hulk has appeared; only a clock that was started at 0 runs
    // on.
    if (hulkClock_ >= 0.0f)
    {
        hulkClock_ += frame.frameTime;
    }
    if (ship_.state == SIM_ShipState::WARPING && warp_)
    {
        warp_->Update(frame.frameTime);
    }
    // Warping and retreated ships stop here, after their timers have moved on. Dying and destroyed
    // ships go on, so the simulation still gets their Render call.
    if (!RunsModulePass())
    {
        return;
    }
    if (ship_.state == SIM_ShipState::ACTIVE)
    {
        FadeInTractorBeams(frame.clock);
    }
    ship_.Render(frame);
}

bool GUI_Ship::RunsModulePass() const
{
    return !ship_.docked &&
           (ship_.state == SIM_ShipState::ACTIVE || ship_.state == SIM_ShipState::DYING ||
            ship_.state == SIM_ShipState::DESTROYED);
}

void GUI_Ship::SetWantedDrawLayer(int layer)
{
    // The simulation's wish and the drawn one are kept apart, because UpdateDrawLayer grants the
    // first at once and may put off the second.
    simWantedLayer_ = layer;
    wantedDrawLayer = layer;
}

void GUI_Ship::ResetWantedDrawLayer()
{
    // The two can differ: a fighter goes back to 0 for the simulation but to its randomly chosen
    // home layer for drawing.
    simWantedLayer_ = fighter_ ? 0 : 1;
    wantedDrawLayer = homeDrawLayer;
}

void GUI_Ship::UpdateDrawLayer()
{
    // Taken over before any test of the screen, so the simulation's layer does not depend on where
    // the player is looking.
    simLayer_ = simWantedLayer_;
    if (drawLayer_ == wantedDrawLayer)
    {
        return;
    }
    if (!GetBattleMap().IsOffScreen(ship_.x, ship_.y, ship_.width))
    {
        // Changing layer in front of the player only when no ship overlaps this one.
        for (const SIM_Ship* other : ship_.GetBattle().ShipsInBattle())
        {
            if (other == &ship_)
            {
                continue;
            }
            const float dx = other->x - ship_.x;
            const float dy = other->y - ship_.y;
            // Ships count as overlapping when the centres are closer than the other's width: one
            // 100 wide blocks the change at a distance of 80. The wish is kept, so the next call
            // tries again.
            if (dx * dx + dy * dy < other->width * other->width)
            {
                return;
            }
        }
    }
    SetDrawLayer(wantedDrawLayer);
}

void GUI_Ship::SetDrawLayer(int layer)
{
    if (layer == drawLayer_)
    {
        return;
    }
    if (inDrawLists_)
    {
        // Move needs both the old and the new layer, so drawLayer_ is changed only afterwards.
        GetShipDrawLists().Move(*this, drawLayer_, layer);
    }
    drawLayer_ = layer;
}

void GUI_Ship::BeginDestruction()
{
    // Sets everything back to before the first step: the clock at zero, no hulk, the hull whole
    // and every step waiting.
    destructionClock_ = 0.0f;
    hulkClock_ = -1.0f;
    brokenUp_ = false;
    for (DestructionStep& step : steps_)
    {
        step.fired = false;
    }
}

void GUI_Ship::UpdateDestruction(const SIM_BattleFrame& frame)
{
    destructionClock_ += frame.frameTime;
    bool allFired = true;
    for (DestructionStep& step : steps_)
    {
        // A long frame can fire several steps at once, in list order: steps at 100 and 150 both
        // run when the clock goes from 90 to 160. The fired flag keeps each from running twice.
        if (!step.fired && step.time <= destructionClock_)
        {
            step.fired = true;
            RunDestructionStep(step);
        }
        allFired = allFired && step.fired;
    }
    // A dying ship always dies: once its last step has fired, or at once without steps.
    if (allFired)
    {
        // Nothing here records that the end was reached, so the caller must stop calling once the
        // ship is destroyed, or this would run again.
        FinishDestruction();
    }
}

void GUI_Ship::RunDestructionStep(const DestructionStep& step)
{
    float wx = 0.0f;
    float wy = 0.0f;
    // Steps are placed in the hull's own coordinates, so the explosion appears where that part of
    // the ship is now.
    ship_.LocalToWorld(step.x, step.y, wx, wy);
    // The step's explosion with what its type adds (debris, plumes, a blast glare); the
    // break-up step's own pictures follow below. A reactor's glare also pushes the ships,
    // which the simulation does exactly as without a screen.
    if (const std::optional<GUI_ExplosionType> type = FindExplosionType(step.type))
    {
        CreateExplosion(*type, *this, &ship_, wx, wy, 0.0f, 0.0f);
    }
    // Runs for every step, also for one whose type names no known explosion.
    step.PushShips(ship_);
    if (step.type == kBreakupStep)
    {
        if (breakup_)
        {
            breakup_->Start();
            // A hull too narrow to cut into fragments keeps standing.
            brokenUp_ = !breakup_->Pieces().empty();
        }
        // A positive result means that hulks take over, so the clock starts and HullAlpha begins
        // to fade the hull.
        if (GUI_ShipWreckage::OnBreakup(ship_) > 0)
        {
            hulkClock_ = 0.0f;
        }
        // The break-up step ends here and leaves out the wreckage and sound of an ordinary step.
        return;
    }
    GUI_ShipWreckage::OnDestructionStep(ship_);
    const SIM_ShipClass shipClass = ship_.GetHullClass();
    if (shipClass == SIM_ShipClass::CRUISER)
    {
        PlayExplosionSound(kCruiserImpact, wx, wy);
    }
}

void GUI_Ship::FinishDestruction()
{
    // Read before Destroy, so the shockwave, sound and smoke use the ship as it was when it died.
    const float w = ship_.width;
    const float x = ship_.x;
    const float y = ship_.y;
    const SIM_ShipClass shipClass = ship_.GetHullClass();
    if (GUI_ShipWreckage::OnDestroyed(ship_) > 0)
    {
        hulkClock_ = 0.0f;
    }
    ship_.Destroy();
    // The shockwaves push ships: the view makes them with the undrawn rules (and draws them).
    switch (shipClass)
    {
    case SIM_ShipClass::CRUISER:
        view_.CreateShockWave(3.0f * w, 1000.0f, false, x, y);
        PlayExplosionSound(kCruiserDestroyed, x, y);
        SpawnSmokeBurst(0.7f * w, 9, x, y);
        break;
    case SIM_ShipClass::FRIGATE:
        view_.CreateShockWave(3.0f * w, 400.0f, false, x, y);
        PlayExplosionSound(kFrigateDestroyed, x, y);
        SpawnSmokeBurst(0.8f * w, 3, x, y);
        break;
    case SIM_ShipClass::FIGHTER:
        PlayExplosionSound(kFighterDestroyed, x, y);
        break;
    }
}

void GUI_Ship::PlaceHull()
{
    const GUI_Map& map = GetBattleMap();
    // The screen position is stored because the name label, the cloak and the mouse tests read it
    // later; before the first PlaceHull they have no current position to work with.
    screenX_ = map.ToScreenX(ship_.x);
    screenY_ = map.ToScreenY(ship_.y);
    hull_.width = map.zoom * ship_.width;
    hull_.height = map.zoom * ship_.height;
    hull_.angle = ship_.heading;
    hull_.SetPositionSinCos(screenX_, screenY_, ship_.sinHeading, ship_.cosHeading);
}

void GUI_Ship::PlaceNameLabel()
{
    if (!nameLabel_)
    {
        return;
    }
    const CInput& input = GetInput();
    const float dx = input.MouseX() - screenX_;
    const float dy = input.MouseY() - screenY_;
    // Measured in screen pixels from the position PlaceHull has just stored, so the catch area
    // does not grow with the zoom. Away from the mouse the label is not moved.
    if (dx * dx + dy * dy < nameRadiusSquared_)
    {
        nameLabel_->SetScreenPosition(screenX_, screenY_);
    }
}

float GUI_Ship::HullAlpha() const
{
    switch (ship_.state)
    {
    case SIM_ShipState::ACTIVE:
        return 1.0f;
    case SIM_ShipState::DYING:
    case SIM_ShipState::DESTROYED:
        // The hulks fade in where the hull fades out, also past the ship's destruction.
        if (hulkClock_ >= 0.0f)
        {
            // When the hulk clock is at half of kAppearMs, the hull is at 0.5; from the full time
            // on it is gone.
            return std::clamp(1.0f - hulkClock_ / GUI_Hulk::kAppearMs, 0.0f, 1.0f);
        }
        // Without hulks the hull stands whole until the ship is destroyed, unless its
        // fragments have taken its place.
        return ship_.state == SIM_ShipState::DYING && !brokenUp_ ? 1.0f : 0.0f;
    case SIM_ShipState::WARPING:
    case SIM_ShipState::RETREATED:
        break;
    }
    // A warping ship gives 0 here as well: its faintness comes from the warp effect, and
    // TurretView reads it from warpAlpha_.
    return 0.0f;
}

void GUI_Ship::DrawUnderHull()
{
    if (ship_.docked)
    {
        return;
    }
    // Warping and retreated ships have an alpha of 0 and so draw nothing under the hull; a cloaked
    // ship would otherwise be given away by these parts.
    if (HullAlpha() > 0.0f && !IsCloaked())
    {
        RenderLayer(0);
    }
}

void GUI_Ship::Draw()
{
    if (ship_.docked)
    {
        return;
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    switch (ship_.state)
    {
    case SIM_ShipState::WARPING:
        // Cleared in every warping frame; only DrawWarpingHull sets it again, so TurretView does
        // not use the place of an earlier frame.
        warpTurrets_ = false;
        if (warp_ && warp_->PlaceSprite(hull_, ship_.width, ship_.height))
        {
            DrawWarpingHull();
        }
        // Whatever colour the warp left on the sprite, it is opaque white again for the next use.
        hull_.SetColor(255, 255, 255, 255);
        break;
    case SIM_ShipState::ACTIVE:
    case SIM_ShipState::DYING:
    case SIM_ShipState::DESTROYED:
    {
        const float alpha = HullAlpha();
        // A destroyed ship that has faded out needs no placing. A dying one whose hull is hidden
        // by its fragments is still placed below, so its label and mouse position stay current.
        if (ship_.state == SIM_ShipState::DESTROYED && alpha <= 0.0f)
        {
            break;
        }
        PlaceHull();
        PlaceNameLabel();
        if (alpha <= 0.0f)
        {
            break;
        }
        FeedEngineDrone();
        const bool cloaked = IsCloaked();
        if (cloaked)
        {
            DrawCloakedHull();
        }
        else if (hull_.IsOnScreen())
        {
            // An alpha of 0.5 becomes 127 of 255.
            const int a = static_cast<int>(255.0f * alpha);
            hull_.SetColor(a, 255, 255, 255);
            SetBatchTexture(&hull_.texture);
            batch.AddVertices(hull_.vertices.data(), 4);
            QueueSelectionSilhouette();
        }
        // A cloaked ship's marks are in the cloak's picture; drawn again here they would show
        // at full strength over the faint hull.
        DrawDamage(!cloaked && hull_.IsOnScreen() && alpha >= 1.0f, cloaked);
        // DrawDamage above shows the marks only at full alpha, so they vanish as soon as the hull
        // starts to fade instead of standing out on it.
        if (ship_.state == SIM_ShipState::ACTIVE)
        {
            DrawShockAndBlast();
        }
        // Glows on the hull, then the bubble over it, only while the ship is active.
        if (splats_ && ship_.state == SIM_ShipState::ACTIVE)
        {
            splats_->Render(lastFrameTime_);
        }
        if (shield_ && ship_.state == SIM_ShipState::ACTIVE)
        {
            shield_->Render(lastFrameTime_);
        }
        break;
    }
    case SIM_ShipState::RETREATED:
        break;
    }
    // Kept outside the switch because its cases leave early once the hull is invisible, which is
    // just when the fragments have to be seen.
    if (ship_.state == SIM_ShipState::DYING || ship_.state == SIM_ShipState::DESTROYED)
    {
        DrawBreakup();
    }
    // Reached in every state except docked, even when the hull itself was not drawn.
    RenderLayer(2);
}

void GUI_Ship::FeedEngineDrone()
{
    GUI_EngineDrones* drones = GetSoundManager().GetEngineDrones();
    if (drones == nullptr || GetBattleMap().IsOffScreen(ship_.x, ship_.y, kDroneMargin))
    {
        return;
    }
    const bool fighter = ship_.IsFighter();
    // Width sets the share in the engine sound: a ship 512 wide counts as 2, a fighter 16 wide as
    // 0.5.
    const float weight = ship_.width / (fighter ? 32.0f : 256.0f);
    if (weight > 0.0f)
    {
        drones->AddSource(fighter ? GUI_EngineDrones::kFighterDrone
                                  : GUI_EngineDrones::kCruiserDrone,
                          ship_.x, ship_.y, weight);
    }
}

void GUI_Ship::DrawBreakup()
{
    if (!breakup_ || breakup_->GetState() == GUI_BreakupCollection::State::WAITING)
    {
        return;
    }
    breakup_->Render();
    if (breakup_->GetState() == GUI_BreakupCollection::State::FINISHED)
    {
        // Finished fragments are dropped, so later calls return at the top. brokenUp_ stays set,
        // which keeps the whole hull from coming back.
        breakup_.reset();
    }
}

void GUI_Ship::DrawWarpingHull()
{
    // A ship that carries damage into the battle warps in with its marks: hull and marks go
    // through one picture, which the warp slides and fades as it would the hull alone.
    const bool marked = damage_ && !damage_->Marks().empty();
    // If the combined picture cannot be drawn, the bare hull below takes its place. On success
    // warpTurrets_ stays false, so TurretView reports no separate turrets.
    if (marked && picture_.Draw(ship_, hull_, damage_.get(), GetBattleMap().zoom))
    {
        picture_.DrawOver(hull_);
        return;
    }
    SetBatchTexture(&hull_.texture);
    GlobalVertexBuffer().AddVertices(hull_.vertices.data(), 4);
    // The bare hull: its turrets go on it where the warp places it, as faint as it is.
    warpTurrets_ = warp_->DrawnPlace(warpOffsetX_, warpOffsetY_, warpAlpha_);
    // DrawnPlace gives a point and the turrets need an offset from the ship: drawn at x = 130 with
    // the ship at 100 gives 30. When it returned false, TurretView does not read these values.
    warpOffsetX_ -= ship_.x;
    warpOffsetY_ -= ship_.y;
}

bool GUI_Ship::TurretView(float& alpha, float& offsetX, float& offsetY) const
{
    offsetX = 0.0f;
    offsetY = 0.0f;
    if (ship_.state == SIM_ShipState::WARPING)
    {
        if (!warpTurrets_)
        {
            // alpha is not set on this path, so callers must look at the result before using it.
            return false;
        }
        alpha = warpAlpha_;
        offsetX = warpOffsetX_;
        offsetY = warpOffsetY_;
    }
    else
    {
        alpha = HullAlpha();
    }
    return alpha > 0.0f;
}

void GUI_Ship::DrawOverlay()
{
    if (ship_.state != SIM_ShipState::ACTIVE || ship_.docked)
    {
        return;
    }
    PlaceHull();
    if (!hull_.IsOnScreen())
    {
        return;
    }
    // The tint goes on a copy, so hull_ keeps its own colours for Draw.
    BaseSprite silhouette = hull_;
    const bool enemy = ship_.fleet != nullptr && ship_.fleet == ship_.GetBattle().GetEnemyFleet();
    for (GVertex& v : silhouette.vertices)
    {
        // Half-transparent red for the enemy fleet and green for all others, including a ship
        // without a fleet.
        v.color = enemy ? 0x80C82020u : 0x8020C820u;
    }
    // The address of hull_'s texture is passed because hull_ outlives this call and the copy does
    // not.
    SetBatchTexture(&hull_.texture);
    GlobalVertexBuffer().AddVertices(silhouette.vertices.data(), 4);
}

void GUI_Ship::QueueSelectionSilhouette()
{
    GUI_SelectionHighlight& highlight = GetSelectionHighlight();
    // Called in drawing order, which the highlight relies on: a ship drawn later covers the
    // outline of one before it.
    if (ship_.selected)
    {
        highlight.AddSprite(hull_, hull_.texture);
    }
    else
    {
        highlight.AddOccluder(hull_, hull_.texture);
    }
}

bool GUI_Ship::IsUnderMouse(float mouseX, float mouseY)
{
    const float r = ship_.width * GetBattleMap().zoom;
    // The box reaches the width times the square root of 2 to each side: 100 wide at zoom 1 gives
    // about 141 pixels. It stays upright whatever the heading and lies around the position of the
    // last PlaceHull.
    pickRadius_ = std::sqrt(2.0f * r * r);
    return mouseX > screenX_ - pickRadius_ && mouseX < screenX_ + pickRadius_ &&
           mouseY > screenY_ - pickRadius_ && mouseY < screenY_ + pickRadius_;
}

float GUI_Ship::GetScreenRadius() const
{
    return ship_.width * GetBattleMap().zoom;
}

void GUI_Ship::HandleClick()
{
    SIM_Battle& battle = ship_.GetBattle();
    SIM_Fleet* player = battle.GetPlayerFleet();
    const bool own = player != nullptr && ship_.fleet == player;
    if (own)
    {
        ShipClickHooks()->OpenInspector(ship_);
        GetSoundManager().PlayGuiSound(kGuiSoundBeep1);
    }
    // Any ship can be followed, an enemy's too. When the hook takes the click, the selection stays
    // as it was.
    if (ShipClickHooks()->FollowShip(ship_))
    {
        return;
    }
    if (!battle.directControl || !own)
    {
        return;
    }
    const CInput& input = GetInput();
    if (input.IsDoubleClick())
    {
        // A double click takes ships of the same design, but only those the player can see. The
        // cast gives null for a drawn ship of another kind, which is then left out.
        player->SelectShipsOfDesign(ship_,
                                    [](const SIM_Ship& other)
                                    {
                                        const auto* drawn =
                                            dynamic_cast<const GUI_Ship*>(&other.GetDrawnShip());
                                        return drawn != nullptr && drawn->IsOnScreen();
                                    });
        return;
    }
    // With Control held the ship is added to the selection; without it, it replaces the selection.
    if (!input.IsControlDown())
    {
        player->DeselectAll();
    }
    ship_.SetSelected(true);
}

void GUI_Ship::SelectModuleAtMouse()
{
    SIM_Fleet* player = ship_.GetBattle().GetPlayerFleet();
    if (player == nullptr || ship_.fleet != player)
    {
        return;
    }
    const CInput& input = GetInput();
    SIM_TargetedModule* weapon = WeaponAtMouse(input.MouseX(), input.MouseY());
    if (weapon == nullptr)
    {
        return;
    }
    // The weapon is shown before the test below, so the player can look at one that cannot be
    // selected or when direct control is off.
    ShipClickHooks()->ShowWeapon(*weapon);
    GetSoundManager().PlayGuiSound(kGuiSoundBeep1);
    if (!ship_.GetBattle().directControl || !weapon->playerSelectable)
    {
        return;
    }
    // Unlike a click on a ship, this replaces the selection whether Control is held or not.
    player->DeselectAll();
    weapon->selected = true;
    if (input.IsDoubleClick())
    {
        ship_.SelectWeaponsOfType(*weapon);
    }
}

SIM_TargetedModule* GUI_Ship::WeaponAtMouse(float mouseX, float mouseY) const
{
    // Where weapons overlap on the screen, the first in the ship's list wins.
    for (SIM_TargetedModule* weapon : ship_.targetedModules)
    {
        if (IsWeaponUnderMouse(*weapon, mouseX, mouseY))
        {
            return weapon;
        }
    }
    return nullptr;
}

bool GUI_Ship::IsWeaponUnderMouse(const SIM_TargetedModule& weapon, float mouseX, float mouseY)
{
    const GUI_Map& map = GetBattleMap();
    // A turret of size 10 at zoom 2 reaches 10 pixels to each side. The square is upright and does
    // not turn with the ship.
    const float half = weapon.turretSize * map.zoom / 2.0f;
    const auto under = [&](float wx, float wy)
    {
        return std::abs(mouseX - map.ToScreenX(wx)) < half &&
               std::abs(mouseY - map.ToScreenY(wy)) < half;
    };
    float wx = 0.0f;
    float wy = 0.0f;
    // A weapon without turrets is tested at its own position, otherwise it could not be clicked at
    // all.
    if (weapon.GetTurretCount() == 0)
    {
        weapon.GetWorldPosition(wx, wy);
        return under(wx, wy);
    }
    for (int i = 0; i < weapon.GetTurretCount(); ++i)
    {
        weapon.GetTurretWorldPosition(i, wx, wy);
        if (under(wx, wy))
        {
            return true;
        }
    }
    return false;
}

bool GUI_Ship::IsOnScreen() const
{
    // With a margin of 0 only the centre counts, so a ship whose hull just reaches into the view
    // is not on screen here.
    return !GetBattleMap().IsOffScreen(ship_.x, ship_.y, 0.0f);
}

void GUI_Ship::ShowHullImpact(const SIM_ShipTargetData* point, float damage, float directionX,
                              float directionY)
{
    if (point == nullptr)
    {
        return;
    }
    float wx = 0.0f;
    float wy = 0.0f;
    ship_.LocalToWorld(point->x, point->y, wx, wy);
    GUI_EffectRandom& random = GetEffectRandom();
    const SIM_ShipClass shipClass = ship_.GetHullClass();
    const auto explode = [&](GUI_ExplosionType type)
    { CreateExplosion(type, *this, &ship_, wx, wy, directionX, directionY); };
    // The random number is drawn only for a cruiser hit for more than 20; about a quarter of these
    // hits get the medium explosion, the rest the small ones below.
    if (shipClass == SIM_ShipClass::CRUISER && damage > 20.0f && random.Next() < 0.25f)
    {
        explode(GUI_ExplosionType::MEDIUM2_LOD);
        explode(GUI_ExplosionType::MEDIUM2);
    }
    else
    {
        if (shipClass != SIM_ShipClass::CRUISER && random.Chance(0.25f))
        {
            explode(GUI_ExplosionType::SMALL_ANGLED_DEBRIS);
        }
        explode(GUI_ExplosionType::SMALL2BLACKSMOKE);
        explode(GUI_ExplosionType::SMALL);
        explode(GUI_ExplosionType::SMALL2LOD);
    }
    switch (shipClass)
    {
    // The sound comes from the ship's centre, while the explosions sit at the point that was hit.
    case SIM_ShipClass::CRUISER:
        PlayExplosionSound(kCruiserImpact, ship_.x, ship_.y);
        break;
    case SIM_ShipClass::FRIGATE:
        PlayExplosionSound(kFrigateImpact, ship_.x, ship_.y);
        break;
    case SIM_ShipClass::FIGHTER:
        PlayExplosionSound(kFighterImpact, ship_.x, ship_.y);
        break;
    }
    if (point->hasName)
    {
        AddDamageEmitters(*point, directionX, directionY);
    }
    // At most one glare per second for each ship. Render drives the timer from 0, so the first
    // second after set-up has none.
    if (glareTimer_ > 1000.0f)
    {
        CreateBlastGlare(0.25f * ship_.width, wx, wy);
        glareTimer_ = 0.0f;
    }
    // Only a point with a rectangle can carry a mark; a point with just a name gets smoke and
    // flames at most.
    if (point->hasRect && damage_)
    {
        damage_->AddDamageSprite(*point, directionX, directionY);
    }
}

void GUI_Ship::AddDamageEmitters(const SIM_ShipTargetData& point, float directionX,
                                 float directionY)
{
    for (const std::unique_ptr<GUI_ShipEmmiter>& emitter : damageEmitters_)
    {
        // Exact comparison works because the first emitter of every group is made with the point's
        // own, unshifted coordinates.
        if (emitter->LocalX() == point.x && emitter->LocalY() == point.y)
        {
            return;
        }
    }
    const auto add = [&](const char* config, float lifetime, float x, float y, bool closeUp)
    {
        auto emitter = std::make_unique<GUI_ShipEmmiter>(ship_, config, lifetime, x, y, directionX,
                                                         directionY);
        if (closeUp)
        {
            emitter->smallestZoom = 2.0f; // only worth its particles from zoom 2 in
        }
        AttachToParent(*emitter, *this);
        damageEmitters_.push_back(std::move(emitter));
    };
    if (point.name == "SHIP_EMMITER_LARGE")
    {
        add("ship_emmiter_smoke_frigate", 15000.0f, point.x, point.y, false);
        add("ship_emmiter_flames_frigate", 15000.0f, point.x, point.y, false);
        add("ship_emmiter_flames_highlod", 15000.0f, point.x, point.y, true);
        GUI_EffectRandom& random = GetEffectRandom();
        for (int i = 0; i < 3; ++i)
        {
            // Two separate draws fix which number goes to x, as C++ does not set the order in
            // which arguments are evaluated. Values from 0 to 1 become -3 to +3, so 0.5 leaves the
            // emitter on the point.
            const float a = random.Next();
            const float b = random.Next();
            add("ship_emmiter_smoke_frigate_highlod", 15000.0f, point.x + (6.0f * a - 3.0f),
                point.y + (6.0f * b - 3.0f), true);
        }
    }
    else if (point.name == "SHIP_EMMITER_SMALL")
    {
        add("ship_emmiter_smoke_fighter", 10000.0f, point.x, point.y, false);
        add("ship_emmiter_flames_fighter", 10000.0f, point.x, point.y, false);
    }
    else if (point.name == "SHIP_EMMITER_THIN")
    {
        add("ship_emmiter_smoke_frigate_highlod", 30000.0f, point.x, point.y, true);
        add("ship_emmiter_flames_frigate_highlod", 22000.0f, point.x, point.y, true);
    }
}

void GUI_Ship::ClearDamageEmitters()
{
    // With the list empty, a point that burned before can get new emitters at the next hit.
    damageEmitters_.clear();
}

bool GUI_Ship::IsCloaked() const
{
    // Fading in or out counts as cloaked too, so the cloak draws the hull through every state but
    // UNCLOAKED.
    return ship_.cloakModule != nullptr &&
           ship_.cloakModule->cloakState != SIM_CloakState::UNCLOAKED;
}

void GUI_Ship::DrawCloakedHull()
{
    if (!cloak_)
    {
        cloak_ = std::make_unique<GUI_CamoflageShield>(ship_);
    }
    // Uses the position stored by PlaceHull, which Draw calls just before.
    cloak_->Render(hull_, screenX_, screenY_, lastFrameTime_, damage_.get());
}

void GUI_Ship::DrawHologram(GShaderEffect& effect)
{
    // This test is what makes the static_cast below valid; the cast itself checks nothing.
    if (!ship_.IsDecoy())
    {
        return;
    }
    if (!hologram_)
    {
        hologram_ = std::make_unique<GUI_DecoyShip>(static_cast<SIM_DecoyShip&>(ship_));
    }
    // Takes its time from the effect clock and not from lastFrameTime_, so it does not depend on
    // this ship's Render having run.
    hologram_->Render(effect, GetEffectClock().frameTime);
}
