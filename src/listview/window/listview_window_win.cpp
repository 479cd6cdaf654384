// The list view's window: creation and destruction, and the requests of the list control seam
// as list-view and header messages.
#include "listview/window/listview_window_win.h"

#include <algorithm>
#include <cstddef>

#include "listview/data/listview.h"
#include "ui/bound_window_win.h"
#include "ui/dpi_win.h"

namespace {

// The seam's hit-test record is the control's, so the control fills it in place.
static_assert(sizeof(TLVHitTestInfo) == sizeof(LVHITTESTINFO));
static_assert(offsetof(TLVHitTestInfo, pt) == offsetof(LVHITTESTINFO, pt));
static_assert(offsetof(TLVHitTestInfo, flags) == offsetof(LVHITTESTINFO, flags));
static_assert(offsetof(TLVHitTestInfo, item) == offsetof(LVHITTESTINFO, iItem));
static_assert(offsetof(TLVHitTestInfo, subItem) == offsetof(LVHITTESTINFO, iSubItem));
static_assert(offsetof(TLVHitTestInfo, group) == offsetof(LVHITTESTINFO, iGroup));
static_assert(kItemCountNoInvalidateAll == LVSICF_NOINVALIDATEALL);
static_assert(kItemCountNoScroll == LVSICF_NOSCROLL);
static_assert(kExGridLines == LVS_EX_GRIDLINES);
static_assert(lvis::kSelected == LVIS_SELECTED && lvis::kFocused == LVIS_FOCUSED);
static_assert(irBounds == LVIR_BOUNDS && irIcon == LVIR_ICON && irLabel == LVIR_LABEL &&
              irSelectBounds == LVIR_SELECTBOUNDS);

// The width a column gets in the control while it has none of its own, as a platform column
// starts with (at 96 DPI).
constexpr int kDefaultColumnWidth = 50;

TRect FromRect(const RECT& r) {
  return TRect{r.left, r.top, r.right, r.bottom};
}

void AddClipChildren(HWND window) {
  if (window == nullptr) return;
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  if (!(style & WS_CLIPCHILDREN)) SetWindowLongPtrW(window, GWL_STYLE, style | WS_CLIPCHILDREN);
}

int ColumnFormat(int alignment, bool image) {
  int format = alignment == taRightJustify ? LVCFMT_RIGHT
               : alignment == taCenter     ? LVCFMT_CENTER
                                           : LVCFMT_LEFT;
  if (image) format |= LVCFMT_IMAGE;
  return format;
}

TImageListInfo ImageListInfo(HIMAGELIST list) {
  TImageListInfo info;
  if (list == nullptr) return info;
  info.present = true;
  ImageList_GetIconSize(list, &info.width, &info.height);
  info.count = ImageList_GetImageCount(list);
  return info;
}

}  // namespace

bool TListViewWindow::create(const CreateArgs& args) {
  destroy();
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  // The list owns the image lists it gives the control.
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS;
  if (!lv_.MultiSelect) style |= LVS_SINGLESEL;
  if (!lv_.ShowColumnHeaders()) style |= LVS_NOCOLUMNHEADER;
  if (args.visible) style |= WS_VISIBLE;
  const RECT& b = args.bounds;
  HWND window = CreateWindowExW(
      0, WC_LISTVIEWW, L"", style, b.left, b.top, b.right - b.left, b.bottom - b.top, args.parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)), ui::ModuleInstance(), nullptr);
  if (window == nullptr) return false;
  window_.reset(window);
  going_ = false;
  listSubclass_.attach(window, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
    return listMessage(msg, wParam, lParam);
  });
  listSubclass_.onDetached = [this] {
    // Destroyed with its parent: the control and its header are gone.
    windowGoing();
    window_.release();
    header_ = nullptr;
    checkboxImages_.reset();
    cellEditor_.reset();
  };
  reflection_.attach(window);
  // The control asked its parent for the notification format while it was created, before the
  // reflection was in place: it asks again now and gets the wide notifications.
  SendMessageW(window, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(args.parent), NF_REQUERY);

  unsigned extended = LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT;
  if (lv_.DragColumns()) extended |= LVS_EX_HEADERDRAGDROP;
  if (lv_.GridLines()) extended |= LVS_EX_GRIDLINES;
  SetExtendedStyle(extended | LVS_EX_GRIDLINES, extended);
  AddClipChildren(args.parent);
  AddClipChildren(args.owner);

  dpi_ = ui::WindowDpi(window);
  readMetrics();
  header_ = ListView_GetHeader(window);
  headerSubclass_.attach(header_, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
    return headerMessage(msg, wParam, lParam);
  });
  RECT client{};
  GetClientRect(window, &client);
  lv_.ClientWidth = client.right;
  lv_.ClientHeight = client.bottom;
  lv_.SetControl(this);
  cellEditor_ = std::make_unique<TCellEditorWin>(lv_, window);
  cellEditor_->OnShow = [this] { hideCellHint(); };
  lv_.Editor.SetView(cellEditor_.get());
  popupTimer.OnTimer = [this] { popupTimerFired(); };
  lv_.showHintInCenter = [this](const std::wstring& text, int hidetime) {
    if (window_) HintWindow().ShowInCenter(text, hidetime, 255);
  };
  return true;
}

void TListViewWindow::initStyleData() {
  if (!window_) return;
  if (paint_ != nullptr) paint_->initStyleData(window_.get(), header_, dpi_);
  applyFonts();
  if (lv_.Checkboxes()) UseCheckboxImages(true);
}

void TListViewWindow::windowGoing() {
  if (going_) return;
  going_ = true;
  popupTimer.stop();
  hideCellHint();
  lv_.Editor.SetView(nullptr);
  if (paint_ != nullptr) paint_->releaseStyleData();
  if (lv_.control() == this) lv_.SetControl(nullptr);
  abandonDrag();
  // No divider track outlives its header: the column keeps the width it has.
  if (lv_.columnTracking()) lv_.endColumnTrack(-1, 0);
  // From here the control's delete notifications reach the parent only: the rows stay.
  reflection_.detach();
}

void TListViewWindow::destroy() {
  if (!window_) return;
  windowGoing();
  headerSubclass_.detach();
  listSubclass_.detach();
  window_.reset();
  header_ = nullptr;
  checkboxImages_.reset();
  hint_.reset();
  cellHint_.reset();
  cellEditor_.reset();
}

void TListViewWindow::SetPaintHooks(TListPaintHooks* hooks) {
  if (hooks == paint_) return;
  if (window_ && paint_ != nullptr) paint_->releaseStyleData();
  paint_ = hooks;
  if (!window_) return;
  initStyleData();
  InvalidateAndUpdate();
}

void TListViewWindow::readMetrics() {
  lv_.Dpi = dpi_;
  lv_.cxVSCROLL = ui::MetricForDpi(SM_CXVSCROLL, dpi_);
  lv_.cxHSCROLL = ui::MetricForDpi(SM_CXHSCROLL, dpi_);
  lv_.CXBORDER = ui::MetricForDpi(SM_CXBORDER, dpi_);
  lv_.CYBORDER = ui::MetricForDpi(SM_CYBORDER, dpi_);
}

void TListViewWindow::applyFonts() {
  HFONT font = paint_ != nullptr ? paint_->listFont() : nullptr;
  if (font == nullptr) {
    if (!defaultFont_) {
      const LOGFONTW message = ui::MessageFontForDpi(dpi_);
      defaultFont_.reset(CreateFontIndirectW(&message));
    }
    font = defaultFont_.get();
  }
  // The control passes its font on to its header; a header font of its own comes after.
  SendMessageW(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  HFONT header = paint_ != nullptr ? paint_->headerFont() : nullptr;
  if (header != nullptr && header_ != nullptr)
    SendMessageW(header_, WM_SETFONT, reinterpret_cast<WPARAM>(header), FALSE);
}

HFONT TListViewWindow::listFont() const {
  return reinterpret_cast<HFONT>(SendMessageW(window_.get(), WM_GETFONT, 0, 0));
}

HFONT TListViewWindow::headerFont() const {
  HFONT font = paint_ != nullptr ? paint_->headerFont() : nullptr;
  if (font == nullptr && header_ != nullptr)
    font = reinterpret_cast<HFONT>(SendMessageW(header_, WM_GETFONT, 0, 0));
  return font != nullptr ? font : listFont();
}

void TListViewWindow::makeCheckboxImages() {
  const int cx = lv_.checkboxSize.cx;
  const int cy = lv_.checkboxSize.cy;
  checkboxImages_.reset(ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 2, 0));
  if (!checkboxImages_) return;
  // The classic glyphs, unchecked and checked; a painter draws its own over them.
  ui::WindowDc screen(nullptr);
  ui::MemoryDc dc(screen.dc());
  for (UINT checked : {0u, static_cast<UINT>(DFCS_CHECKED)}) {
    ui::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.dc(), cx, cy));
    {
      ui::SelectScope select(dc.dc(), bitmap.get());
      RECT all{0, 0, cx, cy};
      ui::FillSolid(dc.dc(), all, GetSysColor(COLOR_WINDOW));
      RECT box{1, 1, cx - 1, cy - 1};
      DrawFrameControl(dc.dc(), &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | checked);
    }
    ImageList_AddMasked(checkboxImages_.get(), bitmap.get(), CLR_NONE);
  }
}

// ---- the window

bool TListViewWindow::Visible() const {
  return window_ && IsWindowVisible(window_.get());
}

void TListViewWindow::SetRedraw(bool on) {
  SendMessageW(window_.get(), WM_SETREDRAW, on ? TRUE : FALSE, 0);
}

void TListViewWindow::InvalidateAndUpdate() {
  RedrawWindow(window_.get(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TListViewWindow::Repaint() {
  InvalidateRect(window_.get(), nullptr, TRUE);
  UpdateWindow(window_.get());
}

void TListViewWindow::RedrawHeader() {
  if (header_ != nullptr) RedrawWindow(header_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TListViewWindow::SetExtendedStyle(unsigned mask, unsigned style) {
  SendMessageW(window_.get(), LVM_SETEXTENDEDLISTVIEWSTYLE, mask, style);
}

void TListViewWindow::ShowHeader(bool visible) {
  const LONG_PTR style = GetWindowLongPtrW(window_.get(), GWL_STYLE);
  const LONG_PTR wanted = visible ? style & ~LVS_NOCOLUMNHEADER : style | LVS_NOCOLUMNHEADER;
  if (wanted == style) return;
  SetWindowLongPtrW(window_.get(), GWL_STYLE, wanted);
  // The control shows or hides its header on the style change; the frame is drawn anew.
  SetWindowPos(window_.get(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateAndUpdate();
}

void TListViewWindow::UseCheckboxImages(bool on) {
  if (!window_) return;
  if (on) {
    if (!checkboxImages_) makeCheckboxImages();
    ListView_SetImageList(window_.get(), checkboxImages_.get(), LVSIL_STATE);
  } else if (ListView_GetImageList(window_.get(), LVSIL_STATE) == checkboxImages_.get()) {
    ListView_SetImageList(window_.get(), nullptr, LVSIL_STATE);
  }
}

TPoint TListViewWindow::ScrollPosition() const {
  TPoint p;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS;
  if (GetScrollInfo(window_.get(), SB_HORZ, &info)) p.x = info.nPos;
  info.nPos = 0;
  if (GetScrollInfo(window_.get(), SB_VERT, &info)) p.y = info.nPos;
  return p;
}

// ---- items

void TListViewWindow::SetItemCount(int count, unsigned flags) {
  // The rows the hint was about may be gone.
  hideCellHint();
  SendMessageW(window_.get(), LVM_SETITEMCOUNT, static_cast<WPARAM>(count), flags);
}

void TListViewWindow::RedrawItems(int first, int last) {
  // Only the items in view need painting again: the control asks for the others' data when it
  // shows them. (Asked for every item, Wine's control invalidates them one by one, which costs
  // seconds for a hundred thousand rows.)
  const int top = TopIndex();
  first = std::max(first, top);
  last = std::min(last, top + CountPerPage());
  if (last < first) return;
  SendMessageW(window_.get(), LVM_REDRAWITEMS, static_cast<WPARAM>(first), last);
}

bool TListViewWindow::SetItemState(int index, unsigned state, unsigned mask) {
  LVITEMW item{};
  item.stateMask = mask;
  item.state = state;
  return SendMessageW(window_.get(), LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&item)) != 0;
}

bool TListViewWindow::SetItemGroup(int index, int group) {
  LVITEMW item{};
  item.mask = LVIF_GROUPID;
  item.iItem = index;
  item.iGroupId = group;
  return SendMessageW(window_.get(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0;
}

bool TListViewWindow::ItemRect(int index, int code, TRect& rect) const {
  RECT r{};
  r.left = code;
  const bool ok = SendMessageW(window_.get(), LVM_GETITEMRECT, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(&r)) != 0;
  rect = ok ? FromRect(r) : TRect{};
  return ok;
}

bool TListViewWindow::SubItemRect(int index, int subItem, int code, TRect& rect) const {
  RECT r{};
  r.top = subItem;
  r.left = code;
  const bool ok = SendMessageW(window_.get(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(&r)) != 0;
  rect = ok ? FromRect(r) : TRect{};
  return ok;
}

bool TListViewWindow::ItemPosition(int index, TPoint& p) const {
  POINT point{};
  const bool ok = SendMessageW(window_.get(), LVM_GETITEMPOSITION, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(&point)) != 0;
  p = TPoint{point.x, point.y};
  return ok;
}

bool TListViewWindow::SetItemPosition(int index, TPoint p) {
  POINT point{p.x, p.y};
  return SendMessageW(window_.get(), LVM_SETITEMPOSITION32, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&point)) != 0;
}

int TListViewWindow::SubItemHitTest(TLVHitTestInfo& info) const {
  return static_cast<int>(
      SendMessageW(window_.get(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info)));
}

int TListViewWindow::HitTest(TLVHitTestInfo& info) const {
  return static_cast<int>(
      SendMessageW(window_.get(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
}

int TListViewWindow::TopIndex() const {
  return static_cast<int>(SendMessageW(window_.get(), LVM_GETTOPINDEX, 0, 0));
}

int TListViewWindow::CountPerPage() const {
  return static_cast<int>(SendMessageW(window_.get(), LVM_GETCOUNTPERPAGE, 0, 0));
}

bool TListViewWindow::EnsureVisible(int index, bool partialOk) {
  return SendMessageW(window_.get(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(index),
                      partialOk ? TRUE : FALSE) != 0;
}

// ---- header and columns

int TListViewWindow::HeaderHitTest(TLVHitTestInfo& info) const {
  HDHITTESTINFO hit{};
  hit.pt = POINT{info.pt.x, info.pt.y};
  const int item =
      static_cast<int>(SendMessageW(header_, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  info.flags = hit.flags;
  info.item = hit.iItem;
  return item;
}

bool TListViewWindow::HeaderItemRect(int index, TRect& rect) const {
  RECT r{};
  const bool ok = SendMessageW(header_, HDM_GETITEMRECT, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(&r)) != 0;
  rect = ok ? FromRect(r) : TRect{};
  return ok;
}

void TListViewWindow::UpdateColumn(int index, const TColumnHeaderInfo& column) {
  LVCOLUMNW c{};
  c.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
  c.fmt = ColumnFormat(column.alignment, column.imageIndex >= 0);
  c.pszText = const_cast<wchar_t*>(column.caption.c_str());
  c.cx = column.width > 0 ? column.width : ui::ScaleForDpi(kDefaultColumnWidth, dpi_);
  if (column.imageIndex >= 0) {
    c.mask |= LVCF_IMAGE;
    c.iImage = column.imageIndex;
  }
  SendMessageW(window_.get(), LVM_SETCOLUMNW, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&c));
  if (column.autoSize)
    SendMessageW(window_.get(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), LVSCW_AUTOSIZE);
}

void TListViewWindow::RebuildColumns(const std::vector<TColumnHeaderInfo>& columns) {
  HWND window = window_.get();
  while (Header_GetItemCount(header_) > 0) {
    if (!SendMessageW(window, LVM_DELETECOLUMN,
                      static_cast<WPARAM>(Header_GetItemCount(header_) - 1), 0))
      break;
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TColumnHeaderInfo& column = columns[i];
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
    c.fmt = ColumnFormat(column.alignment, column.imageIndex >= 0);
    c.pszText = const_cast<wchar_t*>(column.caption.c_str());
    c.cx = column.width > 0 ? column.width : ui::ScaleForDpi(kDefaultColumnWidth, dpi_);
    c.iSubItem = static_cast<int>(i);
    if (column.imageIndex >= 0) {
      c.mask |= LVCF_IMAGE;
      c.iImage = column.imageIndex;
    }
    SendMessageW(window, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&c));
    if (column.autoSize) SendMessageW(window, LVM_SETCOLUMNWIDTH, i, LVSCW_AUTOSIZE);
  }
}

bool TListViewWindow::DeleteColumn(int index) {
  return SendMessageW(window_.get(), LVM_DELETECOLUMN, static_cast<WPARAM>(index), 0) != 0;
}

int TListViewWindow::ColumnWidth(int index) const {
  return static_cast<int>(
      SendMessageW(window_.get(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index), 0));
}

// ---- measuring and appearance

int TListViewWindow::TextWidth(const std::wstring& text, bool header) const {
  HDC dc = measureDc_.dc();
  if (dc == nullptr || text.empty()) return 0;
  HFONT font = header ? headerFont() : listFont();
  ui::SelectScope select(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return r.right - r.left;
}

TImageListInfo TListViewWindow::SmallImages() const {
  return ImageListInfo(ListView_GetImageList(window_.get(), LVSIL_SMALL));
}

TImageListInfo TListViewWindow::StateImages() const {
  return ImageListInfo(ListView_GetImageList(window_.get(), LVSIL_STATE));
}

void TListViewWindow::AppearanceChanged(TAppearanceChange change) {
  if (!window_) return;
  if (paint_ != nullptr) paint_->appearanceChanged(change);
  if (change == acFont || change == acHeaderFont) applyFonts();
  InvalidateAndUpdate();
}

LRESULT TListViewWindow::sendHDNTrack(int code, int column, int width) {
  if (!window_) return 0;
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  item.cxy = width;
  NMHEADERW notification{};
  notification.hdr.hwndFrom = header_;
  notification.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(header_));
  notification.hdr.code = static_cast<UINT>(code);
  notification.iItem = column;
  notification.pitem = &item;
  return SendMessageW(window_.get(), WM_NOTIFY, notification.hdr.idFrom,
                      reinterpret_cast<LPARAM>(&notification));
}
