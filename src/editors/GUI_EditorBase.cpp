/*
 * Lays out the hull editor's screen and gives its section editors their common panel, key and
 * mouse handling. The edit square's size is worked out from the screen size on each call rather
 * than stored, so hit tests and drawing agree as long as both go through these functions. A
 * derived editor can start its Draw with DrawPanelWithButtons and take part in key handling
 * through NudgeSelected and AfterKey.
 */
#include "editors/GUI_EditorBase.h"

#include <algorithm>

#include "engine/D3DEngine.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_Message.h"
#include "render/GUI_ParticleConfig.h"

int hulledit::EditLeft()
{
    return kEditLeft;
}

int hulledit::EditTop()
{
    return kEditTop;
}

float hulledit::EditSizeFor(int screenWidth, int screenHeight)
{
    // A 1024 x 768 screen has its panel at 714, which leaves 714 - 10 - 8 - 200 = 496 across and
    // 618 down, so the side is 496. 1920 x 1080 leaves 1392 and 930 and is capped at 812. On 640 x
    // 480 the lower limit of 256 wins, though just 112 fit beside the panel.
    const int panelLeft = screenWidth - kPanelWidth - kPanelRightMargin;
    const int byWidth = panelLeft - kGap - kFrame - kEditLeft;
    const int byHeight = screenHeight - kMainMenuRise - kGap - kFrame - kEditTop;
    const float room = static_cast<float>(std::min(byWidth, byHeight));
    return std::clamp(room, kSmallestEditSize, kFullEditSize);
}

float hulledit::EditSize()
{
    return EditSizeFor(ScreenSize().width, ScreenSize().height);
}

float hulledit::Mirrored(float editPixels)
{
    // With a size of 812, 100 maps to 712 and 712 back to 100.
    return EditSize() - editPixels;
}

int hulledit::PanelLeft()
{
    return ScreenSize().width - kPanelWidth - kPanelRightMargin;
}

bool hulledit::InEditArea(float x, float y)
{
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    const int size = static_cast<int>(EditSize());
    return ix >= EditLeft() && iy >= EditTop() && ix < EditLeft() + size && iy < EditTop() + size;
}

bool hulledit::HasParticleConfig(const std::string& name)
{
    // Loads the configs on first use; as long as the list is empty, each call tries again.
    if (AllParticleConfigs().empty())
        LoadParticleConfigs();
    for (const auto& config : AllParticleConfigs())
    {
        if (config->name == name)
            return true;
    }
    return false;
}

bool hulledit::HasTextureFile(const std::string& name)
{
    // Only bare file names pass; one with a path separator is turned down before a folder is
    // searched.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    for (const std::string& folder : GetD3DEngine().TextureFolders())
    {
        if (FileExists(folder + "/" + name))
            return true;
    }
    return false;
}

void hulledit::ShowRefusal(const std::string& text)
{
    GetDebugLog().WriteLine(text);
    ShowMessage(text, "HULLEDITOR_TITLE");
}

GUI_EditorBase::GUI_EditorBase()
{
    PlaceAtRight();
    draggable = false;
}

void GUI_EditorBase::PlaceAtRight()
{
    const float left = static_cast<float>(hulledit::PanelLeft());
    SetRect(left, 100.0f, left + static_cast<float>(hulledit::kPanelWidth), 612.0f);
}

void GUI_EditorBase::Draw()
{
    DrawClientPanel(rect);
}

void GUI_EditorBase::OnKey(int keyCode)
{
    // Screen y grows downwards, so up is -1.
    switch (keyCode)
    {
    case hulledit::kKeyUp:
        NudgeSelected(0.0f, -1.0f);
        break;
    case hulledit::kKeyLeft:
        NudgeSelected(-1.0f, 0.0f);
        break;
    case hulledit::kKeyRight:
        NudgeSelected(1.0f, 0.0f);
        break;
    case hulledit::kKeyDown:
        NudgeSelected(0.0f, 1.0f);
        break;
    default:
        break;
    }
    AfterKey();
}

LibTextRenderer& GUI_EditorBase::DrawPanelWithButtons()
{
    // The class name is needed: a plain Draw() would call the override of an editor such as
    // GUI_DamageEditor, which calls this method again, without end.
    GUI_EditorBase::Draw();
    DrawButtons();
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    return text;
}

float GUI_EditorBase::MouseX()
{
    return GetInput().MouseX();
}

float GUI_EditorBase::MouseY()
{
    return GetInput().MouseY();
}

bool GUI_EditorBase::LeftHeld()
{
    return GetInput().IsLeftButtonHeld();
}
