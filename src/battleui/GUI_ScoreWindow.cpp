/*
 * Prepares the sprites of one fleet's score box. The constructor fixes their sizes, while Setup
 * loads the textures, stores the fleet and places everything; the choice between green and red is
 * left to the code that draws the box.
 */
#include "battleui/GUI_ScoreWindow.h"

#include "engine/ErrorFunctions.h"

GUI_ScoreWindow::GUI_ScoreWindow()
{
    background.SetTextureCoords(0.0f, 0.0f, 140.0f / 1024.0f, 80.0f / 1024.0f);
    background.width = 140.0f;
    background.height = 80.0f;
    for (CTexturedSprite* sprite : {&green, &red})
    {
        sprite->width = 120.0f;
        sprite->height = 60.0f;
        sprite->SetTextureCoords(0.0f, 0.0f, 0.9375f, 0.9375f);
    }
}

void GUI_ScoreWindow::Setup(SIM_Fleet* newFleet, float newX, float newY)
{
    // Looked up for every battle: the device may have been reset since the last one.
    background.SetTexture("box_background.jpg");
    background.SetTextureCoords(0.0f, 0.0f, 140.0f / 1024.0f, 80.0f / 1024.0f);
    background.width = 140.0f;
    background.height = 80.0f;
    green.SetTexture("green_score.dds");
    red.SetTexture("red_score.dds");
    // A fleet is required here; a caller without one has to clear the fleet field instead of
    // calling Setup.
    VLT_ASSERT(newFleet != nullptr);
    fleet = newFleet;
    x = newX;
    y = newY;
    SetRect(x, y, x + 140.0f, y + 80.0f);
    // Sprites are placed by their centre, hence half of 140 and half of 80.
    const float cx = x + 70.0f;
    const float cy = y + 40.0f;
    background.SetPosition(cx, cy);
    green.SetPosition(cx, cy);
    red.SetPosition(cx, cy);
}
