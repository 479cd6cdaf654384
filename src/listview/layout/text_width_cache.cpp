// The text width cache: an open-addressing table with the short texts inside it and the long
// ones in an arena beside it.
#include "listview/layout/text_width_cache.h"

#include <cstring>
#include <limits>

namespace {

// A small list never starts afresh.
constexpr std::size_t kSlack = 256;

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
  const auto folded = static_cast<std::uint32_t>(h ^ (h >> 32));
  return folded != 0 ? folded : 1;
}

std::uint64_t TTextWidthCache::inlineKey(std::string_view text) {
  std::uint64_t key = static_cast<std::uint64_t>(text.size() + 1) << 56;
  for (std::size_t i = 0; i < text.size(); ++i)
    key |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  return key;
}

bool TTextWidthCache::sameLong(const Slot& s, std::string_view text) const {
  const auto at = static_cast<std::size_t>(s.key & 0xFFFFFFFFull);
  return arena_[at] == text.size() && std::memcmp(&arena_[at + 1], text.data(), text.size()) == 0;
}

void TTextWidthCache::place(const Slot& slot) {
  std::size_t i = slot.hash & (slots_.size() - 1);
  while (slots_[i].hash != 0)
    i = (i + 1) & (slots_.size() - 1);
  slots_[i] = slot;
}

void TTextWidthCache::grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? kMinSlots : old.size() * 2, Slot{});
  for (const Slot& s : old) {
    if (s.hash != 0) place(s);
  }
}

void TTextWidthCache::insert(std::string_view text, std::uint32_t hash, int width) {
  Slot slot{hash, width, 0};
  if (text.size() <= kInline) {
    slot.key = inlineKey(text);
  } else {
    const std::size_t words = 1 + (text.size() + 3) / 4;
    // Offsets are 32-bit; a cache that would outgrow them starts afresh.
    if (arena_.size() + words >= std::numeric_limits<std::uint32_t>::max()) Clear();
    const std::size_t at = arena_.size();
    arena_.resize(at + words, 0u);
    arena_[at] = static_cast<std::uint32_t>(text.size());
    std::memcpy(&arena_[at + 1], text.data(), text.size());
    slot.key = kLong | at;
  }
  // At most seven entries in eight slots: probes stay short and the table small.
  if ((entries_ + 1) * 8 > slots_.size() * 7) grow();
  place(slot);
  ++entries_;
}

void TTextWidthCache::Trim(std::size_t inUse) {
  if (entries_ > 2 * inUse + kSlack) Clear();
}

void TTextWidthCache::Clear() {
  std::vector<Slot>().swap(slots_);
  std::vector<std::uint32_t>().swap(arena_);
  entries_ = 0;
}
