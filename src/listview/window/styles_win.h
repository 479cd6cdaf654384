// The style engine on Windows: what connects a list's window to its styles (the palette handed
// to its painter, CM_STYLECHANGED, the style clients among its parents, the error box), and a
// plain style client that any other window of the plug-in (the panel, a dialog) can hold to
// follow the application's style.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "listview/styles/styles.h"

class TListViewZarn;
class TListViewZarnWin;

// Sets the list's style hooks to its window. Called once by the list's constructor.
void ConnectListStyles(TListViewZarnWin& lv);
// The list's painter takes the palette of the style that applies now; a live window repaints.
void ShowListStyle(TListViewZarnWin& lv);

// Paints the list's border (when its window has one) in the border colour of the style that
// applies to it, with seBorder; after the control's own WM_NCPAINT.
void PaintStyleBorder(HWND window, const TListViewZarn& lv);

// A window of the plug-in that follows the style manager for as long as this object lives.
// `onStyle` runs whenever the style that applies to the window changes, with its palette (null:
// the system look); the window repaints itself from it.
class TWindowStyleClient final : public TStyleClient {
 public:
  TWindowStyleClient(HWND window, std::function<void(const TStylePalette*)> onStyle,
                     TStyleManager& manager = TStyleManager::Instance());
  ~TWindowStyleClient() override;
  TWindowStyleClient(const TWindowStyleClient&) = delete;
  TWindowStyleClient& operator=(const TWindowStyleClient&) = delete;

  // The palette of the style that applies to the window now.
  const TStylePalette* palette() const;

  std::wstring ClientStyleName() const override { return styleName_; }
  void SetClientStyleName(const std::wstring& name, bool direct) override;
  void ApplicationStyleChanged() override;
  const void* ClientWindow() const override { return window_; }

 private:
  HWND window_;  // not owned
  std::function<void(const TStylePalette*)> onStyle_;
  TStyleManager& manager_;
  std::wstring styleName_;
};
