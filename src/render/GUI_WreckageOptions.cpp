/*
 * Keeps one shared set of options, created on first use.
 */
#include "render/GUI_WreckageOptions.h"

GUI_WreckageOptions& GetWreckageOptions()
{
    static GUI_WreckageOptions options;
    return options;
}
