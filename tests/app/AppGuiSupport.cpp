// The tutorial tests drive real windows: they share the GUI tests' headless fixture. The
// leak suppressions come from the shared test support here, so the copy in the GUI
// fixture's file is renamed out of the way.
#define __lsan_default_suppressions gui_fixture_lsan_suppressions_unused
#include "../gui/GuiTestSupport.cpp"
#undef __lsan_default_suppressions
