// Fonts and colours the demo host's windows share; one instance, owned by the host.
#pragma once

#include <windows.h>

#include "plugin/host_api.h"
#include "ui/gdi_win.h"

namespace zarnhost {

struct Theme {
  // Picks a monospaced face that exists (Wine has no Consolas) and the system's UI font.
  bool create();

  ui::UniqueFont text;
  ui::UniqueFont ui;
  ui::UniqueFont uiBold;
  int lineHeight = 16;  // of the text font, with a little leading
  int charWidth = 8;    // average width of a text character
  int uiHeight = 14;    // of the UI font

  // The colours of the host's own windows, light or dark.
  struct Colours {
    COLORREF window;
    COLORREF edge;
    COLORREF textBack;
    COLORREF textFore;
    COLORREF caretLine;
    COLORREF caret;
    COLORREF selection;
    COLORREF numbersBack;
    COLORREF numbersFore;
    COLORREF symbolsBack;
    COLORREF foldBack;
    COLORREF foldFore;
    COLORREF tabStrip;
    COLORREF tabInactive;
    COLORREF tabActive;
    COLORREF tabAccent;
    COLORREF tabText;
    COLORREF caption;
    COLORREF captionText;
    COLORREF buttonHot;
  };
  static Colours Light();
  // The dark look follows the host's dark-mode colours.
  static Colours Dark(const host::TDarkModeColors& dark);
  // Switches the colours; the windows repaint themselves after.
  void setDark(bool on, const host::TDarkModeColors& dark);

  bool dark = false;
  Colours colors = Light();
};

}  // namespace zarnhost
