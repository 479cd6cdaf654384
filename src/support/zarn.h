// Small utilities of the list view and its profiles: markers in paths, path combination and
// colour shading. The ones that ask Windows live in zarn_win.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Replaces each openChar...closeChar marker by what `resolve` returns for the text between;
// an openChar without a later closeChar stays as it is.
std::wstring expandBetween(const std::wstring& text, wchar_t openChar, wchar_t closeChar,
                           const std::function<std::wstring(const std::wstring&)>& resolve);

// An absolute `path` as it is, a relative one below `baseDir` (one that starts with a single
// separator at the root of baseDir), with "." and ".." resolved,
// the way Windows combines paths ("\" and "/" both separate; the result uses the platform's
// separator). Empty when the result would not fit the 260-character limit.
std::wstring combinePath(const std::wstring& path, const std::wstring& baseDir);

// Shifts each channel of an RGB colour (0x00BBGGRR) by delta: darker when it can, else
// lighter, else with half the delta.
std::int32_t shadeRGB(std::int32_t rgb, std::uint8_t delta);
