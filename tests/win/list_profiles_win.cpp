// Saved layouts under Wine: the real list window and its real popup menu, driven by keys. A
// column hidden from the menu and a sort made on the header come back in a second list over
// the same profile directory (the next session of the editor); a profile chosen from the menu
// changes the list at once and the menu comes back with its profiles open; the input box
// keeps a refused name until a good one is typed.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "listview/window/listview_component_win.h"
#include "support/file_io.h"
#include "tests/unit/temp_dir.h"
#include "tests/win/list_window_fixture_win.h"
#include "tests/win/message_pump_win.h"
#include "ui/input_box_win.h"
#include "ui/timer_win.h"

namespace listwin {
namespace {

// Plays steps into a running menu loop of `menu`, one per tick; gives up with EndMenu when the
// loop outlives its steps, and stops once they are done and the menu has closed.
class MenuDriver {
 public:
  MenuDriver(const TPopupMenuZarn& menu, std::vector<std::function<void()>> steps)
      : menu_(menu), steps_(std::move(steps)) {
    timer_.OnTimer = [this] { tick(); };
    timer_.SetInterval(40);
  }
  void start() { timer_.start(); }
  bool stuck = false;

 private:
  void tick() {
    if (next_ < steps_.size()) {
      steps_[next_++]();
    } else if (!menu_.Tracking()) {
      timer_.stop();
    } else if (++spare_ > 50) {
      stuck = true;
      timer_.stop();
      EndMenu();
    }
  }
  const TPopupMenuZarn& menu_;
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  int spare_ = 0;
  ui::Timer timer_;
};

// Inside the open menu, the item is chosen as the menu window chooses it: its command goes
// to the menu's window (Windows keeps the menu open for a toggle, Wine closes it).
std::function<void()> choose(const TPopupMenuZarn& menu, const TMenuItem& item) {
  return [&menu, &item] {
    PostMessageW(menu.PopupListWindow(), WM_COMMAND, MAKEWPARAM(item.Command(), 0), 0);
  };
}

std::function<void()> closeMenu() {
  return [] { EndMenu(); };
}

TMenuItem& child(TMenuItem& parent, const std::wstring& caption) {
  for (int i = 0; i < parent.Count(); ++i)
    if (parent.Items(i).Caption() == caption) return parent.Items(i);
  ADD_FAILURE() << "no item " << std::string(caption.begin(), caption.end());
  return parent;
}

class ListProfilesWin : public ::testing::Test {
 protected:
  // A session's list: the panel's columns and rows, with its profiles below the test's
  // directory.
  std::unique_ptr<TListViewZarnWin> makeList() {
    auto lv = std::make_unique<TListViewZarnWin>();
    lv->SetAutoWidthColumns(false);
    for (const wchar_t* caption : {L"Text", L"Note", L"Line", L"Filename", L"Fullfilename"}) {
      TListColumnZarn* column = lv->Columns.Add();
      column->SetCaption(caption);
      column->SetWidth(100);
    }
    lv->Columns[2]->SetDataType(cInteger);
    lv->Columns[4]->SetDisabled(true);
    lv->SetGlobalStyleAllow(false);
    lv->UseProfiles(L"lv", {L"panel"}, dir.path());
    RECT client{};
    GetClientRect(parent.hwnd(), &client);
    TListViewZarnWin::CreateArgs args;
    args.parent = parent.hwnd();
    args.bounds = client;
    args.id = 100;
    EXPECT_TRUE(lv->Loaded(args));
    lv->beginDataUpdate();
    for (int line : {30, 10, 20})
      lv->add({TValue(L"text" + std::to_wstring(line)), TValue(L""), TValue(std::to_wstring(line)),
               TValue(L"a.txt"), TValue(L"C:\\a.txt")});
    lv->endDataUpdate(-1, -1, true);
    Pump();
    return lv;
  }
  std::vector<std::wstring> headers(TListViewZarnWin& lv) const {
    std::vector<std::wstring> out;
    HWND header = lv.HeaderHandle();
    for (int i = 0; i < Header_GetItemCount(header); ++i)
      out.push_back(HeaderText(header, i));
    return out;
  }
  void clickHeader(TListViewZarnWin& lv, int item) {
    RECT r{};
    Header_GetItemRect(lv.HeaderHandle(), item, &r);
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(lv.HeaderHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(lv.HeaderHandle(), WM_LBUTTONUP, 0, at);
    Pump();
  }
  std::wstring profileFile(const std::wstring& name) const {
    return fileio::joinPath(fileio::joinPath(fileio::joinPath(dir.path(), L"panel"), L"lv"),
                            name + L".zarn");
  }

  TempDir dir;
  ParentWindow parent{640, 360};
};

TEST_F(ListProfilesWin, AColumnHiddenFromTheMenuAndASortComeBackInTheNextSession) {
  {
    auto lv = makeList();
    TPopupMenuZarn& menu = lv->popup;
    std::unique_ptr<MenuDriver> driver;
    menu.OnPopup = [&](TPopupMenuZarn& sender) {
      // The items are those of the list as it is now.
      TMenuItem& filename = child(child(sender.Items(), L"Columns"), L"Filename");
      EXPECT_TRUE(filename.Checked());
      driver = std::make_unique<MenuDriver>(
          sender, std::vector<std::function<void()>>{choose(sender, filename), closeMenu()});
      driver->start();
    };
    lv->window().showPopup();  // returns when the menu has closed
    pumpFor(100);              // the chosen command, posted as the menu closed
    EXPECT_FALSE(driver->stuck);
    EXPECT_EQ(headers(*lv), (std::vector<std::wstring>{L"Text", L"Note", L"Line"}));
    clickHeader(*lv, 2);
    EXPECT_EQ(lv->Columns[2]->Sorted(), sAsc);
    EXPECT_EQ(ItemText(lv->Handle(), 0, 2), L"10");
  }
  const TMemIniFileZarn stored(profileFile(L"lv"));
  EXPECT_EQ(stored.ReadString(L"Column3", L"order", L""), L"-1");
  EXPECT_EQ(stored.ReadString(L"Column2", L"sorted", L""), L"1");

  auto next = makeList();
  EXPECT_EQ(headers(*next), (std::vector<std::wstring>{L"Text", L"Note", L"Line"}));
  EXPECT_EQ(next->Columns[2]->Sorted(), sAsc);
  ASSERT_EQ(next->sortColumns.size(), 1u);
  EXPECT_EQ(ItemText(next->Handle(), 0, 2), L"10");
  EXPECT_EQ(ItemText(next->Handle(), 2, 2), L"30");
  EXPECT_EQ(ItemText(next->Handle(), 0, 0), L"text10");
}

TEST_F(ListProfilesWin, AProfileChosenFromTheMenuAppliesAtOnceAndTheMenuReturnsToProfiles) {
  auto lv = makeList();
  std::filesystem::create_directories(fileio::toFsPath(profileFile(L"other")).parent_path());
  ASSERT_TRUE(fileio::writeFileAtomic(profileFile(L"other"),
                                      "[Settings]\r\nZebra=True\r\n[Column0]\r\nname=Text\r\n"
                                      "order=-1\r\n"));
  TPopupMenuZarn& menu = lv->popup;
  int openings = 0;
  bool reopenedAtProfiles = false;
  std::unique_ptr<MenuDriver> first, second;
  menu.OnPopup = [&](TPopupMenuZarn& sender) {
    if (++openings == 1) {
      TMenuItem& other = child(child(sender.Items(), L"Profiles"), L"other");
      EXPECT_FALSE(other.Checked());
      first = std::make_unique<MenuDriver>(
          sender, std::vector<std::function<void()>>{choose(sender, other)});
      first->start();
      return;
    }
    // The walk to the rebuilt Profiles submenu has reached its item (Wine's menu window
    // does not open submenus on request; Windows' does).
    const int profilesAt = visibleIndex(child(sender.Items(), L"Profiles"));
    std::vector<std::function<void()>> steps(10, [&, profilesAt] {
      reopenedAtProfiles =
          reopenedAtProfiles || (menu.selectItem.expired() && menu.selected.position == profilesAt);
    });
    steps.push_back(closeMenu());
    second = std::make_unique<MenuDriver>(sender, std::move(steps));
    second->start();
  };
  lv->window().showPopup();
  ASSERT_TRUE(pumpUntil([&] { return openings == 2 && !menu.Tracking(); }, 8000));
  pumpFor(50);
  EXPECT_FALSE(first->stuck || second->stuck);
  EXPECT_TRUE(reopenedAtProfiles);
  EXPECT_EQ(lv->profile->Name(), L"other");
  EXPECT_TRUE(lv->Zebra());
  EXPECT_EQ(headers(*lv), (std::vector<std::wstring>{L"Note", L"Line", L"Filename"}));
  const auto active = fileio::readFile(fileio::joinPath(
      fileio::joinPath(fileio::joinPath(dir.path(), L"panel"), L"lv"), L"ActiveProfile"));
  ASSERT_TRUE(active.has_value());
  EXPECT_EQ(active->substr(3), "other");
}

// Answers the list's boxes from a script, and records the questions.
class ScriptedDialogs final : public TListDialogs {
 public:
  explicit ScriptedDialogs(std::vector<std::wstring>& asked, bool yes) : asked_(asked), yes_(yes) {}
  bool AskYesNo(const std::wstring& text, bool) override {
    asked_.push_back(text);
    return yes_;
  }
  void Warning(const std::wstring& text) override { asked_.push_back(text); }
  bool InputQuery(const std::wstring&, std::wstring&,
                  const std::function<std::wstring(const std::wstring&)>&) override {
    return false;
  }

 private:
  std::vector<std::wstring>& asked_;
  bool yes_;
};

TEST_F(ListProfilesWin, DeleteFromTheProfilesContextMenuAnsweredNoBringsTheMenuBackAtTheProfile) {
  auto lv = makeList();
  const std::wstring other = profileFile(L"other");
  std::filesystem::create_directories(fileio::toFsPath(other).parent_path());
  ASSERT_TRUE(fileio::writeFileAtomic(other, "[Settings]\r\nZebra=True\r\n"));
  std::vector<std::wstring> asked;
  lv->SetDialogs(std::make_unique<ScriptedDialogs>(asked, false));
  TPopupMenuZarn& menu = lv->popup;
  int openings = 0, contextMenus = 0;
  bool backAtTheProfile = false;
  std::weak_ptr<TMenuItem> rightClicked;
  std::unique_ptr<MenuDriver> first, second, context;
  // Delete, chosen in the profile's context menu as its menu window chooses it.
  lv->popupHost().OnContextPopup = [&](TPopupMenuZarn& sender) {
    ++contextMenus;
    TMenuItem& remove = child(sender.Items(), L"Delete");
    context = std::make_unique<MenuDriver>(
        sender, std::vector<std::function<void()>>{choose(sender, remove), closeMenu()});
    context->start();
  };
  menu.OnPopup = [&](TPopupMenuZarn& sender) {
    if (++openings == 1) {
      TMenuItem& profiles = child(sender.Items(), L"Profiles");
      TMenuItem& item = child(profiles, L"other");
      rightClicked = item.weak_from_this();
      // The right button released on the profile, as the menu loop reports it.
      first = std::make_unique<MenuDriver>(
          sender, std::vector<std::function<void()>>{[&sender, &profiles, &item] {
            SendMessageW(sender.PopupListWindow(), WM_MENURBUTTONUP,
                         static_cast<WPARAM>(visibleIndex(item)),
                         static_cast<LPARAM>(profiles.Handle()));
          }});
      first->start();
      return;
    }
    std::vector<std::function<void()>> steps(10, [&] {
      auto target = rightClicked.lock();
      backAtTheProfile = backAtTheProfile || (target && menu.Items().Contains(target.get()) &&
                                              menu.selectItem.expired());
    });
    steps.push_back(closeMenu());
    second = std::make_unique<MenuDriver>(sender, std::move(steps));
    second->start();
  };
  lv->window().showPopup();
  ASSERT_TRUE(pumpUntil([&] { return openings == 2 && !menu.Tracking(); }, 8000));
  pumpFor(50);
  EXPECT_FALSE(first->stuck || second->stuck || (context && context->stuck));
  EXPECT_EQ(contextMenus, 1);
  EXPECT_EQ(asked, (std::vector<std::wstring>{L"Delete profile other?"}));
  EXPECT_TRUE(fileio::fileExists(other));
  EXPECT_TRUE(backAtTheProfile);
  EXPECT_EQ(lv->profile->Name(), L"lv");
}

// The warning box the input box shows for a refused value, once it is up.
HWND warningOver(HWND box) {
  struct Find {
    HWND box;
    HWND found = nullptr;
  } find{box};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* f = reinterpret_cast<Find*>(data);
        if (window != f->box && GetWindow(window, GW_OWNER) == f->box && IsWindowVisible(window)) {
          f->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

TEST(InputBoxWin, ARefusedNameIsToldAndTheBoxStaysOpenUntilAGoodOne) {
  HWND box = nullptr, edit = nullptr;
  std::vector<std::wstring> checked;
  int warnings = 0;
  ui::InputBoxArgs args;
  args.caption = L"Zarn";
  args.prompt = L"Profile name:";
  args.check = [&](const std::wstring& value) {
    checked.push_back(value);
    return value.find(L'/') == std::wstring::npos ? std::wstring() : L"Incorrect profile name";
  };
  args.onShown = [&](HWND b, HWND e) {
    box = b;
    edit = e;
  };
  // Types a refused name and confirms, closes the warning, then types a good one.
  int step = 0;
  ui::Timer typist;
  typist.OnTimer = [&] {
    if (box == nullptr) return;
    switch (step) {
      case 0:
        SetWindowTextW(edit, L"a/b");
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ++step;
        break;
      case 1:
        if (HWND warning = warningOver(box)) {
          ++warnings;
          PostMessageW(warning, WM_COMMAND, IDOK, 0);
          ++step;
        }
        break;
      case 2:
        if (warningOver(box) == nullptr && IsWindowVisible(box)) {
          SetWindowTextW(edit, L"home");
          PostMessageW(box, WM_COMMAND, IDOK, 0);
          ++step;
        }
        break;
      default:
        if (step++ > 200) EndDialog(box, IDCANCEL);
        break;
    }
  };
  typist.SetInterval(30);
  typist.start();
  std::wstring value = L"lv";
  EXPECT_TRUE(ui::InputBox(args, value));
  typist.stop();
  EXPECT_EQ(value, L"home");
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(checked, (std::vector<std::wstring>{L"a/b", L"home"}));

  // Cancelled, the value stays as it was.
  box = nullptr;
  ui::Timer canceller;
  canceller.OnTimer = [&] {
    if (box != nullptr) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
  };
  canceller.SetInterval(30);
  canceller.start();
  EXPECT_FALSE(ui::InputBox(args, value));
  EXPECT_EQ(value, L"home");
}

}  // namespace
}  // namespace listwin
