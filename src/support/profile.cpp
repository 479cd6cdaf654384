// Profiles: where their files live, which one is active, and which exist.
#include "support/profile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "support/file_io.h"
#include "support/text.h"
#include "support/zarn.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBom = "\xEF\xBB\xBF";
const wchar_t* const kActiveProfile = L"ActiveProfile";
constexpr std::size_t kMaxActiveProfileSize = 4096;

bool isAbsolute(const std::wstring& path) {
  return !path.empty() && fileio::toFsPath(path).is_absolute();
}

bool endsWithSeparator(const std::wstring& s) {
  return !s.empty() && (s.back() == L'\\' || s.back() == L'/');
}

std::wstring withSeparator(std::wstring s) {
  if (!endsWithSeparator(s)) s += fileio::kSeparator;
  return s;
}

// The text as Windows keeps it, so that names sort the same on every platform.
std::u16string toUtf16(const std::wstring& s) {
  std::u16string out;
  out.reserve(s.size());
  for (wchar_t c : s) {
    const auto v = static_cast<std::uint32_t>(c);
    if (v > 0xFFFF && v <= 0x10FFFF) {
      out.push_back(static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(v));
    }
  }
  return out;
}

bool isDeviceName(std::wstring_view name) {
  // Windows takes the part before the first dot, without its trailing spaces.
  std::wstring base(name.substr(0, name.find(L'.')));
  while (!base.empty() && base.back() == L' ')
    base.pop_back();
  for (wchar_t& c : base)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
  if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL" || base == L"CONIN$" ||
      base == L"CONOUT$")
    return true;
  if (base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0)) {
    const wchar_t d = base[3];
    return (d >= L'0' && d <= L'9') || d == L'\u00B9' || d == L'\u00B2' || d == L'\u00B3';
  }
  return false;
}

// Unpaired surrogates, and where wchar_t has 32 bits, units past U+10FFFF: nothing that UTF-8
// or a Windows file name could hold.
bool hasUnpairedSurrogate(std::wstring_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto v = static_cast<std::uint32_t>(s[i]);
    if (v > 0x10FFFF) return true;
    if (v < 0xD800 || v > 0xDFFF) continue;
    if (sizeof(wchar_t) > 2 || v > 0xDBFF || i + 1 == s.size()) return true;
    const auto next = static_cast<std::uint32_t>(s[i + 1]);
    if (next < 0xDC00 || next > 0xDFFF) return true;
    ++i;
  }
  return false;
}

}  // namespace

std::wstring TProfilePlatform::FromAnsi(std::string_view bytes) const {
  std::wstring out;
  out.reserve(bytes.size());
  for (char c : bytes)
    out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return out;
}

std::wstring profileNameError(std::wstring_view name, std::wstring_view ext) {
  if (name.empty()) return L"the name is empty";
  for (wchar_t c : name) {
    if (static_cast<std::uint32_t>(c) < 32 ||
        std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos)
      return L"a name cannot contain < > : \" / \\ | ? * or control characters";
  }
  // Windows drops a trailing dot or space from a file name; the profile's file name ends in
  // the extension instead, so only a name without one cannot end in them.
  if (ext.empty() && (name.back() == L'.' || name.back() == L' '))
    return L"a name cannot end with a dot or a space";
  if (isDeviceName(name))
    return L"CON, PRN, AUX, NUL, COM0 to COM9 and LPT0 to LPT9 are device names on Windows";
  if (hasUnpairedSurrogate(name)) return L"the name contains an incomplete character";
  // The file is first written under its name and a temporary suffix, which must fit too.
  if (toUtf16(std::wstring(name) + std::wstring(ext)).size() + fileio::kTemporarySuffixLength >
      255) {
    return L"the name is too long";
  }
  return {};
}

bool sameProfileName(std::wstring_view a, std::wstring_view b) {
  return text::equalsIgnoreCase(a, b);
}

tProfile::tProfile(const TProfileOwner* owner, TProfilePlatform& platform)
    : owner(owner), platform_(platform) {}

void tProfile::computeSubDir() {
  if (!componentSubDir.empty()) return;
  std::vector<std::wstring> names;
  for (const TProfileOwner* o = owner; o != nullptr; o = o->ComponentOwner()) {
    std::wstring name = o->ComponentName();
    if (name.empty()) break;
    names.push_back(std::move(name));
  }
  std::wstring dir;
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    dir += *it + fileio::kSeparator;
  componentSubDir = dir;
}

void tProfile::completeSubDir() {
  if (!componentSubDir.empty()) return;
  computeSubDir();
  if (!fPath.empty()) fPath += componentSubDir;
}

void tProfile::SetPath(const std::wstring& value) {
  const std::wstring expanded = expandBetween(
      value, L'<', L'>', [this](const std::wstring& name) { return platform_.Env(name); });
  computeSubDir();
  // A path too long to be formed gives no base; the fallback is used as for a directory that
  // cannot be written.
  const std::wstring base = combinePath(expanded, platform_.ModuleDir());
  fPath = base.empty() ? std::wstring() : withSeparator(base) + componentSubDir;
  if (!isAbsolute(fPath) || !platform_.DirWritable(fPath)) {
    fPath = withSeparator(fileio::joinPath(
                fileio::joinPath(platform_.Env(L"APPDATA"), platform_.ModuleName()), L"Profiles")) +
            componentSubDir;
    // Without APPDATA the fallback is relative: it would put the profiles below whatever
    // directory happens to be current. The profiles then have no directory and no file.
    if (!isAbsolute(fPath)) fPath.clear();
    if (fPath.empty() || !platform_.DirWritable(fPath))
      platform_.ShowError(L"Access error: write denied", L"Zarn");
  }
  FullFileName = fPath.empty() ? std::wstring() : fPath + FileName;
}

bool tProfile::SetName(const std::wstring& value) {
  if (value.empty() || value == fName || !profileNameError(value, fExt).empty()) return false;
  fName = value;
  loadFailureTold_ = false;
  completeSubDir();
  FileName = fName + fExt;
  FullFileName = fPath.empty() ? std::wstring() : fPath + FileName;
  // Either way the ini holds that file's content, or nothing, and is not marked modified.
  if (!ini)
    ini = std::make_unique<TMemIniFileZarn>(
        FullFileName, [this](std::string_view bytes) { return platform_.FromAnsi(bytes); });
  else
    ini->Rename(FullFileName, true);
  if (onProfileChange) onProfileChange();
  return true;
}

void tProfile::SetExt(const std::wstring& value) {
  fExt = value;
  FileName = fName + fExt;
  FullFileName = fPath.empty() ? std::wstring() : fPath + FileName;
}

bool tProfile::makeDirectory(std::wstring* error) {
  if (fPath.empty()) {
    if (error) *error = L"there is no folder where the profiles can be written";
    return false;
  }
  if (!firstWrite) return true;
  std::error_code ec;
  const fs::path dir = fileio::toFsPath(fPath);
  fs::create_directories(dir, ec);
  // Until the directory exists, every write tries again.
  if (!fs::is_directory(dir, ec)) {
    if (error) *error = L"cannot create the directory " + fPath;
    return false;
  }
  firstWrite = false;
  return true;
}

bool tProfile::save(std::wstring* error) {
  if (!ini || !ini->Modified()) return true;
  if (owner != nullptr && owner->ComponentDesigning()) return true;
  if (ini->LoadFailed()) {
    // Writing would replace the layout that could not be read with what is in memory.
    if (!loadFailureTold_) {
      loadFailureTold_ = true;
      const std::wstring& why = ini->LoadError();
      platform_.ShowError(L"The profile could not be read from\n" + FullFileName +
                              (why.empty() ? L"" : L"\n(" + why + L")") +
                              L"\nChanges will not be saved to it.",
                          L"Zarn");
    }
    if (error) error->clear();
    return false;
  }
  return makeDirectory(error) && ini->UpdateFile(error);
}

bool tProfile::saveName(std::wstring* error) {
  if (!makeDirectory(error)) return false;
  return fileio::writeFileAtomic(fPath + kActiveProfile, kBom + text::toUtf8(fName), error);
}

std::wstring tProfile::loadName() {
  completeSubDir();
  if (fPath.empty()) return {};
  // A name is short: a larger file is no name this system stored.
  const auto bytes = fileio::readFile(fPath + kActiveProfile, kMaxActiveProfileSize);
  if (!bytes) return {};
  // Read as the ini reader reads text: UTF-8 with any number of byte-order marks or none,
  // UTF-16, and the ANSI code page of earlier versions for a name that is not UTF-8.
  const auto lines =
      decodeIniLines(*bytes, [this](std::string_view ansi) { return platform_.FromAnsi(ansi); });
  const std::wstring name = lines.empty() ? std::wstring() : lines.front();
  return profileNameError(name, fExt).empty() ? name : std::wstring();
}

bool tProfile::setNameChecked(const std::wstring& name, std::wstring* error) {
  const std::wstring why = profileNameError(name, fExt);
  if (!why.empty()) {
    platform_.ShowError(L"The profile name \"" + name + L"\" cannot be used: " + why + L".",
                        L"Zarn");
    return false;
  }
  SetName(name);
  return saveName(error);
}

bool tProfile::New(const std::wstring& name, std::wstring* error) {
  return setNameChecked(name, error);
}

bool tProfile::rename(const std::wstring& newName, std::wstring* error) {
  return setNameChecked(newName, error);
}

std::vector<std::wstring> tProfile::ProfileList() const {
  std::vector<std::wstring> names;
  std::error_code ec;
  for (fs::directory_iterator it(fileio::toFsPath(fPath), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::wstring file = fileio::fromFsPath(it->path().filename());
    // Windows matches "*.zarn" without regard to case.
    if (file.size() < fExt.size() ||
        !text::equalsIgnoreCase(std::wstring_view(file).substr(file.size() - fExt.size()), fExt))
      continue;
    std::wstring name = file.substr(0, file.size() - fExt.size());
    // A file that no profile name could have made cannot be chosen either.
    if (profileNameError(name, fExt).empty()) names.push_back(std::move(name));
  }
  // Compared as the file system does: the active "LV" is the file lv.zarn, listed once.
  if (!fName.empty() && std::none_of(names.begin(), names.end(), [this](const std::wstring& n) {
        return sameProfileName(n, fName);
      }))
    names.push_back(fName);
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return toUtf16(a) < toUtf16(b); });
  return names;
}
