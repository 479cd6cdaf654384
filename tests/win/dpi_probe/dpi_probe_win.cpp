// A program that shows a list the way the host would, at whatever DPI the system has, and
// writes what it measured (one "name=value" line each) to the file named by its first argument;
// with a second argument it also saves a picture of the list there. The DPI tests run it after
// changing the system DPI, which a process reads once when it starts.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "listview/listview_component_win.h"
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
  std::fclose(out);
  if (argc > 2) e2e::SaveBmp(e2e::CaptureWindow(parent), argv[2]);
  lv.DestroyHandle();
  DestroyWindow(parent);
  return 0;
}
