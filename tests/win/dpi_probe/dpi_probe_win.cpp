// A program that shows a list the way the host would, at whatever DPI the system has, and
// writes what it measured (one "name=value" line each) to the file named by its first argument;
// with a second argument it also saves a picture of the list there, and with a third, "plain",
// the list's theme is switched off. The DPI tests run it after changing the system DPI, which a
// process reads once when it starts.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "listview/painting/paint_win.h"
#include "listview/window/listview_component_win.h"
#include "plugin/platform_win.h"
#include "plugin/toolbar_glyph.h"
#include "tests/e2e/screen_capture_win.h"
#include "ui/dpi_win.h"

namespace {

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The dpiAware setting of the program's manifest, as the loader read it.
std::wstring ManifestDpiAware() {
  using Query = BOOL(WINAPI*)(DWORD, HANDLE, PCWSTR, PCWSTR, PWSTR, SIZE_T, SIZE_T*);
  auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryActCtxSettingsW")));
  wchar_t value[64] = {};
  SIZE_T written = 0;
  if (query == nullptr ||
      !query(0, nullptr, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware",
             value, 64, &written)) {
    return L"";
  }
  return value;
}

// The box around the pixels that differ between two pictures of the same size, within `area`,
// and whether what differs widens downwards (an arrow pointing up).
struct Change {
  RECT box{0, 0, 0, 0};
  bool widensDownwards = false;
};

Change Changed(const e2e::Capture& a, const e2e::Capture& b, const RECT& area) {
  Change c;
  c.box = RECT{area.right, area.bottom, area.left, area.top};
  int firstExtent = -1, lastExtent = -1;
  for (int y = area.top; y < std::min(static_cast<int>(area.bottom), a.height); ++y) {
    int first = -1, last = -1;
    for (int x = area.left; x < std::min(static_cast<int>(area.right), a.width); ++x) {
      if (a.at(x, y) == b.at(x, y)) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    c.box.left = std::min(c.box.left, static_cast<LONG>(first));
    c.box.right = std::max(c.box.right, static_cast<LONG>(last + 1));
    c.box.top = std::min(c.box.top, static_cast<LONG>(y));
    c.box.bottom = y + 1;
    if (firstExtent < 0) firstExtent = last - first + 1;
    lastExtent = last - first + 1;
  }
  c.widensDownwards = firstExtent < lastExtent;
  return c;
}

// The width of what is not the background colour in an area.
int DrawnWidth(const e2e::Capture& picture, const RECT& area, COLORREF background) {
  int left = area.right, right = area.left;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (picture.at(x, y) == background) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
    }
  }
  return right > left ? right - left : 0;
}

int TextHeight(HFONT font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const int dpi = ui::ScreenDpi();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"ZarnDpiProbe";
  RegisterClassExW(&wc);
  const int width = ui::ScaleForDpi(420, dpi);
  const int height = ui::ScaleForDpi(220, dpi);
  HWND parent = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                height, nullptr, nullptr, wc.hInstance, nullptr);

  TListViewZarnWin lv;
  lv.SetAutoWidthColumns(false);
  const wchar_t* captions[] = {L"Text", L"Note", L"Line", L"File"};
  const int widths[] = {150, 90, 50, 110};
  for (int c = 0; c < 4; ++c) {
    TListColumnZarn* column = lv.Columns.Add();
    column->SetCaption(captions[c]);
    column->SetWidth(ui::ScaleForDpi(widths[c], dpi));
  }
  lv.beginDataUpdate();
  for (int r = 0; r < 40; ++r) {
    lv.add({std::wstring(L"Bookmarked line ") + std::to_wstring(r + 1), r % 3 ? L"" : L"check",
            r * 7 + 1, L"notes.txt"});
  }
  lv.endDataUpdate(-1, -1, false);
  TListViewZarnWin::CreateArgs args;
  args.parent = parent;
  args.bounds = RECT{0, 0, width, height};
  if (!lv.Loaded(args)) return 3;
  if (argc > 3 && std::wcscmp(argv[3], L"plain") == 0) {
    SetWindowTheme(lv.Handle(), L" ", L" ");
    lv.window().initStyleData();
  }
  lv.Rows->getRow(2)->setSelected(true);
  Pump();
  UpdateWindow(parent);
  RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  HFONT font = reinterpret_cast<HFONT>(SendMessageW(lv.Handle(), WM_GETFONT, 0, 0));
  LOGFONTW logFont{};
  GetObjectW(font, sizeof(logFont), &logFont);
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageW(lv.Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  RECT header{};
  GetWindowRect(lv.HeaderHandle(), &header);

  FILE* out = _wfopen(argv[1], L"w");
  if (out == nullptr) return 4;
  std::fprintf(out, "dpi=%d\nscreenDpi=%d\ncxVSCROLL=%d\ncxHSCROLL=%d\n", lv.window().dpi(), dpi,
               lv.cxVSCROLL, lv.cxHSCROLL);
  std::fprintf(out, "fontHeight=%ld\ntextHeight=%d\nrowHeight=%ld\nheaderHeight=%ld\n",
               logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight, TextHeight(font),
               row.bottom - row.top, header.bottom - header.top);
  std::fprintf(out, "manifestDpiAware=%ls\n", ManifestDpiAware().c_str());

  // Check boxes and the sort arrow, as the painting sizes and draws them for this DPI.
  const auto* painter = dynamic_cast<const TListPainter*>(lv.painter());
  if (painter == nullptr) return 5;
  lv.SetColor(0xFFFFFF);
  lv.SetCheckboxes(true);
  lv.Rows->getRow(0)->setChecked(true);
  lv.Columns[0]->SetAlignHeader(taLeftJustify);  // the caption keeps clear of the arrow
  RedrawWindow(lv.Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  const e2e::Capture rows = e2e::CaptureClient(lv.Handle());
  const TRect cell = lv.cellRect(0, 0);
  const RECT stateArea{cell.left, cell.top, cell.left + 3 + lv.checkboxSize.cx, cell.bottom};
  const e2e::Capture unsorted = e2e::CaptureClient(lv.HeaderHandle());
  lv.Columns[0]->fsorted = sAsc;
  RedrawWindow(lv.HeaderHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump();
  RECT item{};
  Header_GetItemRect(lv.HeaderHandle(), 0, &item);
  const Change arrow = Changed(unsorted, e2e::CaptureClient(lv.HeaderHandle()), item);
  std::fprintf(out, "themed=%d\ncheckboxWidth=%d\ncheckboxHeight=%d\ndrawnCheckboxWidth=%d\n",
               painter->state().Themed ? 1 : 0, lv.checkboxSize.cx, lv.checkboxSize.cy,
               DrawnWidth(rows, stateArea, RGB(255, 255, 255)));
  std::fprintf(out, "sortArrowWidth=%d\nsortArrowHeight=%d\ndrawnArrowWidth=%ld\n",
               painter->state().sortArrowSize.cx, painter->state().sortArrowSize.cy,
               arrow.box.right - arrow.box.left);
  std::fprintf(out, "arrowPointsUp=%d\n", arrow.widensDownwards ? 1 : 0);

  // The toolbar icons the plug-in hands the host, as made at this DPI: their side, and whether
  // each is the glyph pixel for pixel (sharp: drawn at that size, not scaled).
  Win32PluginPlatform platform(GetModuleHandleW(nullptr));
  const tToolbarImages images = platform.toolbarImages();
  int sharp = 1;
  int iconSide = 0;
  for (auto [icon, look] : {std::pair{images.icon, tToolbarLook::light},
                            std::pair{images.darkIcon, tToolbarLook::dark}}) {
    int w = 0;
    int h = 0;
    const std::vector<std::uint32_t> pixels = e2e::IconPixels(static_cast<HICON>(icon), w, h);
    if (pixels.empty() || w != h || pixels != drawToolbarGlyph(w, look)) sharp = 0;
    iconSide = w;
  }
  std::fprintf(out, "toolbarIconSize=%d\ntoolbarIconSharp=%d\n", iconSide, sharp);
  std::fclose(out);
  if (argc > 2) e2e::SaveBmp(e2e::CaptureWindow(parent), argv[2]);
  lv.DestroyHandle();
  DestroyWindow(parent);
  return 0;
}
