/*
 * Runs a fade to black and raises done when it is complete, leaving the stored callback to be run
 * from outside. Both kinds of action share the one plain callback slot: a bound action is parked
 * in the fader and reached through RunBoundAction. Starting a fade also blocks input.
 */
#include "gui/GUI_ScreenFader.h"

#include "engine/D3DEngine.h"
#include "engine/ScreenSize.h"
#include "gui/CInput.h"

#include <algorithm>

void GUI_ScreenFader::FadeOutAndCall(Callback newCallback, intptr_t newUserWord)
{
    boundAction_ = nullptr;
    boundOwnerAlive_ = nullptr;
    callback = newCallback;
    userWord = newUserWord;
    done = false;
    state = kFadingOut;
    timer.Start();
    GetInput().inputBlocked = true;
}

void GUI_ScreenFader::FadeOutAndCall(const GUI_Callback& newCallback, intptr_t newUserWord,
                                     std::shared_ptr<const bool> ownerAlive)
{
    if (const auto* plain = newCallback.target<Callback>())
    {
        FadeOutAndCall(*plain, newUserWord);
        return;
    }
    FadeOutAndCall(newCallback ? &RunBoundAction : nullptr, newUserWord);
    // Stored only after the call above, which clears both bound members.
    boundAction_ = newCallback;
    boundOwnerAlive_ = std::move(ownerAlive);
}

void GUI_ScreenFader::RunBoundAction(intptr_t userWord)
{
    GUI_ScreenFader& fader = GetScreenFader();
    // Moved out before it runs, so that an action which starts another fade cannot overwrite
    // itself.
    const GUI_Callback action = std::move(fader.boundAction_);
    const std::shared_ptr<const bool> alive = std::move(fader.boundOwnerAlive_);
    fader.boundAction_ = nullptr;
    if (action && (alive == nullptr || *alive))
        action(userWord);
}

void GUI_ScreenFader::Draw()
{
    if (state == kIdle)
    {
        return;
    }
    timer.Update();
    float alpha = std::min(static_cast<float>(timer.accumulatedTime) / kFadeMilliseconds, 1.0f);
    // The alpha goes in the top byte over black: 75 ms gives 0.5, so 127 and 0x7F000000.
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
