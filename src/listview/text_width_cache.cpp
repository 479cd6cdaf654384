// The text width cache: an open-addressing table over an arena of entries.
#include "listview/text_width_cache.h"

#include <cstring>
#include <limits>

namespace {

// Entries that a pass did not meet are kept up to this many beyond the ones it met, so that a
// small list never churns.
constexpr std::size_t kSlack = 256;

std::size_t wordsFor(std::size_t bytes) {
  return (bytes + 3) / 4;
}

}  // namespace

std::uint32_t TTextWidthCache::Hash(std::string_view text) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, text.data() + i, 8);
    h = (h ^ chunk) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  std::uint64_t tail = 0;
  if (i < text.size()) std::memcpy(&tail, text.data() + i, text.size() - i);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h);
}

bool TTextWidthCache::equal(std::uint32_t entry, std::string_view text) const {
  return text.empty() ||
         std::memcmp(&arena_[entry - 1 + kHeaderWords], text.data(), text.size()) == 0;
}

void TTextWidthCache::touch(std::uint32_t entry) {
  arena_[entry] = pass_;  // the word after the width
  ++met_;
}

void TTextWidthCache::place(std::uint32_t hash, std::uint32_t entry) {
  std::size_t i = hash & (slots_.size() - 1);
  while (slots_[i].entry != 0)
    i = (i + 1) & (slots_.size() - 1);
  slots_[i] = Slot{hash, entry};
}

void TTextWidthCache::insert(std::uint32_t hash, std::string_view text, int width) {
  const std::size_t words = kHeaderWords + wordsFor(text.size());
  // Offsets are 32-bit; a cache that would outgrow them starts afresh.
  if (arena_.size() + words >= std::numeric_limits<std::uint32_t>::max()) Clear();
  if ((entries_ + 1) * 4 > slots_.size() * 3) Rehash(slots_.size() * 2);
  const std::size_t at = arena_.size();
  arena_.resize(at + words, 0u);
  arena_[at] = static_cast<std::uint32_t>(width);
  arena_[at + 1] = pass_;
  arena_[at + 2] = static_cast<std::uint32_t>(text.size());
  if (!text.empty()) std::memcpy(&arena_[at + kHeaderWords], text.data(), text.size());
  place(hash, static_cast<std::uint32_t>(at + 1));
  ++entries_;
  ++met_;
}

void TTextWidthCache::Rehash(std::size_t slots) {
  if (slots < kMinSlots) slots = kMinSlots;
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(slots, Slot{});
  for (const Slot& s : old) {
    if (s.entry != 0) place(s.hash, s.entry);
  }
}

void TTextWidthCache::BeginPass() {
  ++pass_;
  met_ = 0;
}

void TTextWidthCache::EndPass() {
  if (met_ == 0 || entries_ - met_ <= met_ + kSlack) return;
  // Keep the entries this pass met, in a table of a size that fits them.
  std::vector<std::uint32_t> kept;
  std::size_t count = 0;
  for (std::size_t at = 0; at < arena_.size();) {
    const Header h = header(static_cast<std::uint32_t>(at + 1));
    const std::size_t words = kHeaderWords + wordsFor(h.length);
    if (h.pass == pass_) {
      kept.insert(kept.end(), arena_.begin() + static_cast<std::ptrdiff_t>(at),
                  arena_.begin() + static_cast<std::ptrdiff_t>(at + words));
      ++count;
    }
    at += words;
  }
  arena_.swap(kept);
  std::size_t slots = kMinSlots;
  while (count * 4 > slots * 3)
    slots *= 2;
  slots_.assign(slots, Slot{});
  for (std::size_t at = 0; at < arena_.size();) {
    const Header h = header(static_cast<std::uint32_t>(at + 1));
    const std::string_view text(reinterpret_cast<const char*>(&arena_[at + kHeaderWords]),
                                h.length);
    place(Hash(text), static_cast<std::uint32_t>(at + 1));
    at += kHeaderWords + wordsFor(h.length);
  }
  entries_ = count;
}

void TTextWidthCache::Clear() {
  std::vector<Slot>().swap(slots_);
  std::vector<std::uint32_t>().swap(arena_);
  entries_ = 0;
  met_ = 0;
}
