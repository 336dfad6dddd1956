#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "engine/GTimer.h"

class SIM_DeployedFleet;
class SIM_DeployedShip;

// One enemy ship on the deployment map: a light red silhouette that slides in from the
// map's right edge after a short random delay.
class GUI_DeploymentAIIcon
{
public:
    enum class Arrival
    {
        Waiting = 0,
        Sliding = 1,
        Arrived = 2,
    };

    explicit GUI_DeploymentAIIcon(SIM_DeployedShip& ship);
    virtual ~GUI_DeploymentAIIcon() = default;

    static void CreateForFleet(SIM_DeployedFleet& fleet);
    static void DeleteAll();
    static void DrawAll();
    static std::vector<std::unique_ptr<GUI_DeploymentAIIcon>>& All();

    void Draw();

    std::string spriteName;
    SIM_DeployedShip* ship = nullptr;
    CTexturedSprite sprite;
    float screenX = 0.0f;
    float screenY = 0.0f;
    GTimer timer;
    float delay = 0.0f;
    Arrival arrival = Arrival::Waiting;
};
