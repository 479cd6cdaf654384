// The host's dark mode as the plug-in reads it: whether it is on, its twelve colours, and the
// list look made from them for the panel to apply while the host is dark.
#pragma once

#include <optional>

#include "listview/styles/appearance.h"
#include "plugin/host_api.h"

// NPPM_ISDARKMODEENABLED; false from a host that does not know the message.
bool hostDarkModeEnabled();

// NPPM_GETDARKMODECOLORS with the record's exact size. Nothing when the host refuses (an older
// host, or one that does not recognise the record): the caller keeps its light look.
std::optional<host::TDarkModeColors> readDarkModeColors();

// The list's colours in the host's dark look. `palette` is what the list's styled painting reads;
// the grid lines and the border are not part of a style palette yet and ride beside it.
struct tDarkListLook {
  TStylePalette palette;
  TColor gridLines = clDefault;
  TColor border = clDefault;
};

// Every part is coloured: rows and header from the background greys (the darkest for the list,
// raised greys for the header, hot and selected rows), text from the host's text colour, lines
// and border from its edges. Colours are taken as 0x00BBGGRR; any high byte is dropped.
tDarkListLook darkListLook(const host::TDarkModeColors& colors);

// The host's dark look when its dark mode is on and it hands out its colours; nothing otherwise.
std::optional<tDarkListLook> hostDarkListLook();

// Asks the host to theme a dialog's standard controls for its current mode
// (NPPM_DARKMODESUBCLASSANDTHEME): `first` once the dialog is made, and again, not first, after
// each NPPN_DARKMODECHANGED. False when the host did not take the request.
bool themeDialogByHost(host::Window dialog, bool first);
