// The list window of the painting tests.
#include "tests/win/list_window_win.h"

#include <algorithm>

namespace {

// The list control seam over the window, as far as painting and its tests reach.
class WindowListControl : public TListControl {
 public:
  WindowListControl(HWND list, TListViewZarn& lv, TListPainter& painter)
      : list_(list), lv_(lv), painter_(painter) {}

  bool HandleAllocated() const override { return IsWindow(list_) != FALSE; }
  bool Visible() const override { return IsWindowVisible(list_) != FALSE; }
  void SetRedraw(bool on) override { SendMessageW(list_, WM_SETREDRAW, on, 0); }
  void InvalidateAndUpdate() override {
    RedrawWindow(list_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  void Repaint() override { InvalidateAndUpdate(); }
  void RedrawHeader() override {
    RedrawWindow(header(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  void SetExtendedStyle(unsigned mask, unsigned style) override {
    ListView_SetExtendedListViewStyleEx(list_, mask, style);
  }
  void UseCheckboxImages(bool on) override {
    HIMAGELIST old = ListView_SetImageList(
        list_,
        on ? ImageList_Create(lv_.checkboxSize.cx, lv_.checkboxSize.cy, ILC_COLOR32, 0, 1)
           : nullptr,
        LVSIL_STATE);
    if (old) ImageList_Destroy(old);
  }
  void* HeaderWindow() const override { return header(); }
  TPoint ScrollPosition() const override {
    POINT p{};
    ListView_GetOrigin(list_, &p);
    return TPoint{p.x, p.y};
  }
  void SetItemCount(int count, unsigned flags) override {
    ListView_SetItemCountEx(list_, count, flags);
  }
  // Only the items on the page need painting; the control invalidates item by item.
  void RedrawItems(int first, int last) override {
    const int top = ListView_GetTopIndex(list_);
    first = std::max(first, top);
    last = std::min(last, top + ListView_GetCountPerPage(list_));
    if (first <= last) ListView_RedrawItems(list_, first, last);
  }
  bool SetItemState(int index, unsigned state, unsigned mask) override {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&item)) != 0;
  }
  bool SetItemGroup(int, int) override { return false; }
  bool ItemRect(int index, int code, TRect& rect) const override {
    RECT r{};
    r.left = code;
    if (!SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&r)))
      return false;
    rect = TRect{r.left, r.top, r.right, r.bottom};
    return true;
  }
  bool SubItemRect(int index, int subItem, int code, TRect& rect) const override {
    RECT r{};
    r.top = subItem;
    r.left = code;
    if (!SendMessageW(list_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&r)))
      return false;
    rect = TRect{r.left, r.top, r.right, r.bottom};
    return true;
  }
  bool ItemPosition(int, TPoint&) const override { return false; }
  bool SetItemPosition(int, TPoint) override { return false; }
  int SubItemHitTest(TLVHitTestInfo& info) const override {
    LVHITTESTINFO hit{};
    hit.pt = POINT{info.pt.x, info.pt.y};
    const int item = ListView_SubItemHitTest(list_, &hit);
    info.flags = hit.flags, info.item = hit.iItem, info.subItem = hit.iSubItem;
    return item;
  }
  int HitTest(TLVHitTestInfo& info) const override { return SubItemHitTest(info); }
  int TopIndex() const override { return ListView_GetTopIndex(list_); }
  int CountPerPage() const override { return ListView_GetCountPerPage(list_); }
  bool EnsureVisible(int index, bool partialOk) override {
    return ListView_EnsureVisible(list_, index, partialOk) != FALSE;
  }
  int HeaderHitTest(TLVHitTestInfo& info) const override {
    HDHITTESTINFO hit{};
    hit.pt = POINT{info.pt.x, info.pt.y};
    info.item =
        static_cast<int>(SendMessageW(header(), HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    info.flags = hit.flags;
    return info.item;
  }
  bool HeaderItemRect(int index, TRect& rect) const override {
    RECT r{};
    if (!Header_GetItemRect(header(), index, &r)) return false;
    rect = TRect{r.left, r.top, r.right, r.bottom};
    return true;
  }
  void UpdateColumn(int index, const TColumnHeaderInfo& column) override {
    LVCOLUMNW c = describe(column);
    ListView_SetColumn(list_, index, &c);
  }
  void RebuildColumns(const std::vector<TColumnHeaderInfo>& columns) override {
    while (ListView_DeleteColumn(list_, 0)) {
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
      LVCOLUMNW c = describe(columns[i]);
      ListView_InsertColumn(list_, static_cast<int>(i), &c);
    }
  }
  bool DeleteColumn(int index) override { return ListView_DeleteColumn(list_, index) != FALSE; }
  int ColumnWidth(int index) const override { return ListView_GetColumnWidth(list_, index); }
  void AppearanceChanged(TAppearanceChange change) override {
    painter_.appearanceChanged(change);
    if (change == acFont)
      SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(painter_.listFont()), TRUE);
    InvalidateAndUpdate();
  }

 private:
  HWND header() const { return ListView_GetHeader(list_); }
  static LVCOLUMNW describe(const TColumnHeaderInfo& column) {
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    c.pszText = const_cast<wchar_t*>(column.caption.c_str());
    c.cx = column.width > 0 ? column.width : 80;
    c.fmt = column.alignment;
    return c;
  }

  HWND list_;  // not owned
  TListViewZarn& lv_;
  TListPainter& painter_;
};

LRESULT CALLBACK HostProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    auto* owner = reinterpret_cast<ListWindow*>(GetWindowLongPtrW(hdr->hwndFrom, GWLP_USERDATA));
    if (owner != nullptr) return owner->notify(*hdr);
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

// One top-level window for every test: destroying top-level windows costs seconds under Wine
// without a window manager, child windows cost nothing.
HWND Host() {
  static const HWND host = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZarnPaintTestHost";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassW(&wc);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    HWND h = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700,
                             nullptr, nullptr, wc.hInstance, nullptr);
    return h;
  }();
  return host;
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

ListWindow::ListWindow(const ListWindowOptions& options) : options_(options) {
  host_ = Host();
  create();
}

ListWindow::~ListWindow() {
  destroy();
}

void ListWindow::create() {
  list = CreateWindowExW(
      0, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
      options_.left, 10, options_.width, options_.height, host_, nullptr, GetModuleHandleW(nullptr),
      nullptr);
  SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ListView_SetExtendedListViewStyleEx(list, LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT,
                                      LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT);
  if (!options_.themed) SetWindowTheme(list, L" ", L" ");
  header = ListView_GetHeader(list);
  SetWindowSubclass(header, HeaderProc, 1, reinterpret_cast<DWORD_PTR>(this));
  control_ = std::make_unique<WindowListControl>(list, lv, painter);
  lv.SetControl(control_.get());
  painter.SetStylePalette(options_.palette);
  painter.initStyleData(list, header, options_.dpi);
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(painter.listFont()), TRUE);
  Pump();
}

void ListWindow::destroy() {
  painter.releaseStyleData();
  lv.SetControl(nullptr);
  DestroyWindow(list);
  control_.reset();
  list = header = nullptr;
  Pump();
}

void ListWindow::recreate() {
  destroy();
  create();
  lv.Columns.UpdateColsCall();
  lv.SetItemsCount(lv.count());
  paint();
}

LRESULT ListWindow::notify(const NMHDR& hdr) {
  switch (hdr.code) {
    case LVN_GETDISPINFOW: {
      LVITEMW& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(hdr)).item;
      TItemDataRequest request;
      request.mask = item.mask;
      request.item = item.iItem;
      request.subItem = item.iSubItem;
      request.text = item.pszText;
      request.textMax = item.cchTextMax;
      request.state = item.state;
      request.stateMask = item.stateMask;
      lv.ItemData(request);
      item.mask = request.mask;
      item.iImage = request.image;
      item.state = request.state;
      item.stateMask = request.stateMask;
      return 0;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(hdr);
      lv.ItemChanged(change.iItem, change.uOldState, change.uNewState, change.uChanged);
      return 0;
    }
    case LVN_ODSTATECHANGED: {
      const auto& change = reinterpret_cast<const NMLVODSTATECHANGE&>(hdr);
      lv.RangeStateChanged(change.iFrom, change.iTo, change.uOldState, change.uNewState);
      return 0;
    }
    case NM_CUSTOMDRAW:
      return painter.customDraw(
          const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(hdr)),
          CDRF_DODEFAULT);
    default:
      return 0;
  }
}

LRESULT CALLBACK ListWindow::HeaderProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR data) noexcept {
  auto* self = reinterpret_cast<ListWindow*>(data);
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(window, HeaderProc, id);
  LRESULT result = 0;
  if (self->painter.headerMessage(window, msg, wParam, lParam, result)) return result;
  return DefSubclassProc(window, msg, wParam, lParam);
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
  r.left = LVIR_BOUNDS;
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

int ListWindow::headerHeight() const {
  RECT r{};
  GetWindowRect(header, &r);
  return r.bottom - r.top;
}

e2e::Capture ListWindow::headerCapture() {
  paint();
  return e2e::CaptureClient(header);
}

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
  const long total = (area.right - area.left) * (area.bottom - area.top);
  return total > 0 ? static_cast<double>(picture.count(colour, area)) / total : 0.0;
}
