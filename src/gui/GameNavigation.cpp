/*
 * Gives the rest of the game one place to ask for or change the current mode. Each free function
 * goes through the hook on every call, so it reaches whichever navigation is installed at that
 * moment.
 */
#include "gui/GameNavigation.h"

#include "gui/GUI_GameModeBase.h"
#include "gui/GameModeId.h"

namespace
{
class NullNavigation final : public GameNavigation
{
public:
    void SetMode(int id) override { modeId_ = id; }
    void SwitchMode(int id, GUI_GameModeBase* next) override
    {
        modeId_ = id;
        // The pointer is borrowed and never deleted here, so the mode has to outlive any later
        // OnKey or be replaced first.
        mode_ = next;
    }
    int GetModeId() const override { return modeId_; }
    GUI_GameModeBase* GetMode() const override { return mode_; }
    void OnKey(int keyCode) override
    {
        if (mode_)
        {
            mode_->OnKey(keyCode);
        }
    }
    void Shutdown() override {}
    void TakeScreenshot() override {}

private:
    // Zero is MODE_BATTLE, so InCampaignMode answers false until a mode is set.
    int modeId_ = 0;
    GUI_GameModeBase* mode_ = nullptr;
};
} // namespace

GHook<GameNavigation>& NavigationHook()
{
    return StaticHook<GameNavigation, NullNavigation>("navigation");
}

GameNavigation& Navigation()
{
    return NavigationHook().Get();
}

bool InCampaignMode()
{
    return Navigation().GetModeId() == MODE_CAMPAIGN;
}
