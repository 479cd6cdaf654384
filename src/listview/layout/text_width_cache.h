// The widths of cell texts measured in the list's font, kept from one width pass to the next so
// that a refill of mostly the same texts measures only the texts it has not met before.
//
// Keys are the exact UTF-8 texts, so a width is never taken for another text. Nothing here
// knows the font: whoever changes what the measuring answers (a font, the DPI, a new window)
// must Clear() the cache. Memory follows the texts in use: its owner says how many texts it
// still wants (Trim), and when the entries outnumber twice that the cache starts afresh.
//
// Texts of up to seven bytes (numbers, short names, empty cells) live in the table itself, so
// looking one up costs one memory access, which the caller can ask for ahead (Prefetch).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TTextWidthCache {
 public:
  static std::uint32_t Hash(std::string_view text);

  // Asks for the memory that a lookup of a text with this hash will read.
  void Prefetch(std::uint32_t hash) const {
#if defined(__GNUC__)
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#else
    (void)hash;
#endif
  }

  // The width of `text`, whose Hash is `hash`; `measure(text)` is called only when the cache
  // does not know it.
  template <class Measure>
  int Width(std::string_view text, std::uint32_t hash, Measure&& measure) {
    if (!slots_.empty()) {
      const std::uint64_t key = text.size() <= kInline ? inlineKey(text) : 0;
      for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& s = slots_[i];
        if (s.hash == 0) break;
        if (s.hash == hash && (key != 0 ? s.key == key : isLong(s) && sameLong(s, text)))
          return s.width;
      }
    }
    const int width = measure(text);
    insert(text, hash, width);
    return width;
  }
  template <class Measure>
  int Width(std::string_view text, Measure&& measure) {
    return Width(text, Hash(text), measure);
  }

  // `inUse` texts at most are wanted: when the entries outnumber twice that, the cache starts
  // afresh.
  void Trim(std::size_t inUse);
  void Clear();

  std::size_t size() const {
    return entries_;
  }
  std::size_t bytes() const {
    return slots_.capacity() * sizeof(Slot) + arena_.capacity() * sizeof(std::uint32_t);
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;  // never 0 for an entry; 0 = empty
    std::int32_t width = 0;
    // A short text: its bytes, and its length + 1 in the top byte. A long one: kLong in the
    // top byte and its word offset in the arena (length, then the bytes) below.
    std::uint64_t key = 0;
  };
  static constexpr std::size_t kInline = 7;
  static constexpr std::uint64_t kLong = 0xFFull << 56;
  static constexpr std::size_t kMinSlots = 64;

  static std::uint64_t inlineKey(std::string_view text);
  static bool isLong(const Slot& s) {
    return (s.key & kLong) == kLong;
  }
  bool sameLong(const Slot& s, std::string_view text) const;
  void insert(std::string_view text, std::uint32_t hash, int width);
  void place(const Slot& slot);
  void grow();

  std::vector<Slot> slots_;           // open addressing, a power of two in size
  std::vector<std::uint32_t> arena_;  // the long texts
  std::size_t entries_ = 0;
};
