// The list's appearance properties without a window: what each setter tells the control, and
// the header font that follows the list's font until it has one of its own.
#include <gtest/gtest.h>

#include "fake_list_control.h"
#include "listview/data/listview.h"
#include "support/mem_ini_file_zarn.h"

namespace {

TFontData font(const std::wstring& name, int height, int color = 0) {
  TFontData f;
  f.name = name, f.height = height, f.color = color;
  return f;
}

}  // namespace

TEST(ListAppearance, EachChangeTellsTheControlWhatToRedoOnce) {
  using Set = std::function<void(TListViewZarn&)>;
  const std::vector<std::string> none;
  struct Case {
    const char* name;
    Set before;  // brings the list to where the case starts
    Set set;
    std::vector<std::string> expected;
    std::vector<std::string> whileLoading;  // the window reads the rest when it is created
  } cases[] = {
      {"Zebra",
       nullptr,
       [](TListViewZarn& lv) { lv.SetZebra(true); },
       {"AppearanceChanged(Zebra)"},
       none},
      {"ZebraColor",
       nullptr,
       [](TListViewZarn& lv) { lv.SetZebraColor(0x00FF00); },
       {"AppearanceChanged(Zebra)"},
       none},
      {"ZebraDeltaColor",
       nullptr,
       [](TListViewZarn& lv) { lv.SetZebraDeltaColor(50); },
       {"AppearanceChanged(Zebra)"},
       none},
      {"Color",
       nullptr,
       [](TListViewZarn& lv) { lv.SetColor(0x102030); },
       {"AppearanceChanged(Background)"},
       none},
      {"HeaderColor",
       nullptr,
       [](TListViewZarn& lv) { lv.SetHeaderColor(0x0000FF); },
       {"AppearanceChanged(HeaderColor)"},
       none},
      // The painting drops the header's brushes on this news.
      {"HeaderColor back to the default",
       [](TListViewZarn& lv) { lv.SetHeaderColor(0x0000FF); },
       [](TListViewZarn& lv) { lv.SetHeaderColor(clDefault); },
       {"AppearanceChanged(HeaderColor)"},
       none},
      // The header shares the list's font, so it is refreshed too; the control's own font
      // follows even while loading.
      {"Font",
       nullptr,
       [](TListViewZarn& lv) { lv.SetFont(font(L"Arial", -14)); },
       {"AppearanceChanged(Font)", "AppearanceChanged(HeaderFont)"},
       {"AppearanceChanged(Font)"}},
      {"HeaderFontEnable",
       nullptr,
       [](TListViewZarn& lv) { lv.SetHeaderFontEnable(true); },
       {"AppearanceChanged(HeaderFont)"},
       none},
      {"StyleElements without a style", nullptr,
       [](TListViewZarn& lv) { lv.SetStyleElements(seBorder); }, none, none},
  };
  for (const auto& c : cases) {
    for (bool loading : {false, true}) {
      ListScene s({L"A"});
      if (c.before) c.before(s.lv);
      s.control.log.clear();
      s.lv.loading = loading;
      c.set(s.lv);
      EXPECT_EQ(s.control.log, loading ? c.whileLoading : c.expected)
          << c.name << (loading ? " while loading" : "");
      s.control.log.clear();
      c.set(s.lv);
      EXPECT_EQ(s.control.log, none) << c.name << ": the same value again";
    }
  }
}

TEST(ListAppearance, HeaderFontIsTheListsUntilItHasItsOwn) {
  ListScene s({L"A"});
  TListViewZarn& lv = s.lv;
  EXPECT_EQ(&lv.HeaderFont(), &lv.Font());

  // While the header shares the list's font, a header font given to it is the list's font.
  lv.SetHeaderFont(font(L"Verdana", -12));
  EXPECT_EQ(lv.Font().name, L"Verdana");
  EXPECT_EQ(s.control.log,
            (std::vector<std::string>{"AppearanceChanged(Font)", "AppearanceChanged(HeaderFont)"}));

  s.control.log.clear();
  lv.SetHeaderFontEnable(true);
  EXPECT_EQ(&lv.HeaderFont(), &lv.HeaderFontEnabled);
  lv.SetHeaderFont(font(L"Courier New", -20, 0x0000FF));
  EXPECT_EQ(lv.HeaderFont().name, L"Courier New");
  EXPECT_EQ(lv.HeaderFont().color, 0x0000FF);
  EXPECT_EQ(lv.Font().name, L"Verdana");
  lv.SetHeaderFont(font(L"Courier New", -20, 0x0000FF));  // the same font: nothing
  EXPECT_EQ(s.control.log, (std::vector<std::string>{"AppearanceChanged(HeaderFont)",
                                                     "AppearanceChanged(HeaderFont)"}));

  // A font read from a profile reports its change once, as any in-place change must.
  s.control.log.clear();
  TMemIniFileZarn ini(L"");
  ini.WriteString(L"Settings", L"HeaderFont", L"Arial\u2588-16\u25880\u25881\u25881\u25880");
  ini.LoadFont(lv.HeaderFontEnabled, L"Settings", L"HeaderFont", lv.Font());
  EXPECT_EQ(lv.HeaderFont().style, 1);
  EXPECT_EQ(s.control.log, (std::vector<std::string>{"AppearanceChanged(HeaderFont)"}));

  s.control.log.clear();
  lv.SetHeaderFontEnable(false);
  EXPECT_EQ(&lv.HeaderFont(), &lv.Font());
  EXPECT_EQ(s.control.log, (std::vector<std::string>{"AppearanceChanged(HeaderFont)"}));
}

TEST(ListAppearance, NewFontsRemeasureContentColumns) {
  ListScene s({L"A", L"B"});
  s.lv.ClientWidth = 300;
  // A width pass notes the client width it ran for.
  auto passRan = [&] {
    const bool ran = s.lv.lastClientAutoWidth == 300;
    s.lv.lastClientAutoWidth = 0;
    return ran;
  };
  s.lv.lastClientAutoWidth = 0;
  s.lv.Font().height = -20;
  s.lv.Font().OnChange(s.lv.Font());
  EXPECT_FALSE(passRan()) << "no column follows its content";

  s.lv.Columns[1]->SetAutoWidth(aContent);
  passRan();
  for (bool own : {false, true}) {
    s.lv.SetHeaderFontEnable(own);
    passRan();
    s.lv.SetFont(font(own ? L"Arial" : L"Tahoma", -13));
    EXPECT_TRUE(passRan()) << own;
  }
  s.lv.SetAutoWidthColumns(false);
  passRan();
  s.lv.SetFont(font(L"Verdana", -13));
  EXPECT_FALSE(passRan());
}
