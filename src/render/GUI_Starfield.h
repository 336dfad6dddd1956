#pragma once

// The battle's star field. Its vertex buffer lives in video memory, so the frame releases it
// before a device reset and rebuilds it afterwards.
class GUI_Starfield
{
public:
    void ReleaseBuffer() { built_ = false; }
    void Build() { built_ = true; }
    bool IsBuilt() const { return built_; }

private:
    bool built_ = false;
};

GUI_Starfield& GetStarfield();
