#pragma once
#include <memory>

#include "engine/CTexturedSprite.h"
#include "frontend/DLCEntry.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;

// One pack on the content-pack bar: its picture in a frame; a pack not yet installed shows a
// brown frame and opens its page when clicked.
class GUI_DLC_Icon : public GUI_WindowBase
{
public:
    explicit GUI_DLC_Icon(const DLCEntry& entry);
    ~GUI_DLC_Icon() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;
    void Layout();

    // The link a click opens: the store's in a store build, else the web page.
    const std::string& LinkToOpen() const;
    GUI_Tooltip& Tooltip() { return *tooltip_; }

    CTexturedSprite iconSprite;
    CTexturedSprite frameSprite;
    std::string webLink;
    std::string storeLink;
    bool installed = false;

    // Set while the bar is built: true when "storeversion.txt" is in the working folder.
    static bool& StoreBuild();

private:
    std::unique_ptr<GUI_Tooltip> tooltip_;
};
