// Fonts and colours the demo host's windows share; one instance, owned by the host.
#pragma once

#include <windows.h>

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

  static constexpr COLORREF kWindow = RGB(0xF0, 0xF0, 0xF0);
  static constexpr COLORREF kEdge = RGB(0xC8, 0xC8, 0xC8);
  static constexpr COLORREF kTextBack = RGB(0xFF, 0xFF, 0xFF);
  static constexpr COLORREF kTextFore = RGB(0x1E, 0x1E, 0x1E);
  static constexpr COLORREF kCaretLine = RGB(0xE8, 0xE8, 0xFF);
  static constexpr COLORREF kCaret = RGB(0x00, 0x00, 0x00);
  static constexpr COLORREF kSelection = RGB(0xC0, 0xD8, 0xF8);
  static constexpr COLORREF kNumbersBack = RGB(0xE4, 0xE4, 0xE4);
  static constexpr COLORREF kNumbersFore = RGB(0x80, 0x80, 0x80);
  static constexpr COLORREF kSymbolsBack = RGB(0xEE, 0xEE, 0xEE);
  static constexpr COLORREF kFoldBack = RGB(0xF6, 0xF6, 0xF6);
  static constexpr COLORREF kFoldFore = RGB(0x70, 0x70, 0x70);
  static constexpr COLORREF kTabStrip = RGB(0xE6, 0xE6, 0xE6);
  static constexpr COLORREF kTabInactive = RGB(0xD6, 0xD6, 0xD6);
  static constexpr COLORREF kTabActive = RGB(0xFF, 0xFF, 0xFF);
  static constexpr COLORREF kTabAccent = RGB(0xF5, 0x9E, 0x2E);
  static constexpr COLORREF kTabText = RGB(0x30, 0x30, 0x30);
  static constexpr COLORREF kCaption = RGB(0xDC, 0xE4, 0xF0);
  static constexpr COLORREF kCaptionText = RGB(0x20, 0x30, 0x48);
  static constexpr COLORREF kButtonHot = RGB(0xC4, 0xD4, 0xEC);
};

}  // namespace zarnhost
