// The plug-in's global host state: the host's windows, the active document, the ready flag,
// and the few host requests every other unit uses to keep them current.
#pragma once

#include <cstdint>
#include <string>

#include "plugin/host_api.h"

struct tCurrentTab {
  std::uintptr_t bufferid = 0;
  std::intptr_t index = 0;
  std::intptr_t view = 0;
  host::Window editor = nullptr;
};

extern host::THostHandles hostHandles;
extern tCurrentTab current;
extern bool ready;
extern int origTechnology;
extern int origFontQuality;
extern void* pluginsMenu;    // not owned
extern void* pluginSubMenu;  // not owned

// The editor window of view 0 or 1; null for any other number.
host::Window editorOfView(std::intptr_t view);

// Where the host has current.bufferid now. An unknown buffer (-1) leaves current as it is and
// answers false.
bool updateCurrent();

std::wstring getPluginsConfigDir();

// Back to the state of a freshly loaded DLL (tests start every scene from it).
void resetHostState();
