/*
 * Mixes two looping engine hums out of the sources that are offered during a frame. AddSource
 * keeps the loudest offer for each drone, and ApplyVolumes turns that into a channel volume and
 * zeroes it for the next frame, so it has to follow the frame's last AddSource. Start comes before
 * both, since it fills the channels and clears the records.
 */
#include "gui/GUI_EngineDrones.h"

#include "engine/ErrorFunctions.h"
#include "gui/GUI_SoundManager.h"

#include <algorithm>

GUI_EngineDrones::GUI_EngineDrones(GUI_SoundManager& manager) : manager_(&manager)
{
    manager_->SetEngineDrones(this);
}

GUI_EngineDrones::GUI_EngineDrones() : GUI_EngineDrones(GetSoundManager()) {}

GUI_EngineDrones::~GUI_EngineDrones()
{
    // A newer object may have registered itself since; its registration must survive this one's
    // end.
    if (manager_->GetEngineDrones() == this)
    {
        manager_->SetEngineDrones(nullptr);
    }
}

void GUI_EngineDrones::Start()
{
    channels_[kCruiserDrone] = manager_->PlaySound("data/sounds/cruiser_engine_drone.ogg",
                                                   GUI_SoundManager::kDroneBank, 0.0f, true);
    channels_[kFighterDrone] = manager_->PlaySound("data/sounds/fighter_engine_drone.ogg",
                                                   GUI_SoundManager::kDroneBank, 0.0f, true);
    loudness_.fill(0.0f);
    sources_.fill(0);
    records_.fill(Record{});
    ApplyVolumes();
}

void GUI_EngineDrones::AddSource(int drone, float x, float y, float weight)
{
    VLT_ASSERT(drone == kFighterDrone || drone == kCruiserDrone);
    if (drone != kFighterDrone && drone != kCruiserDrone)
    {
        return;
    }
    ++sources_[static_cast<size_t>(drone)];
    const GUI_SoundHooks::View view = manager_->BattleView();
    const float dx = view.centreX - x;
    const float dy = view.centreY - y;
    const float halfWidth = static_cast<float>(view.screenWidth / 2);
    if (halfWidth <= 0.0f)
    {
        return;
    }
    // Falls off with the square of the distance: 1 at the centre, 0.75 halfway to the side edge, 0
    // at the edge itself. The negated test below also turns away NaN.
    float near = 1.0f - (dx * dx + dy * dy) / (halfWidth * halfWidth);
    if (!(near > 0.0f))
    {
        return;
    }
    near = std::min(near, 1.0f);
    // Zoom 4 and above counts in full, while zoom 2 halves the loudness.
    float zoom = view.zoom * 0.25f;
    if (!(zoom > 0.0f))
    {
        return;
    }
    zoom = std::min(zoom, 1.0f);
    float& loudness = loudness_[static_cast<size_t>(drone)];
    loudness = std::max(loudness, zoom * near * weight);
}

void GUI_EngineDrones::ApplyVolumes()
{
    const float scale = manager_->GetEffectsVolume() * manager_->GetMasterVolume() * 0.75f;
    for (size_t i = 0; i < channels_.size(); ++i)
    {
        channels_[i].SetVolume(loudness_[i] * scale);
        Record& record = records_[i];
        record.sources = sources_[i];
        record.loudness = loudness_[i];
        // Judged after the volume options, so a muted frame is not counted as heard, while loudest
        // ignores them.
        record.framesHeard += loudness_[i] * scale > 0.0f ? 1 : 0;
        record.loudest = std::max(record.loudest, loudness_[i]);
        loudness_[i] = 0.0f;
        sources_[i] = 0;
    }
}
