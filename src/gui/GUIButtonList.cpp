#include "gui/GUIButtonList.h"

#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonBase.h"

GUIButtonList::GUIButtonList() = default;

GUIButtonList::~GUIButtonList()
{
    *alive_ = false;
    DeleteButtons();
}

GUI_ButtonBase* GUIButtonList::AddButton(std::unique_ptr<GUI_ButtonBase> button)
{
    ReportAssertFailure(button != nullptr, "GUIButtonsList", 31);
    if (!button)
        return nullptr;
    button->ownerAlive = alive_;
    buttons_.push_back(std::move(button));
    return buttons_.back().get();
}

void GUIButtonList::Update()
{
    // By index: an update may add buttons to this list.
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->Update();
}

bool GUIButtonList::ClickButtons()
{
    const float x = GetInput().MouseX();
    const float y = GetInput().MouseY();
    for (size_t i = 0; i < buttons_.size(); ++i)
    {
        GUI_ButtonBase* button = buttons_[i].get();
        if (button->visible && button->OnClick(x, y))
            return true;
    }
    return false;
}

void GUIButtonList::DrawButtons()
{
    // A hold button runs its action while drawn; that action may close this list's window.
    std::shared_ptr<const bool> alive = alive_;
    for (size_t i = 0; *alive && i < buttons_.size(); ++i)
    {
        if (buttons_[i]->visible)
            buttons_[i]->Draw();
    }
    GetTextRenderer().Flush();
}

void GUIButtonList::DeleteButtons()
{
    // Take the list first, so a button's destructor never sees a half-emptied list.
    std::vector<std::unique_ptr<GUI_ButtonBase>> doomed;
    doomed.swap(buttons_);
    doomed.clear();
}
