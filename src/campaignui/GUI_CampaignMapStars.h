#pragma once
// The drifting stars of the star map. A stand-in that draws nothing yet.
class GUI_CampaignMapStars
{
public:
    virtual ~GUI_CampaignMapStars() = default;
    virtual void Draw() {}
};
