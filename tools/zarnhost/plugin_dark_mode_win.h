// The host's dark mode for plug-in windows. A docked window that does not paint itself dark is
// subclassed: the host gives its list views the editor's colours and answers their custom-draw
// notifications itself, so the plug-in's own custom drawing never runs. A dialog a plug-in hands
// to NPPM_DARKMODESUBCLASSANDTHEME gets the dark colours for its standard controls (the
// WM_CTLCOLOR* answers) and its list views.
#pragma once

#include <windows.h>

#include "sim/host_sim.h"

namespace zarnhost {

// Subclasses the window and colours its list views; the subclass goes at WM_NCDESTROY.
void ThemePluginWindow(HWND window, const sim::HostSim* model);
// Dark mode went off: the subclass goes and the list views get the system's colours back.
void UnthemePluginWindow(HWND window);

// The request of NPPM_DARKMODESUBCLASSANDTHEME: dark while the model is dark; light again when
// the model is light (the plug-in asks again after each NPPN_DARKMODECHANGED).
void ThemePluginDialog(HWND dialog, const sim::HostSim& model);
// Whether the dialog's controls are coloured dark now.
bool PluginDialogThemed(HWND dialog);

}  // namespace zarnhost
