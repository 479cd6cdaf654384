// Path markers, path combination and colour shading.
#include "support/zarn.h"

#include <vector>

#include "support/file_io.h"

// Text and colour helpers that work on their arguments alone and keep no state between calls.
// expandBetween copies the text outside markers unchanged and resumes after the closing character,
// so what resolve returns is not scanned for further markers. combinePath first picks the full
// path, then sets its root aside with rootOf and rebuilds the rest part by part. shadeRGB shifts
// the three colour bytes independently.
std::wstring expandBetween(const std::wstring& text, wchar_t openChar, wchar_t closeChar,
                           const std::function<std::wstring(const std::wstring&)>& resolve) {
  std::wstring out;
  std::size_t copied = 0;
  std::size_t i = 0;
  while ((i = text.find(openChar, i)) != std::wstring::npos) {
    const std::size_t close = text.find(closeChar, i + 1);
    if (close == std::wstring::npos) break;
    out += text.substr(copied, i - copied);
    out += resolve(text.substr(i + 1, close - i - 1));
    copied = i = close + 1;
  }
  out += text.substr(copied);
  return out;
}

namespace {

bool isSep(wchar_t c) {
  return c == L'\\' || c == L'/';
}

// The root of an absolute path ("C:\", "\\server\share\", "\", "/"), empty for a relative one.
std::wstring rootOf(const std::wstring& p) {
  // Tested before the single separator, which would match too. The root runs through the second
  // separator after the leading pair: \\server\share\x gives \\server\share\. If that separator is
  // absent, the whole text is the root.
  if (p.size() >= 2 && isSep(p[0]) && isSep(p[1])) {
    std::size_t k = 2, parts = 0;
    while (k < p.size() && parts < 2) {
      if (isSep(p[k])) ++parts;
      ++k;
    }
    return p.substr(0, k);
  }
  if (p.size() >= 3 && p[1] == L':' && isSep(p[2])) return p.substr(0, 3);
  if (!p.empty() && isSep(p[0])) return p.substr(0, 1);
  return {};
}

}  // namespace

std::wstring combinePath(const std::wstring& path, const std::wstring& baseDir) {
  const std::wstring pathRoot = rootOf(path);
  std::wstring full;
  if (baseDir.empty())
    full = path;
  else if (pathRoot.size() == 1 && !rootOf(baseDir).empty())  // "\x": x at the base's root
    full = rootOf(baseDir) + path.substr(1);
  else if (!pathRoot.empty())
    full = path;
  else
    full = path.empty() ? baseDir : fileio::joinPath(baseDir, path);
  const std::wstring root = rootOf(full);
  std::vector<std::wstring> parts;
  std::wstring part;
  const bool trailing = !full.empty() && isSep(full.back());
  // The extra step at full.size() closes the last part. A ".." with no part left to remove is
  // dropped, so C:\a\..\..\x becomes C:\x.
  for (std::size_t i = root.size(); i <= full.size(); ++i) {
    if (i == full.size() || isSep(full[i])) {
      if (part == L"..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != L".") {
        parts.push_back(part);
      }
      part.clear();
    } else {
      part += full[i];
    }
  }
  std::wstring out = root;
  for (auto& c : out)
    if (isSep(c)) c = fileio::kSeparator;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) out += fileio::kSeparator;
    out += parts[k];
  }
  if (trailing && !parts.empty()) out += fileio::kSeparator;
  if (out.size() >= 260) return {};
  return out;
}

std::int32_t shadeRGB(std::int32_t rgb, std::uint8_t delta) {
  std::int32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int channel = (rgb >> shift) & 0xFF;
    int d = delta;
    int shaded = channel;
    // Ends at the latest when d reaches 0. With delta 200, channel 100 fits neither way (-100,
    // 300); d becomes 100 and the result 0.
    while (true) {
      if (channel - d >= 0) {
        shaded = channel - d;
        break;
      }
      if (channel + d <= 255) {
        shaded = channel + d;
        break;
      }
      d /= 2;
    }
    out |= shaded << shift;
  }
  return out;
}
