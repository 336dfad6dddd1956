#pragma once
#include "engine/GTimer.h"
#include "gui/GUI_Dialog.h"

// A dialog that opens over 200 ms, its background revealed from the middle outwards.
// Subclasses start their Draw with DrawOpeningStep and draw nothing else while it is true.
class GUI_ShinyDialog : public GUI_Dialog
{
public:
    static constexpr double kOpeningTime = 200.0;

    explicit GUI_ShinyDialog(bool withCloseButton);

    // Advances the opening; while it runs draws it and returns true.
    bool DrawOpeningStep();
    void DrawOpening();
    // None while opening: the opening paints only part of the dialog.
    std::optional<GUIRect> OpaqueArea() const override;

    GTimer openingTimer;
    CTexturedSprite openingSprite;
};
