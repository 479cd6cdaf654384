// The product DLL's version resource, read back the way Windows and the editor's plug-in
// manager read it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fixture_win.h"
#include "zarn_version.h"

namespace e2e {
namespace {

// Checks the version resource of the built DLL against the constants the build uses. Before each
// test the fixture copies the whole resource into a byte buffer, and the tests query that buffer
// for the binary version block and the string table. The pointers that queries return point into
// the buffer, so they hold only while it is alive and not resized.
std::wstring Widen(const char* text) {
  // Each char is widened by itself, with no code page, so the text has to be ASCII.
  return std::wstring(text, text + std::char_traits<char>::length(text));
}

class VersionResourceTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so no test queries an unfilled buffer.
  void SetUp() override {
    const std::wstring path = ProgramDirectory() + L"product\\BookmarksZarn.dll";
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    data_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data_.data()));
  }
  // A text of the US English, Unicode string table; empty when missing.
  std::wstring Text(const wchar_t* name) {
    // The key is hexadecimal: language 0409, then code page 04B0, which is 1200, UTF-16.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data_.data(), query.c_str(), &value, &length) || !value) return {};
    return static_cast<const wchar_t*>(value);
  }
  std::vector<BYTE> data_;
};

TEST_F(VersionResourceTest, FileAndProductVersionAreTheProductsVersion) {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_NE(fixed, nullptr);
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // MAKELONG takes the low word first, hence minor before major: version 2.5 gives 0x00020005.
  const DWORD high = MAKELONG(ZARN_VERSION_MINOR, ZARN_VERSION_MAJOR);
  const DWORD low = MAKELONG(ZARN_VERSION_TWEAK, ZARN_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
  EXPECT_EQ(fixed->dwFileFlags & VS_FF_DEBUG, 0u);

  // The texts say the same version, in the four-number form the plug-in list compares.
  const std::wstring version =
      std::to_wstring(ZARN_VERSION_MAJOR) + L"." + std::to_wstring(ZARN_VERSION_MINOR) + L"." +
      std::to_wstring(ZARN_VERSION_PATCH) + L"." + std::to_wstring(ZARN_VERSION_TWEAK);
  EXPECT_EQ(Widen(ZARN_VERSION_TEXT), version);
  EXPECT_EQ(Text(L"FileVersion"), version);
  EXPECT_EQ(Text(L"ProductVersion"), version);
}

TEST_F(VersionResourceTest, NamesTheProductItsDescriptionAndItsCopyright) {
  EXPECT_EQ(Text(L"ProductName"), L"BookmarksZarn");
  EXPECT_EQ(Text(L"OriginalFilename"), L"BookmarksZarn.dll");
  EXPECT_EQ(Text(L"FileDescription"), Widen(ZARN_DESCRIPTION));
  // Equality with the macro would accept whatever text it holds; this also requires the editor's
  // name in it.
  EXPECT_NE(Text(L"FileDescription").find(L"Notepad++"), std::wstring::npos);
  EXPECT_NE(Text(L"LegalCopyright").find(L"BookmarksZarn developers"), std::wstring::npos);
  EXPECT_EQ(Text(L"CompanyName"), L"BookmarksZarn developers");
}

}  // namespace
}  // namespace e2e
