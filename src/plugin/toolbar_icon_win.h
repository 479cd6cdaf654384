// The toolbar glyph as a Windows icon: 32-bit colour with its alpha, so that it sits on the
// host's toolbar, light or dark, without a frame.
#pragma once

#include <windows.h>

#include "plugin/toolbar_glyph.h"

// A size x size icon of the glyph for that toolbar, or null. The caller owns it (DestroyIcon).
HICON ToolbarIcon(int size, tToolbarLook look);
