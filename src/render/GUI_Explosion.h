#pragma once
#include "render/GUI_ExplosionType.h"

class GUI_RenderObject;
class SIM_Ship;

// Fires one explosion of the type at world point (x, y) with direction (dx, dy) for a drawn
// ship: type 4 becomes type 5 half of the time, type 13 flies off in a random direction;
// with the ship given, what the type adds comes first (a debris burst, the ring of burning
// plumes or a blast glare, GUI_ShipWreckage::AddExplosionExtras), then the type's emitter
// group becomes a child of the parent and is drawn with it. Answers whether the type showed
// anything.
bool CreateExplosion(GUI_ExplosionType type, GUI_RenderObject& parent, const SIM_Ship* ship,
                     float x, float y, float dx, float dy);
