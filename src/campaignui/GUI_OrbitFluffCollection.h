#pragma once
#include <memory>
#include <vector>

#include "campaignui/GUI_OrbitFluffObject.h"

class CLoadedTexture;
class GUI_Encounter;

// The satellites circling a world: four per facility and four more. Drawn only for the world
// the camera is zoomed onto, from zoom 8.
class GUI_OrbitFluffCollection
{
public:
    static constexpr float kMinZoom = 8.0f;

    explicit GUI_OrbitFluffCollection(GUI_Encounter* owner);
    virtual ~GUI_OrbitFluffCollection();
    GUI_OrbitFluffCollection(const GUI_OrbitFluffCollection&) = delete;
    GUI_OrbitFluffCollection& operator=(const GUI_OrbitFluffCollection&) = delete;
    virtual void Draw();

    void BuildObjects(int facilities);
    static int SatelliteCount(int facilities) { return 4 * facilities + 4; }

    CLoadedTexture* texture = nullptr;
    GUI_Encounter* owner = nullptr;
    std::vector<std::unique_ptr<GUI_OrbitFluffObject>> objects;
};
