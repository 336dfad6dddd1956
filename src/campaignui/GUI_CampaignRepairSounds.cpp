/*
 * Plays a looping ambience for as long as the object lives and scatters single noises over it.
 * Update has to be called regularly, since it alone advances the timer that spaces them.
 */
#include "campaignui/GUI_CampaignRepairSounds.h"

#include "engine/GRandom.h"
#include "gui/GUI_SoundManager.h"

GUI_CampaignRepairSounds::GUI_CampaignRepairSounds()
{
    for (std::size_t i = 0; i < noises.size(); ++i)
        noises[i] = "campaign/data/sounds/campaign_repair_snd" + std::to_string(i + 1) + ".ogg";
    timer.Start();
    GUI_SoundManager& sounds = GetSoundManager();
    ambience = sounds.PlaySound(kAmbience, GUI_SoundManager::kInterfaceBank,
                                sounds.GetInterfaceVolume() * sounds.GetMasterVolume(), true);
}

GUI_CampaignRepairSounds::~GUI_CampaignRepairSounds()
{
    // The loop stops whichever way the dialog closed.
    ambience.Stop();
}

void GUI_CampaignRepairSounds::Update()
{
    timer.Update();
    // The wait starts at zero, so the first noise comes as soon as any time has passed.
    if (nextNoise >= static_cast<float>(timer.accumulatedTime))
        return;
    nextNoise = 2000.0f + 2000.0f * GRandom::Next();
    const float factor = GRandom::RangeB(0.25f, 0.95f);
    const int index = static_cast<int>(GRandom::RangeB(0.0f, 6.0f));
    GUI_SoundManager& sounds = GetSoundManager();
    // The remainder keeps the index in 0 to 5 even if the draw gives 6.
    sounds.PlaySound(noises[static_cast<std::size_t>(index % 6)], GUI_SoundManager::kInterfaceBank,
                     sounds.GetInterfaceVolume() * sounds.GetMasterVolume() * factor, false);
    ++noisesPlayed;
    // The next wait counts from this noise.
    timer.accumulatedTime = 0.0;
}
