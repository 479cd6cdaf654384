// Editing in an editor view: typed text reaches the document and the plug-in hears of it, the
// bookmark keys and the symbol margin set bookmarks that the margin then shows, and the view
// scrolls and tells the model how many lines it shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture_win.h"
#include "screen_capture_win.h"

namespace e2e {
namespace {

constexpr COLORREF kBookmarkFill = RGB(0x4A, 0x86, 0xE8);  // the host's bookmark marker

class EditingTest : public HostTest {
 protected:
  HWND Editor() const { return host_->editorWindow(0); }
  sim::Document& Doc() { return host_->model().currentDocument(0); }
  // A click in the text area of a line; far right puts the caret at the line's end.
  void ClickLine(int line, bool atEnd = false) {
    const int top = host_->editor(0).lineTop(line);
    ASSERT_GE(top, 0) << "line " << line << " is not on screen";
    RECT client{};
    GetClientRect(Editor(), &client);
    const int x = atEnd ? client.right - 4 : host_->editor(0).margins().textLeft + 2;
    Click(Editor(), x, top + host_->editor(0).lineHeight() / 2);
  }
  int ModifiedNotifications() const {
    int count = 0;
    for (int i = 0; i < plugin_->notificationCount; ++i) {
      if (plugin_->notificationCodes[i] == host::SCN_MODIFIED) ++count;
    }
    return count;
  }
  // Pixels of the marker colour in the symbol margin cell of a line.
  int MarkerPixels(int line) {
    Pump();
    const Capture picture = CaptureClient(Editor());
    const auto margins = host_->editor(0).margins();
    const int top = host_->editor(0).lineTop(line);
    return picture.count(kBookmarkFill, RECT{margins.symbolsLeft, top, margins.symbolsRight,
                                             top + host_->editor(0).lineHeight()});
  }
  bool Bookmarked(int line) {
    return host_->model().markerMask(Doc(), line) & (1u << host::kBookmarkMarker);
  }
};

TEST_F(EditingTest, TypedTextGoesIntoTheDocumentAtTheCaretAndThePluginIsNotified) {
  StartHost({{L"C:\\work\\notes.txt", "alpha\nbeta\n", {}}});
  ClickLine(1, true);
  EXPECT_EQ(GetFocus(), Editor());
  const int before = ModifiedNotifications();
  SendMessageW(Editor(), WM_CHAR, L'!', 1);
  EXPECT_EQ(Doc().text, "alpha\nbeta!\n");
  SendMessageW(Editor(), WM_CHAR, L'\r', 1);
  EXPECT_EQ(Doc().text, "alpha\nbeta!\r\n\n");
  EXPECT_EQ(Doc().caretLine, 2);
  SendMessageW(Editor(), WM_CHAR, 0x00FC, 1);  // u with diaeresis
  EXPECT_EQ(Doc().text, "alpha\nbeta!\r\n\xC3\xBC\n");
  // Backspace takes the whole character, then the line end before it.
  SendMessageW(Editor(), WM_CHAR, L'\b', 1);
  SendMessageW(Editor(), WM_CHAR, L'\b', 1);
  EXPECT_EQ(Doc().text, "alpha\nbeta!\n");
  EXPECT_EQ(Doc().caretLine, 1);
  EXPECT_EQ(ModifiedNotifications() - before, 5);
}

TEST_F(EditingTest, CtrlF2BookmarksTheCaretLineAndTheMarginShowsIt) {
  StartHost({{L"C:\\work\\list.txt", "a\nb\nc\nd\n", {}}});
  ClickLine(2);
  ASSERT_EQ(Doc().caretLine, 2);
  EXPECT_EQ(MarkerPixels(2), 0);
  PressKey(Editor(), VK_F2, {VK_CONTROL});
  EXPECT_TRUE(Bookmarked(2));
  EXPECT_FALSE(Bookmarked(1));
  EXPECT_GT(MarkerPixels(2), 20);
  EXPECT_EQ(MarkerPixels(1), 0);

  ClickLine(0);
  PressKey(Editor(), VK_F2, {});
  EXPECT_EQ(Doc().caretLine, 2);
  PressKey(Editor(), VK_F2, {VK_CONTROL});
  EXPECT_FALSE(Bookmarked(2));
  EXPECT_EQ(MarkerPixels(2), 0);
}

TEST_F(EditingTest, ClickInTheSymbolMarginTogglesTheLinesBookmark) {
  StartHost({{L"C:\\work\\list.txt", "a\nb\nc\n", {}}});
  const auto margins = host_->editor(0).margins();
  const int x = (margins.symbolsLeft + margins.symbolsRight) / 2;
  const int y = host_->editor(0).lineTop(1) + 2;
  Click(Editor(), x, y);
  EXPECT_TRUE(Bookmarked(1));
  EXPECT_GT(MarkerPixels(1), 20);
  Click(Editor(), x, y);
  EXPECT_FALSE(Bookmarked(1));
}

TEST_F(EditingTest, FoldedLinesAreNotShownAndTheLineAfterTheFoldTakesTheirPlace) {
  StartHost({{L"C:\\work\\code.c", "int f() {\n  a();\n  b();\n}\nint g;\n", {}}});
  host_->model().fold(0, 0, 3);
  Pump();
  EXPECT_EQ(host_->editor(0).lineTop(1), -1);
  EXPECT_EQ(host_->editor(0).lineTop(4), host_->editor(0).lineHeight());
  Click(Editor(), host_->editor(0).margins().textLeft + 2, host_->editor(0).lineHeight() + 2);
  EXPECT_EQ(Doc().caretLine, 4);
  // The caret moves over the fold, never into it.
  PressKey(Editor(), VK_UP, {});
  EXPECT_EQ(Doc().caretLine, 0);
}

TEST_F(EditingTest, ViewReportsItsLinesOnScreenAndScrollsByWheelAndScrollBar) {
  std::string text;
  for (int i = 1; i <= 200; ++i)
    text += "line " + std::to_string(i) + "\n";
  StartHost({{L"C:\\work\\long.txt", text, {}}});
  RECT client{};
  GetClientRect(Editor(), &client);
  const int onScreen = client.bottom / host_->editor(0).lineHeight();
  EXPECT_EQ(SendMessageW(Editor(), host::SCI_LINESONSCREEN, 0, 0), onScreen);

  SetWindowPos(host_->mainWindow(), nullptr, 0, 0, 900, 500, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  GetClientRect(Editor(), &client);
  EXPECT_EQ(SendMessageW(Editor(), host::SCI_LINESONSCREEN, 0, 0),
            client.bottom / host_->editor(0).lineHeight());

  SendMessageW(Editor(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(Doc().firstVisibleLine, 3);
  SendMessageW(Editor(), WM_VSCROLL, SB_BOTTOM, 0);
  const int lines = static_cast<int>(SendMessageW(Editor(), host::SCI_LINESONSCREEN, 0, 0));
  EXPECT_EQ(Doc().firstVisibleLine, Doc().lineCount() - lines);
  EXPECT_EQ(host_->editor(0).lineTop(Doc().lineCount() - 1),
            (lines - 1) * host_->editor(0).lineHeight());
}

TEST_F(EditingTest, TypingAfterAPluginMovedTheCaretStartsAtTheLineStart) {
  StartHost({{L"C:\\work\\a.txt", "long line here\nab\ncd\n", {}}});
  HWND editor = host_->editorWindow(0);
  RECT client{};
  GetClientRect(editor, &client);
  // The caret at the end of the first line, then a plug-in jumps to line 2.
  Click(editor, client.right - 4, host_->editor(0).lineTop(0) + host_->editor(0).lineHeight() / 2);
  SendMessageW(editor, host::SCI_GOTOLINE, 1, 0);
  SendMessageW(editor, WM_CHAR, L'X', 1);
  EXPECT_EQ(host_->model().currentDocument(0).text, "long line here\nXab\ncd\n");
}

}  // namespace
}  // namespace e2e
