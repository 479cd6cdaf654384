// The host's dark mode for a plug-in's docked window that does not paint itself dark: the host
// subclasses the window, gives its list views the editor's colours and answers their
// custom-draw notifications itself, so the plug-in's own custom drawing never runs.
#pragma once

#include <windows.h>

#include "sim/host_sim.h"

namespace zarnhost {

// Subclasses the window and colours its list views; the subclass goes at WM_NCDESTROY.
void ThemePluginWindow(HWND window, const sim::HostSim* model);

}  // namespace zarnhost
