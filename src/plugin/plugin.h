// The start of the plug-in inside the host, shared by the DLL's setInfo and the tests.
#pragma once

#include <functional>

#include "plugin/host_api.h"

class tpanel;

// Keeps the host's windows, reads the editor's rendering at start and creates the single
// panel, which loads the settings and the notes. Nothing is shown yet.
void startPlugin(const host::THostHandles& handles, const std::function<tpanel*()>& createPanel);
