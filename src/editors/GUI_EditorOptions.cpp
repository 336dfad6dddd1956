/*
 * Converts a scenario's fleet cost limit, pilot limit and map size into slider positions between 0
 * and 1, and the positions back into whole numbers. After construction the sliders hold the state:
 * UpdateValues derives the numbers and their texts from them, and it runs from the constructor,
 * from Layout and from the sliders' callback. Draw shows the stored texts. Nothing here writes to
 * the scenario.
 */
#include "editors/GUI_EditorOptions.h"

#include <algorithm>

#include "data/SIM_Scenario.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "frontend/GUI_OptionsSlider.h"
#include "gui/GUI_CheckButton.h"

namespace
{
void OnEditorOptionChanged(intptr_t)
{
    if (GUI_EditorOptions::Live())
        GUI_EditorOptions::Live()->UpdateValues();
}

void OnStarsToggled(intptr_t)
{
    // Read when the scenario is written.
}
} // namespace

// Maps kMinCost to 0 and kMaxCost to 1. A limit of 51000 gives 49000 / 98000 = 0.5, and limits
// outside the range end at the nearer end of the slider.
float GUI_EditorOptions::CostPosition(int fleetCostLimit)
{
    return std::clamp(static_cast<float>(fleetCostLimit - kMinCost) /
                          static_cast<float>(kMaxCost - kMinCost),
                      0.0f, 1.0f);
}

// Divides by kMaxPilots without taking kMinPilots off, and the truncation in PilotsFromPosition
// makes up for it: 500 gives 0.5, which goes back as 1 + 499.5 = 500.5, cut to 500. A limit of 0
// comes back as 1.
float GUI_EditorOptions::PilotPosition(int pilotLimit)
{
    return std::clamp(static_cast<float>(pilotLimit) / static_cast<float>(kMaxPilots), 0.0f, 1.0f);
}

float GUI_EditorOptions::SizePosition(float mapSize)
{
    return std::clamp((mapSize - static_cast<float>(kMinSize)) /
                          static_cast<float>(kMaxSize - kMinSize),
                      0.0f, 1.0f);
}

int GUI_EditorOptions::CostFromPosition(float p)
{
    const int raw = static_cast<int>(static_cast<float>(kMinCost) +
                                     static_cast<float>(kMaxCost - kMinCost) * p);
    // Integer division drops the cost to a whole thousand: position 0.25 gives 26500, kept as
    // 26000.
    return raw / 1000 * 1000;
}

int GUI_EditorOptions::PilotsFromPosition(float p)
{
    return static_cast<int>(static_cast<float>(kMinPilots) +
                            static_cast<float>(kMaxPilots - kMinPilots) * p);
}

int GUI_EditorOptions::SizeFromPosition(float p)
{
    return static_cast<int>(static_cast<float>(kMinSize) +
                            static_cast<float>(kMaxSize - kMinSize) * p);
}

GUI_EditorOptions::GUI_EditorOptions(SIM_Scenario* edited)
    : GUI_EditorPanel("SCENARIO_EDITOR_OPTIONS"), scenario(edited)
{
    // Without a scenario the sliders start at 0, which UpdateValues turns into the minimum values.
    const float costAt = scenario ? CostPosition(scenario->fleetcostlimit) : 0.0f;
    const float pilotsAt = scenario ? PilotPosition(scenario->pilotlimit) : 0.0f;
    const float sizeAt = scenario ? SizePosition(scenario->mapsizex) : 0.0f;
    costs =
        MakeChildWindow<GUI_OptionsSlider>(costAt, "SCENARIO_EDITOR_COSTS", OnEditorOptionChanged);
    pilots = MakeChildWindow<GUI_OptionsSlider>(pilotsAt, "SCENARIO_EDITOR_PILOTS",
                                                OnEditorOptionChanged);
    size =
        MakeChildWindow<GUI_OptionsSlider>(sizeAt, "SCENARIO_EDITOR_SIZE", OnEditorOptionChanged);
    stars = MakeButton<GUI_CheckButton>(OnStarsToggled, "SCENARIO_EDITOR_STARS", 0);
    stars->ticked = scenario != nullptr && scenario->starfield;
    // Reads all three sliders, so it has to come after they are created.
    UpdateValues();
}

void GUI_EditorOptions::UpdateValues()
{
    pilotLimit = PilotsFromPosition(pilots->value);
    fleetCostLimit = CostFromPosition(costs->value);
    mapSize = SizeFromPosition(size->value);
    costText = FormatText("%d", fleetCostLimit);
    pilotText = FormatText("%d", pilotLimit);
    sizeText = FormatText("%d", mapSize);
}

void GUI_EditorOptions::Layout()
{
    const float l = static_cast<float>(rect.left);
    const float t = static_cast<float>(rect.top);
    const float r = static_cast<float>(rect.right);
    const float y = t + 30;
    costs->SetRect(l + 10, y, r - 10, y + 45);
    pilots->SetRect(l + 10, y + 57, r - 10, y + 57 + 45);
    size->SetRect(l + 10, y + 114, r - 10, y + 114 + 45);
    stars->SetRect(l, y + 171, r, y + 211);
    UpdateValues();
}

void GUI_EditorOptions::Draw()
{
    DrawChildWindows();
    DrawButtons();
    DrawOutlineAndTitle();
    LibTextRenderer& text = GetTextRenderer();
    // The values sit at the right end of their sliders' captions.
    const float x = static_cast<float>(rect.right - 20);
    // The offsets 30, 87 and 144 repeat the slider tops set in Layout, so a change there has to be
    // made here too.
    text.DrawText(1, costText, x, static_cast<float>(rect.top + 30), 0xFFFFFFFFu);
    text.DrawText(1, pilotText, x, static_cast<float>(rect.top + 87), 0xFFFFFFFFu);
    text.DrawText(1, sizeText, x, static_cast<float>(rect.top + 144), 0xFFFFFFFFu);
    text.Flush();
}
