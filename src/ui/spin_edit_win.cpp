// The spin edit: an edit and an up-down control that steps its number.
#include "ui/spin_edit_win.h"

// after windows.h
#include <commctrl.h>

#include <cerrno>
#include <cwchar>
#include <limits>

namespace ui {

namespace {

// Combines an edit and an up-down control in one child window, with the edit's text as the only
// place the number is kept. Arrow clicks reach handleMessage() as UDN_DELTAPOS, and the Up and
// Down keys are caught by the subclass on the edit; both end in step(), which reads the text, adds
// to it and writes it back. The edit's EN_CHANGE then leads to OnChange. create() must succeed
// before the other methods have an effect.
constexpr wchar_t kClass[] = L"ZarnSpinEdit";

// The whole text as a decimal number (blanks around it allowed), else 0.
long long NumberOf(const std::wstring& text) {
  const wchar_t* begin = text.c_str();
  wchar_t* end = nullptr;
  // wcstoll sets errno only on failure, so an old ERANGE has to be cleared first. It skips leading
  // blanks itself, which leaves the trailing ones to the loop below: "12 " gives 12, while "12a"
  // and an empty text give 0.
  errno = 0;
  const long long v = std::wcstoll(begin, &end, 10);
  if (end == begin || errno == ERANGE) return 0;
  while (*end == L' ' || *end == L'\t')
    ++end;
  return *end == L'\0' ? v : 0;
}

}  // namespace

SpinEdit::~SpinEdit() {
  destroy();
}

bool SpinEdit::create(HWND parent) {
  if (hwnd() != nullptr) return true;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  WindowCreateArgs args;
  args.className = kClass;
  args.parent = parent;
  args.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  args.background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  if (!createWindow(args)) return false;
  // Both children start with no size; layout() places them at WM_SIZE.
  edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0,
                          0, 0, hwnd(), nullptr, ModuleInstance(), nullptr);
  updown_ = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd(),
                            nullptr, ModuleInstance(), nullptr);
  if (edit_ == nullptr || updown_ == nullptr) {
    destroy();
    return false;
  }
  // The up-down never moves a position of its own: each click is a step of the text's number,
  // so it can always step both ways.
  SendMessageW(updown_, UDM_SETRANGE32, 0, 100);
  SendMessageW(updown_, UDM_SETPOS32, 0, 50);
  editKeys_.attach(edit_, [this](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (msg == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
      step(wParam == VK_UP ? 1 : -1);
      // Not passed on, so the edit does not move its caret as well.
      return 0;
    }
    return editKeys_.next(msg, wParam, lParam);
  });
  return true;
}

void SpinEdit::destroy() {
  // The key handler goes first, so it sees none of the messages of the edit's destruction.
  editKeys_.detach();
  if (hwnd() != nullptr) DestroyWindow(hwnd());
  edit_ = nullptr;
  updown_ = nullptr;
}

void SpinEdit::onDetached() {
  edit_ = nullptr;
  updown_ = nullptr;
}

std::wstring SpinEdit::text() const {
  if (edit_ == nullptr) return {};
  std::wstring t(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
  t.resize(static_cast<std::size_t>(GetWindowTextW(edit_, t.data(), static_cast<int>(t.size()))));
  return t;
}

void SpinEdit::setText(const std::wstring& text) {
  if (edit_ != nullptr) SetWindowTextW(edit_, text.c_str());
}

void SpinEdit::step(int delta) {
  long long v = NumberOf(text());
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  // Compared before adding, so the sum cannot overflow: at kMax a step of 1 finds v > kMax - 1 and
  // stays at kMax.
  if (delta > 0) v = v > kMax - delta ? kMax : v + delta;
  if (delta < 0) v = v < kMin - delta ? kMin : v + delta;
  setText(std::to_wstring(v));
  SendMessageW(edit_, EM_SETSEL, 0, -1);
}

void SpinEdit::setFont(HFONT font) {
  if (edit_ != nullptr) SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void SpinEdit::layout() {
  RECT r{};
  GetClientRect(hwnd(), &r);
  const int arrows = GetSystemMetrics(SM_CXVSCROLL);
  // With 100 pixels and 17 for the arrows, the edit gets 83. A window no wider than the arrows
  // leaves the edit nothing.
  const int split = r.right > arrows ? r.right - arrows : 0;
  MoveWindow(edit_, 0, 0, split, r.bottom, TRUE);
  MoveWindow(updown_, split, 0, r.right - split, r.bottom, TRUE);
}

LRESULT SpinEdit::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      layout();
      return 0;
    case WM_SETFOCUS:
      if (edit_ != nullptr) SetFocus(edit_);
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header != nullptr && header->hwndFrom == updown_ && header->code == UDN_DELTAPOS) {
        // Only the sign counts: a larger iDelta from a held arrow still steps by one.
        step(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta > 0 ? 1 : -1);
        return 1;  // the up-down keeps its position
      }
      break;
    }
    case WM_VSCROLL:
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == edit_ && HIWORD(wParam) == EN_CHANGE && OnChange)
        OnChange();
      return 0;
    default:
      break;
  }
  return defaultProc(msg, wParam, lParam);
}

}  // namespace ui
