#pragma once

// The detail options of what ships leave behind and of the scenery, copied by the battle
// screen from the options when it activates (all on before the first activation).
struct GUI_WreckageOptions
{
    bool debris = true;
    bool escapePods = true;
    bool hulks = true;
    bool shaders = true;
};

GUI_WreckageOptions& GetWreckageOptions();
