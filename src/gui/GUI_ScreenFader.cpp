#include "gui/GUI_ScreenFader.h"

#include "engine/D3DEngine.h"
#include "engine/ScreenSize.h"
#include "gui/CInput.h"

#include <algorithm>

void GUI_ScreenFader::FadeOutAndCall(Callback newCallback, intptr_t newUserWord)
{
    callback = newCallback;
    userWord = newUserWord;
    done = false;
    state = kFadingOut;
    timer.Start();
    GetInput().inputBlocked = true;
}

void GUI_ScreenFader::Draw()
{
    if (state == kIdle)
    {
        return;
    }
    timer.Update();
    float alpha = std::min(static_cast<float>(timer.accumulatedTime) / kFadeMilliseconds, 1.0f);
    uint32_t colour = static_cast<uint32_t>(alpha * 255.0f) << 24;
    GetD3DEngine().DrawFilledRect(colour, GRect{0, 0, ScreenSize().width, ScreenSize().height});
    if (alpha >= 1.0f)
    {
        done = true;
    }
}

GUI_ScreenFader& GetScreenFader()
{
    static GUI_ScreenFader fader;
    return fader;
}
