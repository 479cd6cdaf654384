// The widths of cell texts measured in the list's font, kept from one width pass to the next so
// that a refill of mostly the same texts measures only the texts it has not met before.
//
// Keys are the exact UTF-8 texts, so a width is never taken for another text. Nothing here
// knows the font: whoever changes what the measuring answers (a font, the DPI, a new window)
// must Clear() the cache. Memory follows the texts in use: a pass stamps every entry it meets,
// and once the entries a pass did not meet outnumber the ones it did, they are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TTextWidthCache {
 public:
  // The width of `text`; `measure(text)` is called only when the cache does not know it.
  template <class Measure>
  int Width(std::string_view text, Measure&& measure) {
    const std::uint32_t hash = Hash(text);
    if (slots_.empty()) Rehash(kMinSlots);
    std::size_t i = hash & (slots_.size() - 1);
    while (slots_[i].entry != 0) {
      if (slots_[i].hash == hash) {
        Header h = header(slots_[i].entry);
        if (h.length == text.size() && equal(slots_[i].entry, text)) {
          if (h.pass != pass_) touch(slots_[i].entry);
          return h.width;
        }
      }
      i = (i + 1) & (slots_.size() - 1);
    }
    const int width = measure(text);
    insert(hash, text, width);
    return width;
  }

  // A width pass starts: the entries it meets from now on count as in use.
  void BeginPass();
  // The pass ended: when it met at least one text and most entries were not met, those go.
  void EndPass();
  void Clear();

  std::size_t size() const { return entries_; }
  std::size_t bytes() const {
    return slots_.capacity() * sizeof(Slot) + arena_.capacity() * sizeof(std::uint32_t);
  }

 private:
  // An entry in the arena: width, the pass that last met it, the text's length, then its bytes
  // padded to whole words.
  struct Header {
    std::int32_t width;
    std::uint32_t pass;
    std::uint32_t length;
  };
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;  // word offset into the arena plus one; 0 = empty
  };
  static constexpr std::size_t kMinSlots = 64;
  static constexpr std::size_t kHeaderWords = 3;

  static std::uint32_t Hash(std::string_view text);
  Header header(std::uint32_t entry) const {
    const std::uint32_t* p = &arena_[entry - 1];
    return Header{static_cast<std::int32_t>(p[0]), p[1], p[2]};
  }
  bool equal(std::uint32_t entry, std::string_view text) const;
  void touch(std::uint32_t entry);
  void insert(std::uint32_t hash, std::string_view text, int width);
  void place(std::uint32_t hash, std::uint32_t entry);
  void Rehash(std::size_t slots);

  std::vector<Slot> slots_;           // open addressing, a power of two in size
  std::vector<std::uint32_t> arena_;  // the entries, one after another
  std::size_t entries_ = 0;
  std::size_t met_ = 0;  // entries stamped with the current pass
  std::uint32_t pass_ = 1;
};
