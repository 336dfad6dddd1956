#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

// One line of the statistics summary: a caption, a name and, when found, its picture.
class GUI_StatsSummaryStrip : public GUI_WindowBase
{
public:
    GUI_StatsSummaryStrip();
    void Draw() override;
    void SetIcon(const std::string& texture);

    bool hasIcon = false;
    std::string caption;
    std::string text;

private:
    CTexturedSprite icon_;
    CTexturedSprite frame_;
};
