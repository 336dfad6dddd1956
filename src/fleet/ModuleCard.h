#pragma once
#include <cstddef>
#include <span>

#include "engine/GUI_BaseElement.h"

class CTexturedSprite;
class GUI_Interlace;

// The card both module windows show (the designer's module details and the close-up popup):
// the client panel, a dark header behind the icon and the description, the icon, and striped
// rows for the module's figures. The description types itself out over half a second.

constexpr double kModuleCardTypingMilliseconds = 500.0;
constexpr int kModuleCardRowStep = 20;

// How many characters of a description of that length show after that many ms.
std::size_t ModuleCardTypedLength(std::size_t length, double milliseconds);
// Lays the striped rows one step apart from firstTop, as many as fit with their top at or above
// lowestTop; returns how many were laid.
int LayOutModuleCardRows(std::span<GUIRect> rows, int left, int right, int firstTop, int lowestTop);
void DrawModuleCard(const GUIRect& client, const GUIRect& header, GUI_Interlace& interlace,
                    CTexturedSprite& icon, std::span<const GUIRect> rows);
