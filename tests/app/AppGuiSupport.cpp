// The tutorial tests drive real windows: they share the GUI tests' headless fixture.
#include "../gui/GuiTestSupport.cpp"
