/*
 * Edits a hull's damage targets with the mouse and writes them back as the [targets] section.
 * LoadSection fills the list with pointers to the hull's own records, targets drawn here join it
 * from newTargets_, and WriteSection saves whatever the list then holds. The mode, set by the
 * panel's buttons, decides what OnClick and OnRightClick do; DrawOverlay ends a drag by polling
 * the mouse button. Three scales meet here: rectangles are fractions of the edit area, positions
 * and emitter points are hull units from the centre, and the file uses 256 units with the centre
 * at 128.
 */
#include "editors/GUI_DamageEditor.h"

#include <algorithm>
#include <cmath>

#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_ButtonText.h"

namespace
{
// The edit area's side in pixels.
float S()
{
    return hulledit::EditSize();
}

void OnNewDamage(intptr_t)
{
    if (GUI_DamageEditor::instance)
    {
        // SetMode leaves dragging as it was, so it is cleared below; otherwise DrawOverlay would
        // finish an old drag as soon as it found the button up.
        GUI_DamageEditor::instance->SetMode(GUI_DamageEditor::NewDamage);
        GUI_DamageEditor::instance->dragging = false;
    }
}

void OnPlaceEmitters(intptr_t)
{
    if (GUI_DamageEditor::instance)
        GUI_DamageEditor::instance->SetMode(GUI_DamageEditor::Emitters);
}

void OnMoveOffsets(intptr_t)
{
    if (GUI_DamageEditor::instance)
        GUI_DamageEditor::instance->SetMode(GUI_DamageEditor::MoveOffsets);
}

void OnSelectDamage(intptr_t)
{
    if (GUI_DamageEditor::instance)
        GUI_DamageEditor::instance->SetMode(GUI_DamageEditor::Select);
}

void OnSparks(intptr_t)
{
    if (GUI_DamageEditor::instance)
        GUI_DamageEditor::instance->SetEmitterConfig("damage_sprite_sparks");
}

void OnSmoke(intptr_t)
{
    if (GUI_DamageEditor::instance)
        GUI_DamageEditor::instance->SetEmitterConfig("damage_sprite_smoke");
}

void OnDamageEditorNextName(intptr_t)
{
    if (GUI_DamageEditor::instance)
        GUI_DamageEditor::instance->NextName();
}

const char* ModeText(GUI_DamageEditor::Mode mode)
{
    switch (mode)
    {
    case GUI_DamageEditor::Emitters:
        return "Editing Emitters";
    case GUI_DamageEditor::NewDamage:
        return "Adding Damage";
    case GUI_DamageEditor::MoveOffsets:
        return "Moving Offsets";
    default:
        return "Selecting Damage";
    }
}

// Fractions are cut off before the test, and the right and bottom edges lie outside: with left 10
// and right 20, an x of 19.9 is in and 20.0 is out.
bool Contains(const GRect& r, float x, float y)
{
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    return ix >= r.left && ix < r.right && iy >= r.top && iy < r.bottom;
}
} // namespace

GUI_DamageEditor::GUI_DamageEditor()
{
    instance = this;
    struct ButtonPlace
    {
        GUI_Callback callback;
        const char* key;
        int left, top, right, bottom;
    };
    const ButtonPlace places[] = {
        {OnNewDamage, "New Damage", 0, 10, 150, 30},
        {OnPlaceEmitters, "Place Emitters", 0, 30, 150, 50},
        {OnMoveOffsets, "Move Offsets", 0, 50, 150, 70},
        {OnSelectDamage, "Select Damage", 0, 70, 150, 90},
        {OnSparks, "Sparks", 160, 10, 280, 30},
        {OnSmoke, "Smoke", 160, 40, 280, 60},
        {OnDamageEditorNextName, "TempName", 160, 70, 280, 90},
    };
    for (const ButtonPlace& place : places)
    {
        GUI_ButtonText* button = MakeButton<GUI_ButtonText>(place.callback, place.key, 0);
        button->SetRect(static_cast<float>(rect.left + place.left),
                        static_cast<float>(rect.top + place.top),
                        static_cast<float>(rect.left + place.right),
                        static_cast<float>(rect.top + place.bottom));
    }
}

void GUI_DamageEditor::LoadSection(SIM_ShipHull& hull)
{
    hull_ = &hull;
    // Markers, the list and the selection hold plain pointers to targets, some of them in
    // newTargets_, so all are dropped together when its records are freed. Mode, emitter config
    // and name cursor carry over to the next hull.
    markers.clear();
    newTargets_.clear();
    targets.clear();
    selected = nullptr;
    dragging = false;
    // The hull shuffles its targets when it loads; the editor keeps them in file order, so
    // an unedited save writes the file back as it was. The stand-in of a hull without
    // damage points came from no row and is left out.
    for (const auto& target : hull.targets)
    {
        if (target->fileIndex >= 0)
            targets.push_back(target.get());
    }
    std::stable_sort(targets.begin(), targets.end(),
                     [](const SIM_ShipTargetData* a, const SIM_ShipTargetData* b)
                     { return a->fileIndex < b->fileIndex; });
    for (SIM_ShipTargetData* target : targets)
    {
        for (const SIM_TargetEmitter& point : target->emitters)
            MakeMarker(target, point.x, point.y, point.emitter);
    }
}

void GUI_DamageEditor::MakeMarker(SIM_ShipTargetData* target, float px, float py,
                                  const std::string& name)
{
    VLT_ASSERT(hull_ != nullptr);
    // A hull without a size would make the divisions below meaningless; the emitter point then
    // stays in its target but gets no marker.
    if (hull_ == nullptr || hull_->width <= 0.0f || hull_->height <= 0.0f)
        return;
    const float W = hull_->width;
    const float H = hull_->height;
    // Hull units count from the hull's centre, hence the half: with width 400, edit size 812 and
    // left edge 200, px 100 lands at 200 + 812 * 0.75 = 809.
    const float x = hulledit::EditLeft() + S() * (px / W + 0.5f);
    const float y = hulledit::EditTop() + S() * (py / H + 0.5f);
    markers.push_back(std::make_unique<GUI_DamageEmmiter>(target, px, py, name, x, y, S() / W));
}

GRect GUI_DamageEditor::ScreenRect(const SIM_ShipTargetData& target) const
{
    return GRect{static_cast<int>(hulledit::EditLeft() + S() * target.left),
                 static_cast<int>(hulledit::EditTop() + S() * target.top),
                 static_cast<int>(hulledit::EditLeft() + S() * target.right),
                 static_cast<int>(hulledit::EditTop() + S() * target.bottom)};
}

// Where rectangles overlap, the one earlier in the list wins. A target without a rectangle can't
// be picked here.
SIM_ShipTargetData* GUI_DamageEditor::TargetAt(float x, float y) const
{
    for (SIM_ShipTargetData* target : targets)
    {
        if (target->hasRect && Contains(ScreenRect(*target), x, y))
            return target;
    }
    return nullptr;
}

void GUI_DamageEditor::SetMode(Mode newMode)
{
    mode = newMode;
}

bool GUI_DamageEditor::SetEmitterConfig(const std::string& name)
{
    if (!hulledit::HasParticleConfig(name))
    {
        hulledit::ShowRefusal("No particle config named " + name);
        return false;
    }
    emitterConfig = name;
    return true;
}

void GUI_DamageEditor::NextName()
{
    if (selected == nullptr)
        return;
    // The cursor moves before it is read, so the first press gives the second name, and after the
    // last it wraps: (3 + 1) % 4 = 0. It doesn't start from the target's present name.
    nameCursor = (nameCursor + 1) % static_cast<int>(kNames.size());
    const std::string name = kNames[static_cast<std::size_t>(nameCursor)];
    if (name == "NONE")
    {
        selected->name.clear();
        selected->hasName = false;
    }
    else
    {
        selected->name = name;
        selected->hasName = true;
    }
}

// Returns false on each path, also when the click changed something. Clicks taken by a button stop
// early so that they don't edit the hull as well.
bool GUI_DamageEditor::OnClick(float x, float y)
{
    if (!visible)
        return false;
    if (ClickButtons())
        return false;
    if (hull_ == nullptr)
        return false;
    const float W = hull_->width;
    const float H = hull_->height;
    switch (mode)
    {
    case Emitters:
        // The point goes to each target whose rectangle holds the click, not just the first, and
        // each copy gets its own marker.
        for (SIM_ShipTargetData* target : targets)
        {
            if (!target->hasRect || !Contains(ScreenRect(*target), x, y))
                continue;
            SIM_TargetEmitter point;
            point.emitter = emitterConfig;
            point.x = W * ((x - hulledit::EditLeft()) / S() - 0.5f);
            point.y = W * ((y - hulledit::EditTop()) / S() - 0.5f);
            target->emitters.push_back(point);
            MakeMarker(target, point.x, point.y, point.emitter);
        }
        break;
    case Select:
        if (hulledit::InEditArea(x, y))
            selected = TargetAt(x, y);
        break;
    case NewDamage:
        // The start is kept in edit-area pixels, and the dragging test stops a further click from
        // moving it.
        if (hulledit::InEditArea(x, y) && !dragging)
        {
            dragging = true;
            dragStartX = x - hulledit::EditLeft();
            dragStartY = y - hulledit::EditTop();
        }
        break;
    case MoveOffsets:
        if (SIM_ShipTargetData* target = TargetAt(x, y))
        {
            target->x = W * ((x - hulledit::EditLeft()) / S() - 0.5f);
            target->y = H * ((y - hulledit::EditTop()) / S() - 0.5f);
        }
        break;
    }
    return false;
}

void GUI_DamageEditor::FinishDrag(float x, float y)
{
    dragging = false;
    if (hull_ == nullptr)
        return;
    const float ex = x - hulledit::EditLeft();
    const float ey = y - hulledit::EditTop();
    // Only a drag to the right and down makes a target; a plain click or a drag in another
    // direction adds nothing.
    if (!(ex > dragStartX && ey > dragStartY))
        return;
    auto target = std::make_unique<SIM_ShipTargetData>();
    target->left = dragStartX / S();
    target->top = dragStartY / S();
    target->right = ex / S();
    target->bottom = ey / S();
    target->hasRect = true;
    // The position starts at the rectangle's middle: edges 0.25 and 0.75 average 0.5, which gives
    // 0, the hull's centre.
    target->x = hull_->width * ((target->left + target->right) / 2.0f - 0.5f);
    target->y = hull_->height * ((target->top + target->bottom) / 2.0f - 0.5f);
    // The plain pointer must be taken before the move empties target. It stays valid as
    // newTargets_ grows, since the record itself doesn't move.
    targets.push_back(target.get());
    newTargets_.push_back(std::move(target));
}

void GUI_DamageEditor::DrawOverlay()
{
    VLT_ASSERT(hull_ != nullptr);
    if (hull_ == nullptr)
        return;
    D3DEngine& engine = GetD3DEngine();
    if (show)
    {
        const float W = hull_->width;
        const float H = hull_->height;
        for (const SIM_ShipTargetData* target : targets)
        {
            if (target->hasRect)
            {
                const GRect r = ScreenRect(*target);
                const bool lit = target == selected || Contains(r, MouseX(), MouseY());
                engine.DrawFilledRect(lit ? 0x9BFFFFFFu : 0x40FFFFFFu, r);
                engine.DrawRect(lit ? 0xFFFFFFFFu : 0x80FFFFFFu, r);
            }
            if (W > 0.0f && H > 0.0f)
            {
                const float cx = hulledit::EditLeft() + S() * (target->x / W + 0.5f);
                const float cy = hulledit::EditTop() + S() * (target->y / H + 0.5f);
                engine.DrawLine(kWhite, cx - 10.0f, cy, cx + 10.0f, cy);
                engine.DrawLine(kWhite, cx, cy - 10.0f, cx, cy + 10.0f);
            }
        }
        for (const auto& marker : markers)
            marker->Draw();
        if (mode == NewDamage && dragging)
        {
            const GRect box{static_cast<int>(hulledit::EditLeft() + dragStartX),
                            static_cast<int>(hulledit::EditTop() + dragStartY),
                            static_cast<int>(MouseX()), static_cast<int>(MouseY())};
            engine.DrawFilledRect(0x20FFFFFFu, box);
            engine.DrawRect(kWhite, box);
            // This may add to the target list, so it has to come after the loop over that list.
            if (!LeftHeld())
                FinishDrag(MouseX(), MouseY());
        }
    }
    // Effects play on even when show is off and the boxes are hidden.
    for (const auto& marker : markers)
        marker->RenderEffect();
}

// Returns true only when an emitter marker was removed, not for a removed target.
bool GUI_DamageEditor::OnRightClick(float x, float y)
{
    if (!visible)
        return false;
    if (mode == Emitters)
    {
        for (auto it = markers.begin(); it != markers.end(); ++it)
        {
            const GUI_DamageEmmiter& marker = **it;
            const float dx = marker.x - x;
            const float dy = marker.y - y;
            // A marker counts as hit when closer than 3 pixels; the first such marker is taken,
            // not the nearest.
            if (std::sqrt(dx * dx + dy * dy) >= 3.0f)
                continue;
            auto& points = marker.target->emitters;
            // Exact float comparison works because the marker was made from these same values.
            auto point = std::find_if(points.begin(), points.end(),
                                      [&marker](const SIM_TargetEmitter& p) {
                                          return p.x == marker.pointX && p.y == marker.pointY &&
                                                 p.emitter == marker.name;
                                      });
            if (point != points.end())
                points.erase(point);
            // Erased last, as marker refers into this element; the loop must end here because the
            // iterator is no longer valid.
            markers.erase(it);
            return true;
        }
        return false;
    }
    if (mode == NewDamage)
    {
        if (SIM_ShipTargetData* target = TargetAt(x, y))
        {
            // Only the list entry goes. The record lives on in the hull or in newTargets_, so
            // markers that point to it stay valid.
            std::erase(targets, target);
            if (selected == target)
                selected = nullptr;
        }
    }
    return false;
}

// Replaces the base handling without calling it, so arrow keys do nothing here.
void GUI_DamageEditor::OnKey(int keyCode)
{
    if (keyCode == hulledit::kKeyU)
        show = !show;
}

void GUI_DamageEditor::Draw()
{
    LibTextRenderer& text = DrawPanelWithButtons();
    const float left = static_cast<float>(rect.left + 10);
    const float top = static_cast<float>(rect.top);
    text.DrawText(0, ModeText(mode), left, top + 110, kWhite);
    if (dragging)
        text.DrawText(0, "Dragging", left, top + 130, kWhite);
    text.DrawText(0, emitterConfig, left, top + 150, kWhite);
    text.DrawText(0, "Temporary:", left, top + 170, kWhite);
    if (selected != nullptr && selected->hasName)
        text.DrawText(0, selected->name, static_cast<float>(rect.left + 130), top + 170, kWhite);
    text.Flush();
}

void GUI_DamageEditor::WriteSection(std::string& out) const
{
    out += "[targets]\n";
    // The width is the divisor in the sums below, so a missing or zero one is replaced by 1. With
    // width 400, a position of 100 becomes 100 / 400 * 256 + 128 = 192.
    const float W = hull_ != nullptr && hull_->width > 0.0f ? hull_->width : 1.0f;
    // y is divided by the width too, as the hull reader multiplies it by the width.
    auto file = [W](float v) { return v / W * 256.0f + 128.0f; };
    // Rows are numbered afresh by list order, so a removed target leaves no gap and new ones come
    // last. The two flags tell whether a name and a rectangle follow; the rectangle is written
    // before the name.
    for (std::size_t i = 0; i < targets.size(); ++i)
    {
        const SIM_ShipTargetData& target = *targets[i];
        out += FormatText("%d = %.2f,%.2f,%d,%d,", static_cast<int>(i), file(target.x),
                          file(target.y), target.hasName ? 1 : 0, target.hasRect ? 1 : 0);
        if (target.hasRect)
        {
            out += FormatText("%.2f,%.2f,%.2f,%.2f,", 256.0f * target.left, 256.0f * target.top,
                              256.0f * target.right, 256.0f * target.bottom);
        }
        if (target.hasName)
            out += target.name + ",";
        for (const SIM_TargetEmitter& point : target.emitters)
            out +=
                FormatText("(%s-%.2f-%.2f),", point.emitter.c_str(), file(point.x), file(point.y));
        out += "\n";
    }
    out += "\n";
}
