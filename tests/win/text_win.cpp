// Text in the system's ANSI code page, as hand-edited settings files hold it.
#include "support/text_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "plugin/platform_win.h"
#include "support/ini_file.h"

TEST(AnsiCodePage, WesternTextReadsAsTheUserWroteIt) {
  if (GetACP() != 1252) GTEST_SKIP() << "code page " << GetACP();
  EXPECT_EQ(text::fromAnsiCodePage("Caf\xE9 \x80 \x96"), L"Caf\u00e9 \u20ac \u2013");
  EXPECT_EQ(text::fromAnsiCodePage(""), L"");
  // The plug-in's settings file reads such lines through its platform.
  Win32PluginPlatform platform(nullptr);
  TMemIniFile ini(L"", [&](std::string_view bytes) { return platform.fromAnsi(bytes); });
  ASSERT_TRUE(
      ini.LoadText("[Notes]\r\n0=Ren\xE9\xE2\x96\x88"
                   "1\xE2\x96\x88"
                   "C:\\\x80.txt\r\n"));
  EXPECT_EQ(ini.ReadString(L"Notes", L"0", L""),
            L"Ren\u00e9\u2588"
            L"1\u2588C:\\\u20ac.txt");
}
