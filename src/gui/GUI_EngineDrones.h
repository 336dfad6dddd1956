#pragma once
#include <array>

#include "platform/AudioChannel.h"

class GUI_SoundManager;

// The two looping engine hums of a battle (0 fighters, 1 cruisers). Every drawn ship offers
// its engines as a source; the loudest source near the centre of the view sets each drone's
// volume for the frame. Owned by the battle screen; registered with the sound manager so
// that a change of the volume options reaches it.
class GUI_EngineDrones
{
public:
    static constexpr int kFighterDrone = 0;
    static constexpr int kCruiserDrone = 1;

    explicit GUI_EngineDrones(GUI_SoundManager& manager);
    GUI_EngineDrones();
    ~GUI_EngineDrones();
    GUI_EngineDrones(const GUI_EngineDrones&) = delete;
    GUI_EngineDrones& operator=(const GUI_EngineDrones&) = delete;

    // Starts both drones silent and looping on the drone bank.
    void Start();
    void AddSource(int drone, float x, float y, float weight);
    // Sets each drone's volume from its loudness and clears the loudnesses for the next frame.
    void ApplyVolumes();

    // What each drone was fed up to the last ApplyVolumes: the sources offered in that frame,
    // the loudness it was mixed at, and over the drones' life the frames it was heard in and its
    // loudest (the battle screen logs them when it closes).
    struct Record
    {
        int sources = 0;
        float loudness = 0.0f;
        int framesHeard = 0;
        float loudest = 0.0f;
    };
    const Record& LastFed(int drone) const { return records_.at(static_cast<size_t>(drone)); }
    const platform::AudioChannel& Channel(int drone) const
    {
        return channels_.at(static_cast<size_t>(drone));
    }

private:
    GUI_SoundManager* manager_;
    std::array<float, 2> loudness_{};
    std::array<int, 2> sources_{};
    std::array<Record, 2> records_{};
    std::array<platform::AudioChannel, 2> channels_{};
};
