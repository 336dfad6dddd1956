/*
 * Gives the rows of a campaign manager their box, hover behaviour and layout. Update tracks the
 * mouse, and plays the beep when the row differs from lastEntered, which all rows share. Draw
 * works out the inner box, from which the Queue methods then place icons and text. Icons are not
 * drawn here but handed to the parent manager's queues.
 */
#include "campaignui/GUI_CampaignStripBase.h"

#include "campaign/SIM_CampaignFacility.h"
#include "campaignui/GUI_CampaignManagerDialog.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_MapZoomer.h"
#include "engine/CTexturedSprite.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_TextBatch.h"
#include "gui/GUI_Tooltip.h"

GUI_CampaignStripBase* GUI_CampaignStripBase::lastEntered = nullptr;

GUI_CampaignStripBase::GUI_CampaignStripBase()
{
    frontOnClick = false;
}

GUI_CampaignStripBase::~GUI_CampaignStripBase()
{
    // Cleared so that the shared pointer does not outlive the row; a new row at the same address
    // would otherwise count as already entered and stay silent.
    if (lastEntered == this)
        lastEntered = nullptr;
}

void GUI_CampaignStripBase::Draw()
{
    // QueueIcon and the two text methods measure from inner, so this must run before them in a
    // frame.
    inner = GRect{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    D3DEngine& engine = GetD3DEngine();
    engine.DrawFilledRect(hovered ? 0x80808080u : 0x80000000u, inner);
    engine.DrawRect(hovered ? 0xA6808080u : 0xA6000000u, inner);
}

void GUI_CampaignStripBase::Update()
{
    GUI_WindowBase::Update();
    const CInput& input = GetInput();
    if (!IsInside(input.MouseX(), input.MouseY()))
    {
        // lastEntered is kept on leaving, so coming back to the same row without touching another
        // makes no beep.
        hovered = false;
        return;
    }
    SetHandCursor();
    if (tooltip != nullptr)
        tooltip->CheckDelay();
    hovered = true;
    if (lastEntered != this)
    {
        GUI_SoundManager& sounds = GetSoundManager();
        sounds.PlaySound(kBeep, GUI_SoundManager::kInterfaceBank,
                         sounds.GetInterfaceVolume() * sounds.GetMasterVolume() * 0.6f, false);
    }
    lastEntered = this;
}

GUI_CampaignManagerDialog* GUI_CampaignStripBase::Manager() const
{
    return dynamic_cast<GUI_CampaignManagerDialog*>(Parent());
}

bool GUI_CampaignStripBase::ZoomToFacilityWorld(const SIM_CampaignFacility* facility,
                                                const char* source)
{
    GUI_Encounter* window =
        facility != nullptr ? GUI_Encounter::WindowOf(facility->world) : nullptr;
    ReportAssertFailure(window != nullptr, source, 90);
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (window != nullptr && map != nullptr)
        map->Zoomer().ZoomToEncounter(window);
    // The click counts as handled even when there was no window or map to zoom with.
    return true;
}

// The queues keep pointers, so the icon and the frame must stay alive until the manager has drawn
// them.
GUI_CampaignManagerDialog* GUI_CampaignStripBase::QueueIcon(CTexturedSprite& icon,
                                                            CTexturedSprite* frame)
{
    GUI_CampaignManagerDialog* manager = Manager();
    if (manager == nullptr)
        return nullptr;
    const float x = static_cast<float>(inner.left) + 25.0f;
    const float cy = static_cast<float>((rect.top + rect.bottom) / 2);
    if (frame != nullptr)
    {
        frame->SetPosition(x, cy);
        manager->frameQueue.push_back(frame);
    }
    icon.SetPosition(x, cy);
    manager->iconQueue.push_back(&icon);
    return manager;
}

namespace
{
constexpr float kStripLineHeight = 20.0f;
} // namespace

void GUI_CampaignStripBase::QueueBesideIcon(GUI_TextBatch& batch, const std::string& text,
                                            int line) const
{
    batch.AddText(text, static_cast<float>(inner.left) + 60.0f,
                  static_cast<float>(inner.top) + kStripLineHeight * static_cast<float>(line),
                  LibTextRenderer::AlignLeft, 0.0f, false);
}

void GUI_CampaignStripBase::QueueAtRight(GUI_TextBatch& batch, const std::string& text,
                                         int line) const
{
    // Starting 200 before the right edge with a width of 190 leaves a margin of 10.
    batch.AddText(text, static_cast<float>(inner.right) - 200.0f,
                  static_cast<float>(inner.top) + kStripLineHeight * static_cast<float>(line),
                  LibTextRenderer::AlignRight, 190.0f, false);
}
