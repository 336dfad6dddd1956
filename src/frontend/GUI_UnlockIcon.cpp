/*
 * Stands for one unlockable item: it finds out whether the item belongs to a module type, a hull
 * or a race, takes the picture from there and passes clicks to the window's SelectIcon. The lock
 * state is read on each Draw, but the frame's colour is stored by RefreshFrame and the race check
 * is made once in the constructor. After a purchase the icon must therefore be refreshed or, for
 * the race check, built again.
 */
#include "frontend/GUI_UnlockIcon.h"

#include <variant>

#include "data/SIM_HighScores.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_Unlockable.h"
#include "engine/ErrorFunctions.h"
#include "frontend/GUI_UnlockWindow.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"

namespace
{
constexpr const char* kUnlockIconSource = "..\\src\\GUI_UnlockWindow";
constexpr int kBeepSound = 4;
} // namespace

GUI_UnlockIcon::GUI_UnlockIcon(GUI_UnlockWindow& window, SIM_Unlockable* item)
    : unlockable(item), window_(window)
{
    ReportAssertFailure(unlockable != nullptr, kUnlockIconSource, __LINE__);
    if (unlockable)
    {
        const SIM_UnlockableOwner& owner = unlockable->GetOwner();
        // get_if gives null unless the variant holds that pointer type, so at most one of the
        // three members is set. The window picks the details to show by which one it is.
        if (auto* const* type = std::get_if<SIM_ShipModuleType*>(&owner))
            moduleType = *type;
        else if (auto* const* body = std::get_if<SIM_ShipHull*>(&owner))
            hull = *body;
        else if (auto* const* faction = std::get_if<SIM_Race*>(&owner))
            race = *faction;
        ReportAssertFailure(moduleType || hull || race, kUnlockIconSource, __LINE__);
    }
    if (moduleType)
        picture.SetTexture(moduleType->GetIcon());
    else if (hull)
    {
        picture.SetTexture(hull->GetSprite());
        const SIM_Race* owner = SIM_Race::GetRace(hull->GetRaceName(), true);
        // A hull of a locked race cannot be bought, however many points there are.
        unavailable = owner && owner->GetUnlockable().IsLocked();
    }
    else if (race)
        picture.SetTexture(unlockable->GetTexture());
    lock.SetTexture("module_locked.dds");
    lock.width = 24.0f;
    lock.height = 24.0f;
    // Must come after unavailable is set, since the frame depends on it.
    RefreshFrame();
}

void GUI_UnlockIcon::RefreshFrame()
{
    // Having exactly the price is enough: 500 points buy an item for 500, while 499 leave its
    // frame brown.
    const bool affordable =
        unlockable && GetHighScores().GetPoints() >= unlockable->GetUnlockCost();
    const bool locked = unlockable && unlockable->IsLocked();
    frame.ChangeTexture(unavailable || (locked && !affordable) ? "square_box_brown.dds"
                                                               : "square_box.dds");
}

bool GUI_UnlockIcon::OnClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    window_.SelectIcon(this);
    GetSoundManager().PlayGuiSound(kBeepSound);
    return true;
}

void GUI_UnlockIcon::Update()
{
    if (IsMouseOver(*this))
        SetHandCursor();
    GUI_WindowBase::Update();
}

void GUI_UnlockIcon::Draw()
{
    const int alpha = IsMouseOver(*this) ? 255 : 192;
    const float size = static_cast<float>(rect.right - rect.left);
    const bool locked = unlockable && unlockable->IsLocked();
    // The size follows the rectangle on each Draw, because the window places the icon after it is
    // constructed.
    for (CTexturedSprite* sprite : {&frame, &picture})
    {
        sprite->width = size;
        sprite->height = size;
        sprite->SetColor(alpha, 255, 255, 255);
        sprite->SetPosition(GetCentreX(), GetCentreY());
    }
    if (locked)
        frame.Draw();
    picture.Draw();
    if (locked)
    {
        lock.SetPosition(static_cast<float>(rect.right - 18), static_cast<float>(rect.bottom - 20));
        lock.Draw();
    }
}
