// The window's life: the painter's moments (creation, release, custom draw, header messages,
// appearance changes), re-creation with rows and selection kept, and a parent that goes first.
#include "tests/win/list_window_fixture_win.h"

#include <algorithm>
#include <memory>

#include "ui/dpi_win.h"
#include "ui/gdi_win.h"
#include "ui/messages.h"
#include "ui/subclass_win.h"

namespace listwin {
namespace {

// Records what the window asks of the painting, and answers like a painter that paints items
// itself and leaves the header to its own procedure.
class RecordingPainter final : public TListPaintHooks {
 public:
  // The log sits outside the painter because the list takes the painter over through a unique_ptr,
  // so the tests can still read it after the painter has been replaced.
  struct Log {
    std::vector<std::string> calls;
    HWND list = nullptr;
    HWND header = nullptr;
    int dpi = 0;
    int prepaints = 0;
    int itemPrepaints = 0;
    int headerPaints = 0;
    std::vector<int> itemsPainted;
  };
  explicit RecordingPainter(Log& log) : log_(log) {
    // A negative lfHeight asks for a character height in pixels, 20 for the list and 14 for the
    // header. The two fonts are separate handles, so a mix-up between list and header fails the
    // handle comparison.
    LOGFONTW font{};
    font.lfHeight = -20;
    wcscpy(font.lfFaceName, L"Tahoma");
    listFont_.reset(CreateFontIndirectW(&font));
    font.lfHeight = -14;
    headerFont_.reset(CreateFontIndirectW(&font));
  }
  void initStyleData(HWND list, HWND header, int dpi) override {
    log_.calls.push_back("init");
    log_.list = list;
    log_.header = header;
    log_.dpi = dpi;
  }
  void releaseStyleData() override { log_.calls.push_back("release"); }
  LRESULT customDraw(NMLVCUSTOMDRAW& draw, LRESULT result) override {
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
      // This answer makes the control send CDDS_ITEMPREPAINT for the items it draws. Without it,
      // itemPrepaints would stay 0 and itemsPainted empty.
      ++log_.prepaints;
      return CDRF_NOTIFYITEMDRAW;
    }
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      ++log_.itemPrepaints;
      log_.itemsPainted.push_back(static_cast<int>(draw.nmcd.dwItemSpec));
    }
    return result;
  }
  bool headerMessage(HWND, UINT msg, WPARAM, LPARAM, LRESULT&) override {
    if (msg == WM_PAINT) ++log_.headerPaints;
    return false;
  }
  void appearanceChanged(TAppearanceChange change) override {
    log_.calls.push_back("appearance " + std::to_string(change));
  }
  HFONT listFont() const override { return listFont_.get(); }
  HFONT headerFont() const override { return headerFont_.get(); }

 private:
  Log& log_;
  ui::UniqueFont listFont_;
  ui::UniqueFont headerFont_;
};

class ListWindowLifecycle : public ListWindowTest {
 protected:
  void SetUp() override {
    // The painter goes in before MakeList, so the first creation of the window already reaches it.
    // The creation test relies on this when it expects exactly one "init".
    lv.SetPainter(std::make_unique<RecordingPainter>(log));
    MakeList({L"A", L"B"});
    AddRows(50, 2);
  }
  // The painter writes into the log until the window is gone, and the log goes first.
  void TearDown() override { lv.DestroyHandle(); }
  HFONT FontOf(HWND window) const {
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  }

  RecordingPainter::Log log;
};

TEST_F(ListWindowLifecycle, ThePainterIsAskedAtCreationForDrawingAndForFonts) {
  EXPECT_EQ(log.calls, std::vector<std::string>{"init"});
  EXPECT_EQ(log.list, list());
  EXPECT_EQ(log.header, lv.HeaderHandle());
  EXPECT_EQ(log.dpi, lv.window().dpi());
  EXPECT_EQ(FontOf(list()), lv.painter()->listFont());
  EXPECT_EQ(FontOf(lv.HeaderHandle()), lv.painter()->headerFont());

  // Filling the list may have painted already, so the counters start again from zero.
  // RDW_UPDATENOW paints before the call returns, and RDW_ALLCHILDREN includes the header, which
  // is a child window of the list.
  log.prepaints = log.itemPrepaints = log.headerPaints = 0;
  RedrawWindow(list(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_GE(log.prepaints, 1);
  // LVM_GETCOUNTPERPAGE counts only rows that fit completely. A row cut off at the bottom is
  // painted too, so this is a lower bound.
  EXPECT_GE(log.itemPrepaints, SendMessageW(list(), LVM_GETCOUNTPERPAGE, 0, 0));
  EXPECT_GE(log.headerPaints, 1);

  lv.window().AppearanceChanged(acZebra);
  EXPECT_EQ(log.calls.back(), "appearance " + std::to_string(acZebra));
}

TEST_F(ListWindowLifecycle, AChangedRowIsPaintedAgainWhenItIsInView) {
  const int page = static_cast<int>(SendMessageW(list(), LVM_GETCOUNTPERPAGE, 0, 0));
  ASSERT_LT(page + 1, 50);
  // The last row in view may show only in part.
  for (int row : {2, page, page + 5}) {
    // Paints whatever is still owed before the log is cleared, so that the second UpdateWindow can
    // only show what setCell invalidated.
    UpdateWindow(list());
    log.itemsPainted.clear();
    lv.setCell(row, 1, L"changed");
    UpdateWindow(list());
    const bool painted =
        std::find(log.itemsPainted.begin(), log.itemsPainted.end(), row) != log.itemsPainted.end();
    // The list is not scrolled, so with a page of 10 the rows 0 to 9 fit, row 10 is the partly
    // visible one and row 15 is out of view: changing 2 or 10 must repaint that row, changing 15
    // must not.
    EXPECT_EQ(painted, row <= page) << row;
  }
}

TEST_F(ListWindowLifecycle, ARecreatedWindowKeepsRowsColumnsAndSelection) {
  lv.Rows->getRow(7)->setSelected(true);
  HWND old = list();
  ASSERT_TRUE(lv.RecreateWnd());
  EXPECT_FALSE(IsWindow(old));
  // The old window's drawing data is released before the new window's is set up, never the other
  // way round.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"init", "release", "init"}));
  EXPECT_EQ(log.list, list());
  EXPECT_EQ(SendMessageW(list(), LVM_GETITEMCOUNT, 0, 0), 50);
  EXPECT_EQ(Header_GetItemCount(lv.HeaderHandle()), 2);
  EXPECT_EQ(ItemText(list(), 30, 1), L"r30c1");
  // A new control starts with nothing selected or focused, so both bits on item 7 show that the
  // state was put back.
  EXPECT_EQ(SendMessageW(list(), LVM_GETITEMSTATE, 7, LVIS_SELECTED | LVIS_FOCUSED),
            LVIS_SELECTED | LVIS_FOCUSED);
  // The same tRow object, and only once: restoring the selection must not add the row a second
  // time.
  EXPECT_EQ(lv.selectedRows, std::vector<tRow*>{lv.Rows->getRow(7)});
}

TEST_F(ListWindowLifecycle, ARecreationAskedForByMessageHappensWhenTheMessageArrives) {
  HWND old = list();
  // A posted message does nothing until Pump dispatches it. The old handle is kept because list()
  // names the new window afterwards.
  PostMessageW(old, ui::CM_RECREATEWND, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(old));
  ASSERT_TRUE(IsWindow(list()));
  EXPECT_EQ(ItemText(list(), 49, 0), L"r49c0");
}

TEST_F(ListWindowLifecycle, AParentDestroyedFirstLeavesTheRowsAndReleasesTheDrawingData) {
  // Windows destroys child windows along with their parent, so the list's window goes without a
  // call to lv.DestroyHandle. TearDown still makes that call later, when no handle is left.
  DestroyWindow(parent.hwnd());
  EXPECT_FALSE(lv.HandleAllocated());
  EXPECT_EQ(log.calls.back(), "release");
  EXPECT_EQ(lv.count(), 50);
  EXPECT_EQ(lv.getCell(3, 1), L"r3c1");
  EXPECT_EQ(lv.control(), nullptr);
}

TEST_F(ListWindowLifecycle, WithoutAPainterTheListGetsTheMessageFontOfItsDpi) {
  // The painter is taken away while the window is alive, so its data must be released and the font
  // it supplied replaced in the same call.
  lv.SetPainter(nullptr);
  EXPECT_EQ(log.calls.back(), "release");
  LOGFONTW font{};
  GetObjectW(FontOf(list()), sizeof(font), &font);
  EXPECT_EQ(font.lfHeight, ui::MessageFontForDpi(lv.window().dpi()).lfHeight);
}

TEST_F(ListWindowLifecycle, TheControlHasTheComponentsStylesAndTakesForwardedProperties) {
  const LONG_PTR style = GetWindowLongPtrW(list(), GWL_STYLE);
  const LONG_PTR expected = LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
  // Masking with the expected bits checks that all four are present and ignores whatever other
  // styles the window has. With LVS_OWNERDATA the control stores no texts and asks its parent for
  // them.
  EXPECT_EQ(style & expected, expected);
  auto extended = [&] {
    return static_cast<DWORD>(SendMessageW(list(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  };
  const DWORD always = LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT;
  EXPECT_EQ(extended() & (always | LVS_EX_HEADERDRAGDROP), always | LVS_EX_HEADERDRAGDROP);
  // Turning column dragging off must clear that one bit and leave the two permanent ones alone.
  lv.SetDragColumns(false);
  EXPECT_EQ(extended() & (always | LVS_EX_HEADERDRAGDROP), always);

  std::vector<WPARAM> told;
  ui::Subclass watch;
  // Listens in on the list's messages and passes each one on, so the control still acts on them.
  watch.attach(list(), [&](UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 1) told.push_back(wParam);
    return watch.next(msg, wParam, lParam);
  });
  lv.SetDoubleBufferedStyle(false);
  lv.SetDoubleBufferedStyle(false);
  lv.SetDoubleBufferedStyle(true);
  // Three calls give two messages: the second false changes nothing and so sends nothing.
  EXPECT_EQ(told, (std::vector<WPARAM>{FALSE, TRUE}));
}

}  // namespace
}  // namespace listwin
