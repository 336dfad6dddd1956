#pragma once
#include "render/GUI_ExplosionType.h"

class GUI_RenderObject;

// Fires one explosion of the type at world point (x, y) with direction (dx, dy) for a drawn
// ship: the type's emitter group becomes a child of the ship and is drawn with it. Answers
// whether the type showed anything here; debris bursts, plume rings and blast glares are not
// drawn by this yet, and their callers keep their own stand-in.
bool CreateExplosion(GUI_ExplosionType type, GUI_RenderObject& ship, float x, float y, float dx,
                     float dy);
