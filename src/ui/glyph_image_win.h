// Small images drawn in code for buttons (a check mark for confirming, a cross for cancelling),
// made at the size the button's DPI needs, so no bitmap resource has to be scaled.
#pragma once

#include <windows.h>

#include "ui/user_handles_win.h"

namespace ui {

enum class Glyph { Check, Cross };

// An image list holding the one glyph, `size` pixels square, on a transparent background.
UniqueImageList GlyphImage(Glyph glyph, int size);

}  // namespace ui
