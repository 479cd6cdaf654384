// Where BookmarksZarn.ini lives: the host's plug-in configuration directory, whatever its
// length, and nowhere else.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "plugin/commands.h"
#include "plugin_scene.h"

using namespace host;

namespace {

// A host from before the length question answers it with 0 and needs a buffer of 260 units.
InterceptingSeam::Answer olderHost() {
  // Only the question without a buffer is answered here, with 0. An empty optional lets everything
  // else through to the simulated host, so the second question, the one with a buffer, still gets
  // the real directory.
  return [](Window, unsigned msg, WParam, LParam buffer) -> std::optional<LResult> {
    if (msg == NPPM_GETPLUGINSCONFIGDIR && buffer == 0) return 0;
    return std::nullopt;
  };
}

// Makes a directory current for the life of the scope.
class ScopedCurrentDirectory {
 public:
  // The old directory is saved in the initializer, before the body changes it, so the destructor
  // has the right place to go back to.
  explicit ScopedCurrentDirectory(const std::wstring& dir)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(fileio::toFsPath(dir));
  }
  ~ScopedCurrentDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST(ConfigDirectory, IsAskedByItsLengthAndUsedWholeHoweverLong) {
  TempDir base;
  std::wstring dir = base.path();
  while (dir.size() < 300)
    dir = fileio::joinPath(dir, L"a folder with a long name");
  // With an error code a refused long path gives false instead of an exception, and the test then
  // skips only the part that writes to disk.
  std::error_code ec;
  const bool created = std::filesystem::create_directories(fileio::toFsPath(dir), ec);
  PluginScene scene(dir);
  scene.start();
  auto asks = scene.host.messages(NPPM_GETPLUGINSCONFIGDIR);
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[0].lParam, 0);  // the length first, without a buffer
  EXPECT_EQ(asks[1].wParam, dir.size() + 1);
  EXPECT_EQ(panel->configDir, dir);
  EXPECT_EQ(panel->iniPath, fileio::joinPath(dir, L"BookmarksZarn.ini"));
  if (created) {
    EXPECT_TRUE(panel->saveSettings());
    EXPECT_TRUE(fileio::fileExists(panel->iniPath));
  }
}

TEST(ConfigDirectory, OlderHostWithoutTheLengthGetsTheClassicBuffer) {
  PluginScene scene;
  InterceptingSeam older(scene.host, olderHost());
  ScopedSeam seam(&older);
  scene.start();
  EXPECT_EQ(panel->configDir, scene.configDir_);
  EXPECT_EQ(scene.host.messages(NPPM_GETPLUGINSCONFIGDIR).back().wParam, kMaxPath);
}

TEST(ConfigDirectory, UnknownOrRelativeKeepsEverythingInMemoryAndTellsTheUserOnce) {
  struct {
    const char* name;
    std::wstring dir;
    bool olderHost;
  } cases[] = {
      {"NoAnswer", L"", false},
      {"Relative", L"plugins\\config", false},
      {"RelativeWithSlashes", L"plugins/config", false},
      {"TooLongForAnOlderHost", L"C:\\" + std::wstring(300, L'x'), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir elsewhere;  // where the process happens to be
    // Declared after the temporary directory and so destroyed before it: the process has left that
    // directory by the time it is removed.
    ScopedCurrentDirectory here(elsewhere.path());
    PluginScene scene;
    scene.host.setPluginsConfigDir(c.dir);
    InterceptingSeam older(scene.host, olderHost());
    std::optional<ScopedSeam> seam;
    if (c.olderHost) seam.emplace(&older);
    scene.start({{L"C:\\a.txt", "a\n", {0}}});
    EXPECT_TRUE(panel->iniPath.empty());
    EXPECT_TRUE(scene.platform.messages.empty());  // nothing to tell until something is kept
    ASSERT_TRUE(scene.host.runCommand(cmdIdOf(autohideItem)));
    ASSERT_TRUE(scene.host.runCommand(cmdIdOf(hideAfterSelectItem)));
    findTab(current.bufferid)->bookmarks.at(0).setNote(L"kept in memory");
    // Saving fails, but the two switched settings and the note stay in memory. Two commands and
    // one save have by now needed the folder, and together they leave one message.
    EXPECT_FALSE(panel->saveNotes());
    EXPECT_TRUE(settings.Autohide);
    EXPECT_TRUE(settings.HideAfterSelect);
    EXPECT_EQ(notes.size(), 1u);
    ASSERT_EQ(scene.platform.messages.size(), 1u);
    EXPECT_NE(scene.platform.messages[0].find(L"configuration folder"), std::wstring::npos);
    // A relative path would resolve against the current directory, so a settings or notes file
    // written by mistake would appear as an entry here.
    EXPECT_EQ(elsewhere.entries(), 0u);
  }
}

}  // namespace
