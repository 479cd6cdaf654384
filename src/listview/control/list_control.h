// The list view's only way to its platform list control. The control runs in owner-data mode:
// it holds the item count, the item states (selection, focus, state image) and the column
// headers, and asks the list view for everything else. Its notifications arrive synchronously,
// inside the requests below, through the notification methods of TListViewZarn.
//
// Bit values are those of the platform so that the Win32 implementation passes them through.
#pragma once

#include <string>
#include <vector>

struct TPoint {
  int x = 0;
  int y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const TSize&) const = default;
};

struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const TRect&) const = default;
};

// The platform's hit-test record: the point in, the rest out.
struct TLVHitTestInfo {
  TPoint pt;
  unsigned flags = 0;
  int item = -1;
  int subItem = 0;
  int group = 0;
};

namespace lvis {
constexpr unsigned kFocused = 0x0001;
constexpr unsigned kSelected = 0x0002;
constexpr unsigned kStateImageMask = 0xF000;
}  // namespace lvis

// Parts of an item that a change notification or a data request concerns.
namespace lvif {
constexpr unsigned kText = 0x0001;
constexpr unsigned kImage = 0x0002;
constexpr unsigned kState = 0x0008;
constexpr unsigned kIndent = 0x0010;
constexpr unsigned kGroupId = 0x0100;
}  // namespace lvif

// Flags of the item-count request.
constexpr unsigned kItemCountNoInvalidateAll = 0x1;
constexpr unsigned kItemCountNoScroll = 0x2;

// The extended style that draws grid lines between the cells.
constexpr unsigned kExGridLines = 0x1;

// Portions of an item rectangle.
enum TItemRectCode { irBounds = 0, irIcon = 1, irLabel = 2, irSelectBounds = 3 };

// What the control shows of a column in its header.
struct TColumnHeaderInfo {
  std::wstring caption;
  int width = 0;
  int imageIndex = -1;
  int alignment = 0;
  bool autoSize = false;
  bool operator==(const TColumnHeaderInfo&) const = default;
};

// An item data request, answered in place: text into the caller's buffer, the image, the
// state bits, the indent.
struct TItemDataRequest {
  unsigned mask = 0;  // lvif bits asked for
  int item = 0;
  int subItem = 0;
  wchar_t* text = nullptr;  // not owned
  int textMax = 0;
  int image = -1;
  unsigned state = 0;
  unsigned stateMask = 0;
  int indent = 0;
};

// An image list the control shows: its image size and count (present false: none set).
struct TImageListInfo {
  bool present = false;
  int width = 0;
  int height = 0;
  int count = 0;
};

// What a change of the list's appearance asks the control to redo.
enum TAppearanceChange {
  acBackground,   // the list's colour: background brush, control colour, zebra brush
  acZebra,        // zebra on or off, its colour or its delta
  acFont,         // the list's font
  acHeaderColor,  // the header's colour and its hot and pressed shades
  acHeaderFont,   // the header's font or whether it has one of its own
};

class TListControl {
 public:
  virtual ~TListControl() = default;

  // The window.
  virtual bool HandleAllocated() const = 0;
  virtual bool Visible() const = 0;
  virtual void SetRedraw(bool on) = 0;
  virtual void InvalidateAndUpdate() = 0;  // repaint everything now
  virtual void Repaint() = 0;
  virtual void RedrawHeader() = 0;  // repaint the header now
  virtual void SetExtendedStyle(unsigned mask, unsigned style) = 0;
  // Shows or hides the column header.
  virtual void ShowHeader(bool visible) { (void)visible; }
  virtual void UseCheckboxImages(bool on) = 0;
  virtual void* HeaderWindow() const = 0;  // not owned
  virtual TPoint ScrollPosition() const = 0;

  // Items.
  virtual void SetItemCount(int count, unsigned flags) = 0;
  virtual void RedrawItems(int first, int last) = 0;
  // index -1 changes every item. False when the control refuses.
  virtual bool SetItemState(int index, unsigned state, unsigned mask) = 0;
  virtual bool SetItemGroup(int index, int group) = 0;
  virtual bool ItemRect(int index, int code, TRect& rect) const = 0;
  virtual bool SubItemRect(int index, int subItem, int code, TRect& rect) const = 0;
  virtual bool ItemPosition(int index, TPoint& p) const = 0;
  virtual bool SetItemPosition(int index, TPoint p) = 0;
  virtual int SubItemHitTest(TLVHitTestInfo& info) const = 0;
  virtual int HitTest(TLVHitTestInfo& info) const = 0;
  virtual int TopIndex() const = 0;
  virtual int CountPerPage() const = 0;
  virtual bool EnsureVisible(int index, bool partialOk) = 0;

  // Header and columns. The column collection is the list view's; the control is told what
  // it owes: one column refreshed, all rebuilt, one deleted.
  virtual int HeaderHitTest(TLVHitTestInfo& info) const = 0;
  virtual bool HeaderItemRect(int index, TRect& rect) const = 0;
  virtual void UpdateColumn(int index, const TColumnHeaderInfo& column) = 0;
  virtual void RebuildColumns(const std::vector<TColumnHeaderInfo>& columns) = 0;
  virtual bool DeleteColumn(int index) = 0;
  virtual int ColumnWidth(int index) const = 0;

  // Measuring, for the automatic widths: the width in pixels of one line of text without
  // prefix processing, in the list's font or (header true) in the header's font.
  virtual int TextWidth(const std::wstring& text, bool header) const {
    (void)text, (void)header;
    return 0;
  }
  virtual TImageListInfo SmallImages() const { return {}; }
  virtual TImageListInfo StateImages() const { return {}; }

  // The list's appearance changed; the control redoes what depends on it (brushes, fonts)
  // and repaints.
  virtual void AppearanceChanged(TAppearanceChange change) { (void)change; }
};
