// What the list's window asks of the painting of the list: the window owns the control and
// routes to these the moments and messages that drawing needs. The window works without them
// (the control then paints itself), so the two can be built and tested apart.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include "listview/control/list_control.h"

class TListPaintHooks {
 public:
  virtual ~TListPaintHooks() = default;

  // After every creation of the window (also a re-creation): reads the rendering mode, opens
  // the theme data and makes the fonts and brushes for this DPI. Called with the header
  // window already taken from the control.
  virtual void initStyleData(HWND list, HWND header, int dpi) = 0;
  // Before the window is destroyed or re-created: closes the theme data.
  virtual void releaseStyleData() = 0;

  // NM_CUSTOMDRAW sent by the list control itself; `result` is what the default handling
  // answered (CDRF_DODEFAULT when nothing ran). Returns the answer to give the control.
  virtual LRESULT customDraw(NMLVCUSTOMDRAW& draw, LRESULT result) = 0;
  // A message of the header window, before the header's own procedure sees it. True when
  // handled (painting and erasing); `result` is then the answer. Mouse moves, presses and
  // the mouse leaving are watched for the hot and pressed items and passed on.
  virtual bool headerMessage(HWND header, UINT msg, WPARAM wParam, LPARAM lParam,
                             LRESULT& result) = 0;

  // The list's appearance changed: recreate what depends on it. The window repaints after.
  virtual void appearanceChanged(TAppearanceChange change) = 0;
  // The fonts in use; null until initStyleData. Not owned by the caller.
  virtual HFONT listFont() const = 0;
  virtual HFONT headerFont() const = 0;
};
