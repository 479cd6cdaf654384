// The popup menu inside its menu loop, fed the loop's messages: which clicks keep it open, what
// its handlers learn about the choice, and the walk down the submenus to an item.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/popup_menu.h"
#include "support/text.h"

namespace {

// A menu loop in miniature: a stack of open menu windows with their highlighted positions, a
// queue of posted messages, and an idle message whenever the queue runs dry.
class LoopMenu : public TPopupMenuCore {
 public:
  ~LoopMenu() override { EndTracking(); }  // the hooks count on this object

  // Commands for the items, and handles: the root 1000, each submenu 1001 and on.
  void build() {
    assignCommands();
    MenuHandle next = 1000;
    number(Items(), next);
  }

  TMenuItem& item(const std::wstring& caption) { return *find(Items(), caption); }

  void open() {
    InitMenu(Items().Handle());
    openWindow(Items().Handle());
  }
  void closeTop() {
    const Window top = windows.back();
    windows.pop_back();
    UninitMenuPopup(top.menu);
    if (!windows.empty()) EnterIdle(windows.back().id);
  }
  void closeAll() {
    MenuSelect(0, 0xFFFF, 0);
    while (!windows.empty())
      closeTop();
  }
  void run() {
    for (int i = 0; i < 100 && !queue.empty(); ++i) {
      auto message = queue.front();
      queue.pop_front();
      message();
      if (queue.empty() && !windows.empty()) EnterIdle(windows.back().id);
    }
  }
  TPopup& topPopup() { return *hooked.at(windows.back().id); }
  std::vector<int> highlights() const {
    std::vector<int> out;
    for (const Window& w : windows)
      out.push_back(w.highlight);
    return out;
  }

  std::vector<std::string> posts;  // what the menu asked of the platform
  int liveHooks = 0;
  bool ignoreMenuRequests = false;  // menu windows that do nothing with them (Wine)

 protected:
  unsigned menuItemId(MenuHandle menu, int position) override {
    TMenuItem* child = visibleChild(menu, position);
    if (!child || child->Count() > 0) return ~0u;
    return child->Command();
  }
  int menuItemCount(MenuHandle menu) override {
    int count = 0;
    while (visibleChild(menu, count))
      ++count;
    return count;
  }
  void postCommand(unsigned command) override {
    posts.push_back("command " + text::toUtf8(Items().Find(command)->Caption()));
    queue.push_back([this, command] { DispatchCommand(command); });
  }
  void postRunHandler() override {
    posts.push_back("run");
    queue.push_back([this] { RunSelectedHandler(); });
  }
  void postSelectItem(MenuWindow window, int position) override {
    posts.push_back("select w" + std::to_string(window) + " " + std::to_string(position));
    queue.push_back([this, window, position] {
      Window* w = windowOf(window);
      if (!w || ignoreMenuRequests) return;
      w->highlight = position;
      SelectItem(*hooked.at(window), position);
    });
  }
  void postOpenHierarchy(MenuWindow window) override {
    posts.push_back("open w" + std::to_string(window));
    queue.push_back([this, window] {
      Window* w = windowOf(window);
      if (!w || ignoreMenuRequests || w != &windows.back()) return;
      TMenuItem* child = visibleChild(w->menu, w->highlight);
      if (child && child->Handle()) openWindow(child->Handle());
    });
  }
  void postCloseLevel(MenuWindow window) override {
    posts.push_back("left w" + std::to_string(window));
    queue.push_back([this, window] {
      if (!ignoreMenuRequests && windows.size() > 1 && windows.back().id == window) closeTop();
    });
  }
  std::unique_ptr<tMenuWindowHook> hookMenuWindow(MenuWindow window, TPopup& popup) override {
    hooked[window] = &popup;
    return std::make_unique<Hook>(*this, window);
  }

 private:
  struct Window {
    MenuWindow id;
    MenuHandle menu;
    int highlight = -1;
  };
  struct Hook : tMenuWindowHook {
    Hook(LoopMenu& m, MenuWindow w) : menu(m), window(w) { ++menu.liveHooks; }
    ~Hook() override {
      --menu.liveHooks;
      menu.hooked.erase(window);
    }
    LoopMenu& menu;
    MenuWindow window;
  };

  static void number(TMenuItem& item, MenuHandle& next) {
    item.SetHandle(item.Count() > 0 || !item.Parent() ? next++ : 0);
    for (int i = 0; i < item.Count(); ++i)
      number(item.Items(i), next);
  }
  static TMenuItem* find(TMenuItem& item, const std::wstring& caption) {
    if (item.Caption() == caption) return &item;
    for (int i = 0; i < item.Count(); ++i)
      if (TMenuItem* found = find(item.Items(i), caption)) return found;
    return nullptr;
  }
  static TMenuItem* menuOf(TMenuItem& item, MenuHandle menu) {
    if (item.Handle() == menu) return &item;
    for (int i = 0; i < item.Count(); ++i)
      if (TMenuItem* found = menuOf(item.Items(i), menu)) return found;
    return nullptr;
  }
  TMenuItem* visibleChild(MenuHandle menu, int position) {
    TMenuItem* parent = menu ? menuOf(Items(), menu) : nullptr;
    if (!parent) return nullptr;
    for (int i = 0; i < parent->Count(); ++i)
      if (visibleIndex(parent->Items(i)) == position && position >= 0) return &parent->Items(i);
    return nullptr;
  }
  Window* windowOf(MenuWindow id) {
    for (Window& w : windows)
      if (w.id == id) return &w;
    return nullptr;
  }
  void openWindow(MenuHandle menu) {
    InitMenuPopup(menu);
    windows.push_back(Window{nextWindow_++, menu});
    EnterIdle(windows.back().id);
  }

  std::vector<Window> windows;
  std::deque<std::function<void()>> queue;
  std::map<MenuWindow, TPopup*> hooked;
  MenuWindow nextWindow_ = 1;
};

// The kind of menu the list view shows: toggles, an action that closes, a radio group, nested
// submenus (one with a hidden item), a separator, a disabled toggle and a plain item.
struct MenuScene {
  MenuScene() {
    TMenuItem& root = menu.Items();
    toggle(root.Add(L"Zebra"));
    root.Add(L"Settings").SetTag(1);
    TMenuItem& styles = root.Add(L"Styles");
    for (const wchar_t* name : {L"A", L"B", L"C"}) {
      TMenuItem& style = styles.Add(name);
      style.SetRadioItem(true);
      style.SetGroupIndex(1);
      toggle(style);
    }
    menu.item(L"A").SetChecked(true);
    TMenuItem& columns = root.Add(L"Columns");
    columns.Add(L"Name");
    TMenuItem& more = columns.Add(L"More");
    more.Add(L"Hidden").SetVisible(false);
    more.Add(L"Deep");
    root.Add(L"-");
    toggle(root.Add(L"Off")).SetEnabled(false);
    root.Add(L"Plain");
    menu.build();
  }
  TMenuItem& toggle(TMenuItem& item) {
    item.SetAutoCheck(true);
    item.OnClick = [this](TMenuItem& sender) {
      clicks.push_back(text::toUtf8(sender.Caption()) + " by " + std::to_string(menu.selectBy) +
                       " at " + std::to_string(menu.selected.position));
    };
    return item;
  }
  // The user points at an item of the innermost open menu.
  void hover(const wchar_t* caption) {
    TMenuItem& item = menu.item(caption);
    menu.MenuSelect(item.Command(), 0, item.Parent()->Handle());
  }
  // Opens the menu with the Styles submenu open on A.
  void openStyles() {
    menu.selectItem = menu.item(L"A").weak_from_this();
    menu.open();
    menu.run();
    menu.posts.clear();
  }

  LoopMenu menu;
  std::vector<std::string> clicks;
};

std::string by(tselectBy how) {
  return std::to_string(how);
}

}  // namespace

TEST(PopupMenuLoop, AClickKeepsTheMenuOpenUnlessTheItemIsTagged) {
  struct Case {
    const wchar_t* item;
    bool keptOpen;
    std::vector<std::string> posts;
    std::vector<std::string> checked;  // the items of the case's menu checked afterwards
  } cases[] = {
      // A toggle: its command runs while the menu stays open, and the highlight passes over
      // nothing else (-1) before coming back to redraw the new check mark.
      {L"Zebra", true, {"command Zebra", "select w1 -1", "select w1 0"}, {"Zebra"}},
      {L"Settings", false, {}, {}},
      // The checked radio item has nothing to do.
      {L"A", true, {}, {"A"}},
      // Another radio item: the highlight passes over the item that loses its check.
      {L"C", true, {"command C", "select w2 0", "select w2 2"}, {"C"}},
      // Disabled: the command is posted, and choosing a disabled item does nothing.
      {L"Off", true, {"command Off"}, {}},
      {L"Plain", true, {"command Plain"}, {}},
  };
  for (const auto& c : cases) {
    MenuScene s;
    TMenuItem& item = s.menu.item(c.item);
    if (item.Parent() != &s.menu.Items())
      s.openStyles();
    else
      s.menu.open();
    s.hover(c.item);
    EXPECT_EQ(s.menu.ButtonDown(s.menu.topPopup(), visibleIndex(item)), c.keptOpen) << c.item;
    EXPECT_EQ(s.menu.posts, c.posts) << c.item;
    s.menu.run();
    std::vector<std::string> checked;
    for (int i = 0; i < item.Parent()->Count(); ++i)
      if (item.Parent()->Items(i).Checked())
        checked.push_back(text::toUtf8(item.Parent()->Items(i).Caption()));
    EXPECT_EQ(checked, c.checked) << c.item;
    EXPECT_TRUE(s.menu.visible);
  }
}

TEST(PopupMenuLoop, HandlersLearnHowTheirItemWasChosen) {
  struct Case {
    const char* name;
    std::function<void(MenuScene&)> choose;
    std::vector<std::string> clicks;
    bool toggled;
  } cases[] = {
      {"Enter",
       [](MenuScene& s) {
         s.hover(L"Zebra");
         EXPECT_TRUE(s.menu.KeyReturn(s.menu.topPopup()));
       },
       {"Zebra by " + by(sKeyboard) + " at 0"},
       true},
      {"left button",
       [](MenuScene& s) {
         s.hover(L"Zebra");
         EXPECT_TRUE(s.menu.ButtonDown(s.menu.topPopup(), 0));
       },
       {"Zebra by " + by(sLMouse) + " at 0"},
       true},
      // Right and middle clicks call the handler alone: no check mark changes.
      {"right button",
       [](MenuScene& s) { s.menu.MenuRButtonUp(0, s.menu.Items().Handle()); },
       {"Zebra by " + by(sRMouse) + " at 0"},
       false},
      {"middle button",
       [](MenuScene& s) {
         s.hover(L"Zebra");
         s.menu.SelectItem(s.menu.topPopup(), 0);
         s.menu.MButtonDown();
       },
       {"Zebra by " + by(sMMouse) + " at 0"},
       false},
      // Where the menu loop closes the menu on every click and only then sends the command
      // (Wine), the handler still learns the item's position.
      {"closing click",
       [](MenuScene& s) {
         s.menu.item(L"Plain").OnClick = s.menu.item(L"Zebra").OnClick;
         s.hover(L"Plain");
         const unsigned command = s.menu.item(L"Plain").Command();
         s.menu.closeAll();
         s.menu.DispatchCommand(command);
       },
       {"Plain by " + by(sLMouse) + " at 6"},
       false},
      // Enter on an item that opens a submenu: the submenu opens, and the position stays
      // the submenu's.
      {"Enter on a submenu",
       [](MenuScene& s) {
         s.menu.MenuSelect(3, 0x10, s.menu.Items().Handle());
         EXPECT_FALSE(s.menu.KeyReturn(s.menu.topPopup()));
         EXPECT_EQ(s.menu.selectBy, sKeyboard);
         EXPECT_EQ(s.menu.selected.position, 3);
       },
       {},
       false},
      // A right click on an item that opens a submenu finds no item to run.
      {"right button on a submenu",
       [](MenuScene& s) { s.menu.MenuRButtonUp(2, s.menu.Items().Handle()); },
       {},
       false},
  };
  for (const auto& c : cases) {
    MenuScene s;
    s.menu.open();
    c.choose(s);
    s.menu.run();
    EXPECT_EQ(s.clicks, c.clicks) << c.name;
    EXPECT_EQ(s.menu.item(L"Zebra").Checked(), c.toggled) << c.name;
  }
}

TEST(PopupMenuLoop, RightAndMiddleClicksDoNothingWithoutRightMiddleClick) {
  MenuScene s;
  s.menu.SetRightMiddleClick(false);
  s.menu.open();
  s.menu.MenuRButtonUp(0, s.menu.Items().Handle());
  s.hover(L"Zebra");
  s.menu.MButtonDown();
  s.menu.run();
  EXPECT_EQ(s.menu.posts, std::vector<std::string>{});
  EXPECT_EQ(s.clicks, std::vector<std::string>{});
}

TEST(PopupMenuLoop, OpeningWalksTheSubmenusDownToTheItem) {
  MenuScene s;
  s.menu.selectItem = s.menu.item(L"Deep").weak_from_this();
  s.menu.open();
  s.menu.run();
  // Deep is the first visible item of More: the hidden item before it takes no place.
  EXPECT_EQ(s.menu.posts, (std::vector<std::string>{"select w1 3", "open w1", "select w2 1",
                                                    "open w2", "select w3 0"}));
  EXPECT_EQ(s.menu.highlights(), (std::vector<int>{3, 1, 0}));
  EXPECT_TRUE(s.menu.selectItem.expired());
}

TEST(PopupMenuLoop, TheWalkClosesASubmenuThatIsNotOnTheWay) {
  MenuScene s;
  s.openStyles();
  s.menu.selectItem = s.menu.item(L"Deep").weak_from_this();
  s.menu.EnterIdle(2);
  s.menu.run();
  EXPECT_EQ(s.menu.posts, (std::vector<std::string>{"left w2", "select w1 3", "open w1",
                                                    "select w3 1", "open w3", "select w4 0"}));
  EXPECT_EQ(s.menu.highlights(), (std::vector<int>{3, 1, 0}));
}

TEST(PopupMenuLoop, TheWalkEndsWhereItCannotGoOn) {
  struct Case {
    const char* name;
    const wchar_t* target;
    bool ignoreMenuRequests;
    std::vector<std::string> posts;
  } cases[] = {
      // Menu windows that ignore the requests (Wine): one try, not one per idle message.
      {"ignored", L"Deep", true, {"select w1 3", "open w1"}},
      {"hidden", L"Hidden", false, {"select w1 3", "open w1", "select w2 1", "open w2"}},
  };
  for (const auto& c : cases) {
    MenuScene s;
    s.menu.ignoreMenuRequests = c.ignoreMenuRequests;
    s.menu.selectItem = s.menu.item(c.target).weak_from_this();
    s.menu.open();
    s.menu.run();
    EXPECT_EQ(s.menu.posts, c.posts) << c.name;
    EXPECT_TRUE(s.menu.selectItem.expired()) << c.name;
  }
  // An item of another menu.
  MenuScene s;
  auto stranger = TMenuItem::Create(L"elsewhere");
  s.menu.selectItem = stranger;
  s.menu.open();
  s.menu.run();
  EXPECT_EQ(s.menu.posts, std::vector<std::string>{});
  EXPECT_TRUE(s.menu.selectItem.expired());
}

TEST(PopupMenuLoop, ClosingLetsGoOfEveryMenuWindow) {
  MenuScene s;
  s.openStyles();
  EXPECT_EQ(s.menu.liveHooks, 2);
  EXPECT_EQ(s.menu.activePopup()->handle, s.menu.item(L"Styles").Handle());
  s.menu.closeTop();
  EXPECT_EQ(s.menu.liveHooks, 1);
  EXPECT_EQ(s.menu.activePopup()->handle, s.menu.Items().Handle());
  EXPECT_TRUE(s.menu.visible);
  s.menu.closeAll();
  EXPECT_EQ(s.menu.liveHooks, 0);
  EXPECT_EQ(s.menu.activePopup(), nullptr);
  EXPECT_FALSE(s.menu.visible);
  // After the loop, messages of another menu reach nothing.
  s.menu.InitMenu(4242);
  s.hover(L"Zebra");
  s.menu.MenuRButtonUp(0, s.menu.Items().Handle());
  EXPECT_EQ(s.menu.posts, std::vector<std::string>{});
}

TEST(PopupMenuLoop, CommandsStayWithTheirItemsFromOneOpeningToTheNext) {
  MenuScene s;
  const unsigned zebra = s.menu.item(L"Zebra").Command();
  TMenuItem& added = s.menu.Items().Add(L"Added");
  auto moved = TMenuItem::Create(L"Moved");
  moved->SetCommand(zebra);  // an item from elsewhere that brings a command in use
  s.menu.Items().Add(moved);
  s.menu.build();
  EXPECT_EQ(s.menu.item(L"Zebra").Command(), zebra);
  EXPECT_NE(added.Command(), 0u);
  EXPECT_NE(moved->Command(), zebra);
  EXPECT_NE(moved->Command(), added.Command());
  EXPECT_EQ(s.menu.Items().Find(zebra), &s.menu.item(L"Zebra"));
}
