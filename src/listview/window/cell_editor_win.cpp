// The cell editor's controls, their keys, the balloon beside them and the click-delay timer.
#include "listview/window/cell_editor_win.h"

// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "listview/data/listview.h"
#include "support/locale.h"
#include "support/value.h"
#include "ui/messages.h"

namespace {

constexpr int kDayMs = 86400000;
// The rows a dropped-down list shows before it scrolls.
constexpr int kDropDownRows = 8;

std::optional<SYSTEMTIME> ToSystemTime(TDateTime dt) {
  int year = 0;
  int month = 0;
  int day = 0;
  try {
    value::decodeDate(dt, year, month, day);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
  // The fraction counts forward from midnight, also before the epoch.
  long long ms = std::llround(std::fabs(dt.value - std::trunc(dt.value)) * kDayMs);
  ms = std::min<long long>(ms, kDayMs - 1);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(day);
  st.wHour = static_cast<WORD>(ms / 3600000);
  st.wMinute = static_cast<WORD>(ms / 60000 % 60);
  st.wSecond = static_cast<WORD>(ms / 1000 % 60);
  st.wMilliseconds = 0;
  return st;
}

std::optional<TDateTime> FromSystemTime(const SYSTEMTIME& st) {
  const std::optional<TDateTime> date = value::encodeDate(st.wYear, st.wMonth, st.wDay);
  if (!date) return std::nullopt;
  const double time = (st.wHour * 3600000.0 + st.wMinute * 60000.0 + st.wSecond * 1000.0) / kDayMs;
  return TDateTime{date->value < 0 ? date->value - time : date->value + time};
}

std::wstring WindowText(HWND window) {
  if (window == nullptr) return {};
  std::wstring t(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  t.resize(static_cast<std::size_t>(GetWindowTextW(window, t.data(), static_cast<int>(t.size()))));
  return t;
}

bool Within(HWND window, HWND control) {
  return window != nullptr && control != nullptr && (window == control || IsChild(control, window));
}

}  // namespace

TCellEditorWin::TCellEditorWin(TListViewZarn& lv, HWND list) : lv_(lv), list_(list) {
  listHook_.attach(list, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
    return listMessage(msg, wParam, lParam);
  });
  timer_.OnTimer = [this] { lv_.Editor.onTimer(); };
}

TCellEditorWin::~TCellEditorWin() {
  timer_.stop();
  balloon_.hide();
  destroyControls();
  listHook_.detach();
}

void TCellEditorWin::destroyControls() {
  for (ui::Subclass* s : {&editKeys_, &spinKeys_, &pickerKeys_, &comboKeys_})
    s->detach();
  for (HWND* w : {&edit_, &picker_, &combo_}) {
    if (*w != nullptr && IsWindow(*w)) DestroyWindow(*w);
    *w = nullptr;
  }
  spin_.destroy();
  ctrl_ = nullptr;
  focus_ = nullptr;
  kind_ = ekNone;
}

// ---- the list's messages that move the open control

LRESULT TCellEditorWin::listMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND: {
      const HWND from = reinterpret_cast<HWND>(lParam);
      if (from != nullptr && from == combo_) {
        // Chosen with a click in the dropped-down list or with Enter in it.
        if (HIWORD(wParam) == CBN_SELENDOK && lv_.Editor.visible() && kind_ == ekCombo)
          lv_.Editor.itemChosen(text());
        return 0;
      }
      if (from != nullptr && (from == edit_ || from == picker_ || from == spin_.hwnd())) return 0;
      break;
    }
    case WM_SIZE:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_KEYDOWN: {
      // The client area changed, or the rows may have scrolled.
      const LRESULT result = listHook_.next(msg, wParam, lParam);
      repositionIfOpen();
      return result;
    }
    case ui::CN_NOTIFY:
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      const UINT code = header != nullptr ? header->code : 0;
      const LRESULT result = listHook_.next(msg, wParam, lParam);
      if (code == static_cast<UINT>(LVN_ENDSCROLL) || code == static_cast<UINT>(HDN_ITEMCHANGEDW) ||
          code == static_cast<UINT>(HDN_ITEMCHANGEDA))
        repositionIfOpen();
      return result;
    }
    case WM_DESTROY:
      // The controls are the list's children and go with it.
      timer_.stop();
      balloon_.hide();
      destroyControls();
      break;
    default:
      break;
  }
  return listHook_.next(msg, wParam, lParam);
}

void TCellEditorWin::repositionIfOpen() {
  if (lv_.Editor.visible()) lv_.Editor.position();
}

// ---- keys

LRESULT TCellEditorWin::keys(ui::Subclass& subclass, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_GETDLGCODE:
      return subclass.next(msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        lv_.Editor.Enter();
        return 0;
      }
      if (wParam == VK_ESCAPE) {
        lv_.Editor.Escape();
        return 0;
      }
      break;
    case WM_CHAR:
      // Their characters would only beep.
      if (wParam == L'\r' || wParam == L'\n' || wParam == 0x1B) return 0;
      break;
    default:
      break;
  }
  return subclass.next(msg, wParam, lParam);
}

// ---- the controls

HFONT TCellEditorWin::listFont() const {
  return reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0));
}

bool TCellEditorWin::make(TEditorKind kind) {
  auto child = [this](const wchar_t* cls, DWORD style) {
    return CreateWindowExW(0, cls, L"", WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, list_,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
  };
  auto hook = [this](ui::Subclass& subclass, HWND window) {
    subclass.attach(window, [this, &subclass](UINT msg, WPARAM wParam, LPARAM lParam) {
      return keys(subclass, msg, wParam, lParam);
    });
  };
  switch (kind) {
    case ekText:
      if (edit_ == nullptr) {
        edit_ = child(L"EDIT", WS_BORDER | ES_AUTOHSCROLL);
        if (edit_ != nullptr) hook(editKeys_, edit_);
      }
      ctrl_ = focus_ = edit_;
      break;
    case ekSpin:
      if (spin_.hwnd() == nullptr) {
        if (!spin_.create(list_)) return false;
        hook(spinKeys_, spin_.edit());
        spin_.OnChange = [this] { spinTextChanged(); };
      }
      ctrl_ = spin_.hwnd();
      focus_ = spin_.edit();
      break;
    case ekDate:
      if (picker_ == nullptr) {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_DATE_CLASSES};
        InitCommonControlsEx(&controls);
        picker_ = child(DATETIMEPICK_CLASSW, WS_BORDER | DTS_SHORTDATEFORMAT);
        if (picker_ != nullptr) hook(pickerKeys_, picker_);
      }
      ctrl_ = focus_ = picker_;
      break;
    case ekCombo:
      if (combo_ == nullptr) {
        combo_ = child(L"COMBOBOX", WS_VSCROLL | CBS_DROPDOWNLIST);
        if (combo_ != nullptr) hook(comboKeys_, combo_);
      }
      ctrl_ = focus_ = combo_;
      break;
    case ekNone:
    default:
      ctrl_ = focus_ = nullptr;
      break;
  }
  return ctrl_ != nullptr;
}

int TCellEditorWin::textWidth(HWND window, const std::wstring& text) {
  HDC dc = GetDC(window);
  if (dc == nullptr) return 0;
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return r.right - r.left;
}

void TCellEditorWin::spinTextChanged() {
  lv_.Editor.contentWidth(textWidth(spin_.edit(), spin_.text()) + 30);
}

int TCellEditorWin::open(TEditorKind kind, const std::wstring& value,
                         const std::vector<std::wstring>& items) {
  HWND previous = ctrl_;
  if (!make(kind)) return 0;
  if (previous != nullptr && previous != ctrl_) ShowWindow(previous, SW_HIDE);
  kind_ = kind;
  ShowWindow(ctrl_, SW_HIDE);
  const WPARAM font = reinterpret_cast<WPARAM>(listFont());
  int widest = 0;
  switch (kind) {
    case ekText:
      SendMessageW(edit_, WM_SETFONT, font, FALSE);
      SetWindowTextW(edit_, value.c_str());
      break;
    case ekSpin:
      spin_.setFont(reinterpret_cast<HFONT>(font));
      spin_.setText(value);
      break;
    case ekDate: {
      SendMessageW(picker_, WM_SETFONT, font, FALSE);
      const TLocale& locale = lv_.locale();
      const std::wstring format = locale.ShortDateFormat() + L" " + locale.LongTimeFormat();
      SendMessageW(picker_, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format.c_str()));
      // A cell that holds no date-time starts from now.
      SYSTEMTIME st{};
      GetLocalTime(&st);
      st.wMilliseconds = 0;
      if (const auto dt = value::parseDateTime(value, locale)) {
        if (const auto read = ToSystemTime(*dt)) st = *read;
      }
      SendMessageW(picker_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
      // A date and a time rarely fit a column made for one of them: the picker is as wide as
      // its text and its button.
      widest = textWidth(picker_, text()) + GetSystemMetrics(SM_CXVSCROLL) + 12;
      break;
    }
    case ekCombo: {
      SendMessageW(combo_, WM_SETFONT, font, FALSE);
      SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
      int chosen = -1;
      for (std::size_t i = 0; i < items.size(); ++i) {
        SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i].c_str()));
        widest = std::max(widest, textWidth(combo_, items[i]));
        if (chosen < 0 && items[i] == value) chosen = static_cast<int>(i);
      }
      SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
      break;
    }
    case ekNone:
    default:
      break;
  }
  return widest;
}

void TCellEditorWin::place(const TRect& b) {
  if (ctrl_ == nullptr) return;
  int height = b.bottom - b.top;
  // A drop-down's window height includes its dropped-down list.
  if (kind_ == ekCombo) {
    const int count = static_cast<int>(SendMessageW(combo_, CB_GETCOUNT, 0, 0));
    const int item = static_cast<int>(SendMessageW(combo_, CB_GETITEMHEIGHT, 0, 0));
    height += std::min(std::max(count, 1), kDropDownRows) * std::max(item, 1) + 2;
  }
  // The picker draws its fields inside a frame: in a short row it reaches into the next one
  // rather than cut its text.
  if (kind_ == ekDate) {
    TEXTMETRICW metrics{};
    if (HDC dc = GetDC(picker_)) {
      HGDIOBJ old =
          SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(picker_, WM_GETFONT, 0, 0)));
      GetTextMetricsW(dc, &metrics);
      SelectObject(dc, old);
      ReleaseDC(picker_, dc);
    }
    height = std::max<int>(height, metrics.tmHeight + 6);
  }
  SetWindowPos(ctrl_, HWND_TOP, b.left, b.top, b.right - b.left, height, SWP_NOACTIVATE);
}

void TCellEditorWin::show() {
  if (ctrl_ == nullptr) return;
  if (OnShow) OnShow();
  ShowWindow(ctrl_, SW_SHOW);
  SetFocus(focus_);
  if (kind_ == ekText || kind_ == ekSpin) SendMessageW(focus_, EM_SETSEL, 0, -1);
  if (kind_ == ekCombo) SendMessageW(combo_, CB_SHOWDROPDOWN, TRUE, 0);
}

void TCellEditorWin::hide() {
  if (ctrl_ == nullptr) return;
  if (kind_ == ekCombo) SendMessageW(combo_, CB_SHOWDROPDOWN, FALSE, 0);
  const bool hadFocus = Within(GetFocus(), ctrl_);
  ShowWindow(ctrl_, SW_HIDE);
  // Keys typed next must not go to a hidden control.
  if (hadFocus && IsWindow(list_)) SetFocus(list_);
}

void TCellEditorWin::focus() {
  if (ctrl_ != nullptr && IsWindowVisible(ctrl_)) SetFocus(focus_);
}

std::wstring TCellEditorWin::text() const {
  switch (kind_) {
    case ekText:
      return WindowText(edit_);
    case ekSpin:
      return spin_.text();
    case ekDate: {
      SYSTEMTIME st{};
      if (SendMessageW(picker_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
        return {};
      const auto dt = FromSystemTime(st);
      if (!dt) return {};
      try {
        return value::formatDateTime(*dt, lv_.locale());
      } catch (const EConvertError&) {
        return {};
      }
    }
    case ekCombo: {
      const LRESULT index = SendMessageW(combo_, CB_GETCURSEL, 0, 0);
      if (index == CB_ERR) return {};
      const LRESULT length = SendMessageW(combo_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
      if (length == CB_ERR) return {};
      std::wstring t(static_cast<std::size_t>(length) + 1, L'\0');
      SendMessageW(combo_, CB_GETLBTEXT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(t.data()));
      t.resize(static_cast<std::size_t>(length));
      return t;
    }
    case ekNone:
    default:
      return {};
  }
}

void TCellEditorWin::showMessage(const std::wstring& message) {
  balloon_.show(message, ctrl_ != nullptr && IsWindowVisible(ctrl_) ? ctrl_ : list_);
}

void TCellEditorWin::hideMessage() {
  balloon_.hide();
}

void TCellEditorWin::startTimer(int ms) {
  timer_.stop();
  timer_.SetInterval(static_cast<UINT>(std::max(ms, 1)));
  timer_.start();
}

void TCellEditorWin::stopTimer() {
  timer_.stop();
}
