// The balloon hint: one tracking tool on a balloon tooltip, shown and hidden by hand.
#include "ui/balloon_hint_win.h"

// after windows.h
#include <commctrl.h>

namespace ui {

namespace {

// Shows one balloon beside a control and takes it down after a delay. show has make create the
// tooltip window on first use or for a new owner, then updates text and position, activates the
// tip and starts the timer, whose tick calls hide. Every message about the tool carries a
// structure from Tool, because the tooltip recognises it by the same hwnd and uId pair.
TTTOOLINFOW Tool(HWND tip, const std::wstring* text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = GetWindow(tip, GW_OWNER);
  tool.uId = 1;
  tool.lpszText = text != nullptr ? const_cast<wchar_t*>(text->c_str()) : nullptr;
  return tool;
}

}  // namespace

bool BalloonHint::make(HWND owner) {
  // The owner is fixed at creation, so an anchor under another top-level window needs a new tip.
  if (tip_ && GetWindow(tip_.get(), GW_OWNER) == owner) return true;
  tip_.reset();
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (tip == nullptr) return false;
  tip_.reset(tip);
  TTTOOLINFOW tool = Tool(tip, &text_);
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Setting a maximum width also lets long text wrap onto several lines.
  SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 400);
  hideTimer_.OnTimer = [this] { hide(); };
  return true;
}

void BalloonHint::show(const std::wstring& text, HWND anchor) {
  if (anchor == nullptr) return;
  HWND owner = GetAncestor(anchor, GA_ROOT);
  if (!make(owner != nullptr ? owner : anchor)) return;
  text_ = text;
  TTTOOLINFOW tool = Tool(tip_.get(), &text_);
  SendMessageW(tip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  RECT r{};
  GetWindowRect(anchor, &r);
  // Screen coordinates, as TTF_ABSOLUTE expects: an anchor from 100 to 300 puts the stem at x 200.
  SendMessageW(tip_.get(), TTM_TRACKPOSITION, 0, MAKELPARAM((r.left + r.right) / 2, r.bottom));
  SendMessageW(tip_.get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  hideTimer_.SetInterval(hideAfter_);
  // Showing again while a balloon is up begins a fresh wait, so the new text is not cut short by
  // the earlier countdown.
  hideTimer_.stop();
  hideTimer_.start();
}

void BalloonHint::hide() {
  hideTimer_.stop();
  if (!tip_) return;
  TTTOOLINFOW tool = Tool(tip_.get(), nullptr);
  SendMessageW(tip_.get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

bool BalloonHint::visible() const {
  return tip_ && IsWindowVisible(tip_.get());
}

}  // namespace ui
