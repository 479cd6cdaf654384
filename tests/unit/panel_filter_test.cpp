// The panel's filter against the simulator: which rows it shows, across refills, and what
// moving through and deleting the rows then reaches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "listview/data/listview.h"
#include "plugin/command_table.h"
#include "plugin/commands.h"
#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

constexpr int kNextCommand = 12;
constexpr int kPreviousCommand = 11;

int bookmarkCount(const sim::Document& doc) {
  int n = 0;
  for (int line = 0; line < doc.lineCount(); ++line)
    n += static_cast<int>(PluginScene::bookmarkHandles(doc, line).size());
  return n;
}

// Two documents listed together: a.txt (current) and b.txt, with a note on "gamma".
class PanelFilter : public PanelFixture {
 protected:
  void SetUp() override {
    start({{L"C:\\docs\\a.txt", "alpha one\nbeta two\nGamma\nÄpfel\nalpha five\n", {0, 1, 2, 3, 4}},
           {L"C:\\docs\\b.txt", "alpha three\ndelta\n", {0, 1}}});
    scene.visitAllTabs();
    scene.host.activate(0, 0);
    settings.Tabs = 1;
    findTab(doc(0, 0).bufferId)->bookmarks[2].setNote(L"Urgent fix");
    panel().UpdatePanel(true, 0);
    ASSERT_EQ(panel().lv->count(), 7);
  }
  bool run(int position) { return scene.host.runCommand(cmdIdOf(position)); }
  std::vector<std::wstring> texts() {
    std::vector<std::wstring> out;
    for (int i = 0; i < panel().lv->count(); ++i)
      out.push_back(panel().lv->getCell(i, pcText));
    return out;
  }
};

}  // namespace

TEST_F(PanelFilter, EveryWordMustAppearInTheTextTheNoteOrTheFileNameInAnyCase) {
  struct Case {
    const wchar_t* filter;
    std::vector<std::wstring> shown;
  };
  const Case cases[] = {
      {L"alpha", {L"alpha one", L"alpha five", L"alpha three"}},
      {L"ALPHA  b.txt", {L"alpha three"}},  // the file name, any blanks between words
      {L"urgent", {L"Gamma"}},              // the note
      {L"fix gam", {L"Gamma"}},
      {L"äPFEL", {L"Äpfel"}},
      {L"beta urgent", {}},
      {L"a.txt delta", {}},
      {L"docs", {}},  // the folder is not the file name
      {L"  ",
       {L"alpha one", L"beta two", L"Gamma", L"Äpfel", L"alpha five", L"alpha three", L"delta"}},
  };
  for (const Case& c : cases) {
    panel().setFilter(c.filter);
    EXPECT_EQ(texts(), c.shown) << testing::PrintToString(std::wstring(c.filter));
  }
}

TEST_F(PanelFilter, TheFilterSurvivesRefillsAndSaysHowManyRowsItShows) {
  panel().setFilter(L"alpha");
  EXPECT_EQ(panel().filterStatus(), L"3 of 7");
  // Typing in the document, and a second marker on a bookmarked line (still one bookmark).
  scene.host.insertText(0, 0, "x");  // "xalpha one"
  scene.host.addMarker(0, 1);
  panel().UpdatePanel(true, 0);
  EXPECT_EQ(texts(), (std::vector<std::wstring>{L"xalpha one", L"alpha five", L"alpha three"}));
  EXPECT_EQ(panel().filterStatus(), L"3 of 7");
  // A hidden row's line comes to match.
  scene.host.insertText(0, scene.host.lineStart(0, 3), "alpha ");  // "alpha Äpfel"
  panel().UpdatePanel(true, 0);
  EXPECT_EQ(texts(), (std::vector<std::wstring>{L"xalpha one", L"alpha Äpfel", L"alpha five",
                                                L"alpha three"}));
  // The scope changes to the current tab, then the tab changes.
  settings.Tabs = 0;
  panel().UpdatePanel(true, 0);
  EXPECT_EQ(panel().lv->count(), 3);
  scene.host.activate(0, 1);
  EXPECT_EQ(texts(), (std::vector<std::wstring>{L"alpha three"}));
  EXPECT_EQ(panel().filterStatus(), L"1 of 2");
  panel().setFilter(L"");
  EXPECT_EQ(panel().lv->count(), 2);
  EXPECT_EQ(panel().filterStatus(), L"");
}

TEST_F(PanelFilter, NextPreviousAndNumbersMoveAmongTheShownRowsOnly) {
  panel().setFilter(L"alpha");
  struct Step {
    int command;
    std::uintptr_t buffer;
    int line;  // 0-based
  };
  const std::uintptr_t a = doc(0, 0).bufferId;
  const std::uintptr_t b = doc(0, 1).bufferId;
  const Step steps[] = {{kNextCommand, a, 0}, {kNextCommand, a, 4},     {kNextCommand, b, 0},
                        {kNextCommand, a, 0}, {kPreviousCommand, b, 0}, {kPreviousCommand, a, 4}};
  for (const Step& s : steps) {
    ASSERT_TRUE(run(s.command));
    EXPECT_EQ(current.bufferid, s.buffer);
    EXPECT_EQ(scene.host.find(current.bufferid)->caretLine, s.line);
  }
  gotoNumber(3);
  EXPECT_EQ(current.bufferid, b);
  gotoNumber(4);  // there are three shown rows: nothing happens
  EXPECT_EQ(current.bufferid, b);
}

TEST_F(PanelFilter, DeleteAllDeletesExactlyTheShownBookmarks) {
  panel().setFilter(L"alpha");
  scene.platform.answerYes = true;
  panel().lv->clickInfo.row = -1;
  panel().lv->mouseDown(TListViewZarn::mbMiddle);
  scene.host.runPosted();
  EXPECT_THAT(scene.platform.questions, ElementsAre(L"Delete all 3 shown bookmarks?"));
  // Lines 1, 2 and 3 of a.txt and line 1 of b.txt keep theirs.
  EXPECT_EQ(bookmarkCount(doc(0, 0)), 3);
  EXPECT_TRUE(PluginScene::bookmarkHandles(doc(0, 0), 0).empty());
  EXPECT_TRUE(PluginScene::bookmarkHandles(doc(0, 0), 4).empty());
  EXPECT_EQ(bookmarkCount(doc(0, 1)), 1);
  EXPECT_TRUE(PluginScene::bookmarkHandles(doc(0, 1), 0).empty());
  // The current document stays current, and the list shows what is left.
  EXPECT_EQ(current.bufferid, doc(0, 0).bufferId);
  EXPECT_FALSE(switching);
  EXPECT_EQ(panel().lv->count(), 0);
  panel().setFilter(L"");
  EXPECT_EQ(texts(), (std::vector<std::wstring>{L"beta two", L"Gamma", L"Äpfel", L"delta"}));

  // Without rows hidden the question is the usual one; No deletes nothing.
  scene.platform.answerYes = false;
  panel().setFilter(L"a");
  panel().lv->mouseDown(TListViewZarn::mbMiddle);
  EXPECT_EQ(scene.platform.questions.back(), L"Delete all bookmarks?");
  EXPECT_EQ(bookmarkCount(doc(0, 0)) + bookmarkCount(doc(0, 1)), 4);
}

TEST_F(PanelFilter, ClearingTheFilterBringsEveryRowBackWithTheSelectionKept) {
  panel().setFilter(L"alpha");
  panel().gotoRow(2, true);  // "alpha three"
  panel().setFilter(L"alpha thr");
  ASSERT_EQ(texts(), (std::vector<std::wstring>{L"alpha three"}));
  panel().setFilter(L"");
  EXPECT_EQ(panel().lv->count(), 7);
  ASSERT_NE(panel().lv->Selected(), nullptr);
  EXPECT_EQ(panel().lv->Selected()->getColumn(pcText).txt(), L"alpha three");
  EXPECT_EQ(panel().lv->SelCount(), 1);
  // A selected row the filter hides is no longer selected: Next starts from the first row shown.
  panel().setFilter(L"one");
  EXPECT_EQ(panel().lv->SelCount(), 0);
}

TEST_F(PanelFilter, TheMenuHidesTheBoxWhichThenFiltersNothingAndTheChoiceIsKept) {
  panel().setFilter(L"alpha");
  panel().lvPopup();
  TMenuItem& items = *panel().popupItems();
  ASSERT_GT(items.Count(), 0);
  TMenuItem& item = items.Items(items.Count() - 1);
  ASSERT_EQ(item.Caption(), L"Filter box");
  EXPECT_TRUE(item.Checked());
  item.Click();
  EXPECT_FALSE(settings.FilterBox);
  EXPECT_EQ(panel().lv->count(), 7);
  EXPECT_EQ(panel().filterText(), L"");
  EXPECT_NE(scene.readIni().find("\r\nFilterBox=0\r\n"), std::string::npos);

  // Opened again with the items it had, the menu keeps one such item, marked anew.
  const int count = items.Count();
  panel().lvPopup();
  EXPECT_EQ(items.Count(), count);
  TMenuItem& again = items.Items(items.Count() - 1);
  EXPECT_FALSE(again.Checked());
  again.Click();
  EXPECT_TRUE(settings.FilterBox);
  EXPECT_NE(scene.readIni().find("\r\nFilterBox=1\r\n"), std::string::npos);
}

TEST_F(PanelFilter, ANoteTypedWhileFilteringIsFoundByTheNextFilter) {
  panel().setFilter(L"beta");  // every row's key is made
  ASSERT_EQ(texts(), (std::vector<std::wstring>{L"beta two"}));
  ASSERT_TRUE(panel().lv->commitEdit(0, panel().lv->default2column(pcNote), L"Remember", false));
  panel().setFilter(L"remember");
  EXPECT_EQ(texts(), (std::vector<std::wstring>{L"beta two"}));
}
