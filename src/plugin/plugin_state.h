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

// Takes a modeless dialog of the plug-in into the host's message loop (add) or out of it again
// (NPPM_MODELESSDIALOG), so that Tab, Enter and Escape work in it. The list's settings dialogs
// are handed here by the list's OnModelessDialog.
void registerModelessDialog(host::Window dialog, bool add);

// The host reported this buffer active. `current` keeps describing the previous document until
// updateCurrent has placed the new one.
void bufferActivated(std::uintptr_t bufferid);
// Asks the host where the last activated buffer is and, if it knows, sets `current` to it as a
// whole. An unknown buffer (-1) leaves `current` as it was and answers false; until a later
// call succeeds, currentIsActive is false and nothing may be collected from `current`.
bool updateCurrent();
bool currentIsActive();
// Whether the host shows the buffer in both views (a clone): asked with each view first.
bool openInBothViews(std::uintptr_t bufferid);

// The host's plug-in configuration directory, asked by its length first so that a path of any
// length fits; empty when the host does not say.
std::wstring getPluginsConfigDir();
// The full path of a buffer, of any length; empty if the host does not know the buffer.
std::wstring fullPathOfBuffer(std::uintptr_t bufferid);
// The file name and full path of the current document as the host reports them in a buffer of
// 260 units; empty if they do not fit.
std::wstring currentFileName();
std::wstring currentFullPath();

// Back to the state of a freshly loaded DLL (tests start every scene from it).
void resetHostState();
