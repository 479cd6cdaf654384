// Turns a fuzzer's bytes into the values a target needs, and a check that stops the run with
// a message when a property does not hold.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }
  std::uint8_t byte() { return empty() ? 0 : data_[pos_++]; }
  template <class T>
  T integer() {
    T v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      v = static_cast<T>((static_cast<std::uint64_t>(v) << 8) | byte());
    return v;
  }
  double real() {
    const std::uint64_t bits = integer<std::uint64_t>();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  // Up to `max` bytes, or the rest.
  std::string_view bytes(std::size_t max = SIZE_MAX) {
    const std::size_t n = std::min(max, size_ - std::min(pos_, size_));
    std::string_view out(reinterpret_cast<const char*>(data_) + pos_, n);
    pos_ += n;
    return out;
  }
  // A text of up to `max` characters, each chosen by one byte from `alphabet`.
  std::wstring pick(std::wstring_view alphabet, std::size_t max) {
    std::wstring out;
    const std::size_t n = byte() % (max + 1);
    for (std::size_t i = 0; i < n && !empty(); ++i)
      out.push_back(alphabet[byte() % alphabet.size()]);
    return out;
  }
  // Raw code units of the platform's wchar_t, four bytes each: also units that no text
  // decoder makes (surrogates, values past U+10FFFF, the sign bit of a 32-bit wchar_t).
  std::wstring units(std::size_t max) {
    std::wstring out;
    while (out.size() < max && !empty())
      out.push_back(static_cast<wchar_t>(integer<std::uint32_t>()));
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};
