// Messages to the editor views go through the views' direct function when the editor gives one
// and the caller is on the view's thread; the host's messages, posted ones and any other
// window's always go as messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin_scene.h"

using namespace host;
using testing::ElementsAre;

namespace {

// The simulator behind a seam whose editor views belong to another thread than the caller.
class OtherThreadSeam final : public HostSeam {
 public:
  explicit OtherThreadSeam(sim::HostSim& sim) : sim_(sim) {}
  LResult send(Window window, unsigned msg, WParam w, LParam l) override {
    return sim_.send(window, msg, w, l);
  }
  bool post(Window window, unsigned msg, WParam w, LParam l) override {
    return sim_.post(window, msg, w, l);
  }
  std::uintptr_t callingThread() const override { return 1; }
  std::uintptr_t windowThread(Window window) const override {
    return sim_.viewOf(window) >= 0 ? 2 : 1;
  }

 private:
  sim::HostSim& sim_;
};

class EditorDirect : public PanelFixture {
 protected:
  // A session that collects both views, toggles, jumps and deletes: every kind of editor
  // message the panel sends.
  void work() {
    start({{L"C:\\a.txt", numberedLines(30), {2, 9}}, {L"C:\\b.txt", numberedLines(10), {4}, 1}});
    settings.Tabs = 1;
    scene.visitAllTabs();
    scene.host.toggleBookmark(0, 20);
    panel().UpdatePanel(true, 0);
    panel().gotoRow(0, true);
    if (tbookmark* b = tpanel::rowBookmark(panel().lv->Rows->getRow(1)))
      panel().deleteBookmark(*b, true);
    scene.host.runPosted();
  }
  bool toEditor(const sim::LoggedMessage& m) const { return scene.host.viewOf(m.window) >= 0; }
};

TEST_F(EditorDirect, EditorViewsAnswerThroughTheirDirectFunctionAndTheHostByMessage) {
  work();
  EXPECT_THAT(panel().rows(),
              ElementsAre(L"line 3||3|a.txt", L"line 21||21|a.txt", L"line 5||5|b.txt"));
  const sim::HostSim& host = scene.host;
  // Each view was asked once for its function and its pointer, by message.
  for (unsigned msg : {SCI_GETDIRECTFUNCTION, SCI_GETDIRECTPOINTER}) {
    const auto asked = host.messages(msg);
    ASSERT_EQ(asked.size(), 2u) << msg;
    EXPECT_NE(asked[0].window, asked[1].window);
    for (const auto& m : asked) {
      EXPECT_TRUE(toEditor(m));
      EXPECT_FALSE(m.direct);
    }
  }
  int direct = 0;
  std::set<Window> directViews;
  for (const sim::LoggedMessage& m : host.log()) {
    if (m.msg == SCI_GETDIRECTFUNCTION || m.msg == SCI_GETDIRECTPOINTER) continue;
    if (!toEditor(m)) {
      EXPECT_FALSE(m.direct) << "host message " << m.msg;
    } else if (m.posted) {
      EXPECT_FALSE(m.direct) << "posted editor message " << m.msg;
    } else {
      EXPECT_TRUE(m.direct) << "editor message " << m.msg;
      directViews.insert(m.window);
      ++direct;
    }
  }
  EXPECT_EQ(direct, host.directCalls());
  EXPECT_GT(direct, 20);
  EXPECT_EQ(directViews.size(), 2u);
  // The jump and the deletion reached the editor through the direct function too.
  for (unsigned msg : {SCI_GOTOLINE, SCI_MARKERDELETE, SCI_MARKERNEXT, SCI_GETLINE}) {
    const auto sent = host.messages(msg);
    ASSERT_FALSE(sent.empty()) << msg;
    EXPECT_TRUE(sent.back().direct) << msg;
  }
  // The marker's look is still posted to both views.
  ASSERT_EQ(host.messages(SCI_MARKERDEFINE).size(), 2u);
  EXPECT_TRUE(host.messages(SCI_MARKERDEFINE)[0].posted);
}

TEST_F(EditorDirect, WithoutADirectFunctionOrFromAnotherThreadEditorMessagesAreSent) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<HostSeam>(sim::HostSim&)> seam;
  } cases[] = {
      {"an editor that gives no direct function",
       [](sim::HostSim& sim) {
         return std::make_unique<InterceptingSeam>(
             sim, [](Window, unsigned, WParam, LParam) { return std::nullopt; });
       }},
      {"views of another thread",
       [](sim::HostSim& sim) { return std::make_unique<OtherThreadSeam>(sim); }},
  };
  for (const Case& c : cases) {
    PluginScene other;
    other.withList = true;
    const std::unique_ptr<HostSeam> seam = c.seam(other.host);
    ScopedSeam installed(seam.get());
    other.start({{L"C:\\a.txt", numberedLines(30), {2, 9}}});
    other.listPanel().UpdatePanel(true, 0);
    other.host.toggleBookmark(0, 20);
    EXPECT_THAT(other.listPanel().rows(),
                ElementsAre(L"line 3||3|a.txt", L"line 10||10|a.txt", L"line 21||21|a.txt"))
        << c.name;
    EXPECT_EQ(other.host.directCalls(), 0) << c.name;
    EXPECT_GT(other.count(SCI_MARKERNEXT), 0) << c.name;
    // Not even asked from another thread.
    if (dynamic_cast<OtherThreadSeam*>(seam.get()) != nullptr) {
      EXPECT_EQ(other.count(SCI_GETDIRECTFUNCTION), 0) << c.name;
    }
  }
}

TEST_F(EditorDirect, AnotherSeamInstalledAsksTheViewsAgain) {
  start({{L"C:\\a.txt", numberedLines(10), {2}}});
  EXPECT_EQ(scene.count(SCI_GETDIRECTFUNCTION), 1);
  {
    InterceptingSeam plain(scene.host,
                           [](Window, unsigned, WParam, LParam) { return std::nullopt; });
    ScopedSeam installed(&plain);
    scene.host.clearLog();
    panel().UpdatePanel(true, 0);
    EXPECT_EQ(scene.host.directCalls(), 0);
  }
  // Back to the simulator's own seam: its function is asked for again, and used.
  scene.host.clearLog();
  scene.host.toggleBookmark(0, 5);
  EXPECT_EQ(scene.count(SCI_GETDIRECTFUNCTION), 1);
  EXPECT_GT(scene.host.directCalls(), 0);
  EXPECT_EQ(panel().rows().size(), 2u);
}

}  // namespace
