// The list view in the host's docking area: a TListViewZarn with a few hundred rows put into
// the test plug-in's docked panel, as the bookmark panel will hold it. The picture is saved
// beside the test program as e2e-list.bmp for a person to look at.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture_win.h"
#include "listview/window/listview_component_win.h"
#include "screen_capture_win.h"

namespace e2e {
namespace {

class DockedListTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartHost();
    SendMessageW(host_->mainWindow(), WM_COMMAND,
                 MAKEWPARAM(CommandId(testplugin::kTogglePanel), 0), 0);
    Pump();
  }
  void TearDown() override {
    lv.DestroyHandle();
    HostTest::TearDown();
  }
  HWND Panel() const { return static_cast<HWND>(plugin_->panel); }

  TListViewZarnWin lv;
};

TEST_F(DockedListTest, AListOfThreeHundredRowsShowsInThePanelAndReadsAsItIsShown) {
  ASSERT_TRUE(IsWindowVisible(Panel()));
  lv.SetAutoWidthColumns(false);
  const wchar_t* captions[] = {L"Text", L"Note", L"Line", L"Filename"};
  const int widths[] = {380, 160, 60, 200};
  for (int c = 0; c < 4; ++c) {
    TListColumnZarn* column = lv.Columns.Add();
    column->SetCaption(captions[c]);
    column->SetWidth(widths[c]);
  }
  lv.beginDataUpdate();
  for (int r = 0; r < 300; ++r) {
    lv.add({L"- bookmarked line " + std::to_wstring(r + 1) + L" of the release checklist",
            r % 4 == 0 ? L"ask before tagging" : L"", r + 1,
            r % 2 ? L"C:\\work\\todo.txt" : L"C:\\work\\main.cpp"});
  }
  lv.endDataUpdate(-1, -1, false);
  RECT client{};
  GetClientRect(Panel(), &client);
  TListViewZarnWin::CreateArgs args;
  args.parent = Panel();
  args.bounds = client;
  ASSERT_TRUE(lv.Loaded(args));
  lv.Rows->getRow(1)->setSelected(true);
  RedrawWindow(host_->mainWindow(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  EXPECT_EQ(GetParent(lv.Handle()), Panel());
  EXPECT_TRUE(IsWindowVisible(lv.Handle()));
  EXPECT_EQ(SendMessageW(lv.Handle(), LVM_GETITEMCOUNT, 0, 0), 300);
  wchar_t text[128] = {};
  LVITEMW item{};
  item.iSubItem = 3;
  item.pszText = text;
  item.cchTextMax = 128;
  SendMessageW(lv.Handle(), LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, L"C:\\work\\todo.txt");

  const Capture picture = CaptureWindow(host_->mainWindow());
  ASSERT_GT(picture.width, 0);
  EXPECT_TRUE(SaveBmp(picture, ProgramDirectory() + L"e2e-list.bmp"));
  // The list covers the panel: none of the panel's own colour is left, and the rows show text.
  RECT list{};
  GetWindowRect(lv.Handle(), &list);
  RECT frame{};
  GetWindowRect(host_->mainWindow(), &frame);
  OffsetRect(&list, -frame.left, -frame.top);
  EXPECT_EQ(picture.count(RGB(0xFF, 0xF6, 0xD8), list), 0);
  RECT firstRow{};
  firstRow.left = LVIR_BOUNDS;
  SendMessageW(lv.Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&firstRow));
  OffsetRect(&firstRow, list.left, list.top);
  const int background = picture.count(GetSysColor(COLOR_WINDOW), firstRow);
  const int area = (firstRow.right - firstRow.left) * (firstRow.bottom - firstRow.top);
  EXPECT_GT(area - background, 100) << "no text in the first row";
}

}  // namespace
}  // namespace e2e
