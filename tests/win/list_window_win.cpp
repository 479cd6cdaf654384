// The list window of the painting tests.
#include "tests/win/list_window_win.h"

#include <algorithm>
#include <memory>

namespace {

// One top-level window holds every test's list, side by side when a test needs two.
HWND Host() {
  // A static local is initialised on the first call only, so the class is registered once and
  // later calls get the same window.
  static const HWND host = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZarnPaintTestHost";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr,
                           nullptr, wc.hInstance, nullptr);
  }();
  return host;
}

void Pump() {
  MSG msg;
  // PeekMessageW returns at once when the queue is empty, so this handles what is waiting and does
  // not block for more.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

TListPainter& InstallPainter(TListViewZarnWin& lv) {
  auto painter = std::make_unique<TListPainter>(lv);
  // The reference is taken before the move. Moving a unique_ptr hands over the same object, so it
  // stays valid for as long as lv keeps this painter.
  TListPainter& installed = *painter;
  lv.SetPainter(std::move(painter));
  return installed;
}

}  // namespace

// Member order matters: lv is declared before painter, so it is already built when InstallPainter
// uses it. Painter, width setting and palette are all in place before Loaded, and created() then
// fetches the handles.
ListWindow::ListWindow(const ListWindowOptions& options)
    : painter(InstallPainter(lv)), options_(options) {
  // The tests give the columns their widths.
  lv.SetAutoWidthColumns(false);
  painter.SetStylePalette(options_.palette);
  TListViewZarnWin::CreateArgs args;
  args.parent = Host();
  args.bounds = RECT{options_.left, 10, options_.left + options_.width, 10 + options_.height};
  lv.Loaded(args);
  created();
}

ListWindow::~ListWindow() {
  // The window goes while lv and its painter still exist, then Pump clears the messages left
  // behind.
  lv.DestroyHandle();
  Pump();
}

// Runs after every creation, because a re-created window has new handles and has lost its theme
// setting.
void ListWindow::created() {
  list = lv.Handle();
  header = lv.HeaderHandle();
  if (!options_.themed) {
    // Blank names match no theme class, so the control draws without visual styles. The drawing
    // data set up earlier is then built again for the plain look.
    SetWindowTheme(list, L" ", L" ");
    lv.window().initStyleData();
  }
  Pump();
}

void ListWindow::recreate() {
  lv.RecreateWnd();
  created();
  paint();
}

void ListWindow::columns(const std::vector<std::pair<std::wstring, int>>& captionsAndWidths) {
  lv.BeginColumnsUpdate(true);
  for (const auto& [caption, width] : captionsAndWidths) {
    TListColumnZarn* column = lv.Columns.Add();
    column->SetCaption(caption);
    column->SetWidth(width);
  }
  lv.EndColumnsUpdate(true, false);
  paint();
}

void ListWindow::rows(const std::vector<std::vector<std::wstring>>& texts) {
  lv.beginDataUpdate();
  for (const auto& r : texts)
    lv.add(std::vector<TValue>(r.begin(), r.end()));
  lv.endDataUpdate(-1, -1, false);
  paint();
}

void ListWindow::dataType(int column, tDataType type) {
  lv.Columns[column]->SetDataType(type);
  lv.column2default(lv.Columns[column])->dataType = type;
}

void ListWindow::paint() {
  // List and header are painted before this call returns; Pump then handles anything posted
  // meanwhile.
  RedrawWindow(list, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
}

e2e::Capture ListWindow::capture() {
  paint();
  return e2e::CaptureClient(list);
}

RECT ListWindow::rowRect(int row) const {
  RECT r{};
  ListView_GetItemRect(list, row, &r, LVIR_BOUNDS);
  return r;
}

RECT ListWindow::cellRect(int row, int column) const {
  const TRect r = lv.cellRect(row, column);
  return RECT{r.left, r.top, r.right, r.bottom};
}

RECT ListWindow::headerItemRect(int column) const {
  RECT r{};
  Header_GetItemRect(header, column, &r);
  return r;
}

e2e::Capture ListWindow::headerCapture() {
  paint();
  return e2e::CaptureClient(header);
}

// The area is clipped to the picture first. From a 100 by 50 picture, the area 90, -5, 120, 10
// becomes 90, 0, 100, 10 and gives 10 by 10 pixels, row by row. An area wholly outside gives an
// empty capture.
e2e::Capture Crop(const e2e::Capture& from, const RECT& area) {
  e2e::Capture out;
  const int left = std::max(0, static_cast<int>(area.left));
  const int top = std::max(0, static_cast<int>(area.top));
  const int right = std::min(from.width, static_cast<int>(area.right));
  const int bottom = std::min(from.height, static_cast<int>(area.bottom));
  if (right <= left || bottom <= top) return out;
  out.width = right - left;
  out.height = bottom - top;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x)
      out.pixels.push_back(from.pixels[static_cast<std::size_t>(y) * from.width + x]);
  }
  return out;
}

double Share(const e2e::Capture& picture, COLORREF colour, const RECT& area) {
  // The whole area is the divisor, even where it reaches beyond the picture: 50 matching pixels in
  // a 20 by 10 area give 0.25. An area without width or height gives 0 instead of a division by
  // zero.
  const long total = (area.right - area.left) * (area.bottom - area.top);
  return total > 0 ? static_cast<double>(picture.count(colour, area)) / total : 0.0;
}
