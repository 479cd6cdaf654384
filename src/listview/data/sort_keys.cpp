// The stable sort over keys converted once per row. Each sort column contributes what
// compareRows derives from a cell on every comparison (the integer or its fallback, the
// floating-point or date value or its fallback, or the locale's sort key for text), encoded so
// that plain byte order is the column's order, inverted for a descending column. A row's key
// is the concatenation, so one byte comparison stands for the whole compareRows; equal texts
// give equal keys, like compareRows' shortcut for exactly equal cells.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "listview/data/listview.h"
#include "listview/data/sort.h"
#include "support/locale.h"
#include "support/text.h"

namespace rowsort {

namespace {

constexpr double kFloatFallback = 2.2250738585072014E-308;
constexpr double kDateFallback = -657434.0;
constexpr long long kIntegerFallback = INT64_MIN;

struct Column {
  tDataType type;
  bool descending;
  int cell;
};

// Appends to a byte buffer through a raw pointer: keys are built byte by byte for every row.
class KeyWriter {
 public:
  explicit KeyWriter(std::string& out) : out_(out) {}
  std::size_t size() const { return at_; }
  const char* data() const { return out_.data(); }
  void integer(long long v, bool invert) {
    const std::uint64_t u = static_cast<std::uint64_t>(v) ^ 0x8000000000000000ull;
    char* p = room(8);
    for (int shift = 56; shift >= 0; shift -= 8)
      *p++ = byte(static_cast<std::uint32_t>(u >> shift), invert);
  }
  void real(double d, bool invert) {
    if (d == 0) d = 0;  // -0 and 0 are the same value
    std::uint64_t u = std::bit_cast<std::uint64_t>(d);
    u = (u >> 63) ? ~u : u ^ 0x8000000000000000ull;
    char* p = room(8);
    for (int shift = 56; shift >= 0; shift -= 8)
      *p++ = byte(static_cast<std::uint32_t>(u >> shift), invert);
  }
  // A zero byte becomes 0 0xFF and the key ends in 0 0, so that a key that is a prefix of
  // another sorts first and the next column's bytes never mix with this one's.
  void text(std::string_view key, bool invert) {
    char* p = room(key.size() * 2 + 2);
    char* const first = p;
    for (char c : key) {
      *p++ = byte(static_cast<unsigned char>(c), invert);
      if (c == '\0') *p++ = byte(0xFF, invert);
    }
    *p++ = byte(0, invert);
    *p++ = byte(0, invert);
    at_ -= key.size() * 2 + 2 - static_cast<std::size_t>(p - first);
  }

 private:
  static char byte(std::uint32_t b, bool invert) {
    return static_cast<char>(invert ? ~b & 0xFF : b & 0xFF);
  }
  char* room(std::size_t n) {
    if (at_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, at_ + n + 64));
    char* p = out_.data() + at_;
    at_ += n;
    return p;
  }
  std::string& out_;
  std::size_t at_ = 0;
};

void widen(const std::string& utf8, std::wstring& out) {
  out.clear();
  for (char c : utf8) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      out = text::fromUtf8(utf8);
      return;
    }
    out.push_back(static_cast<wchar_t>(c));
  }
}

struct Entry {
  std::uint64_t prefix;  // the key's first eight bytes, decided without touching the rest
  std::uint32_t row;
};

std::uint64_t prefixOf(const char* key, std::uint32_t length) {
  std::uint64_t p = 0;
  for (std::uint32_t k = 0; k < 8; ++k) {
    p <<= 8;
    if (k < length) p |= static_cast<unsigned char>(key[k]);
  }
  return p;
}

// A stable least-significant-digit radix sort on the prefixes, a byte at a time; a byte that is
// the same in every entry costs no pass.
void radixSortByPrefix(std::vector<Entry>& entries) {
  std::vector<Entry> other(entries.size());
  for (int shift = 0; shift < 64; shift += 8) {
    std::size_t counts[257] = {};
    for (const Entry& e : entries)
      ++counts[((e.prefix >> shift) & 0xFF) + 1];
    if (std::find(counts + 1, counts + 257, entries.size()) != counts + 257) continue;
    for (int b = 0; b < 256; ++b)
      counts[b + 1] += counts[b];
    for (const Entry& e : entries)
      other[counts[(e.prefix >> shift) & 0xFF]++] = e;
    entries.swap(other);
  }
}

}  // namespace

void stableSort(const TListViewZarn& lv, std::vector<tRow*>& rows) {
  if (rows.size() < 2 || lv.sortColumns.empty()) return;
  std::vector<Column> columns;
  for (const TListColumnZarn* c : lv.sortColumns) {
    const int p = c->Index();
    const int cell = p >= 0 && p < lv.ColumnsOrder.count() ? lv.column2default(p) : -1;
    columns.push_back(Column{c->DataType(), c->Sorted() == sDesc, cell});
  }
  const TLocale& locale = lv.locale();
  static const std::string empty;
  std::string bytes;
  std::string sortKey;
  std::wstring wide;
  KeyWriter w(bytes);
  std::vector<std::uint32_t> start(rows.size() + 1);
  bytes.resize(rows.size() * 16 * columns.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const tRow* row = rows[i];
    start[i] = static_cast<std::uint32_t>(w.size());
    for (const Column& c : columns) {
      const std::string& t =
          c.cell >= 0 && c.cell < row->count() ? row->getColumn(c.cell).txtUtf8() : empty;
      switch (c.type) {
        case cInteger:
          w.integer(value::parseInteger(std::string_view(t)).value_or(kIntegerFallback),
                    c.descending);
          break;
        case cFloat:
          w.real(value::parseFloat(std::string_view(t), locale).value_or(kFloatFallback),
                 c.descending);
          break;
        case cDate: {
          widen(t, wide);
          auto d = value::parseDateTime(wide, locale);
          w.real(d ? d->value : kDateFallback, c.descending);
          break;
        }
        default:
          widen(t, wide);
          sortKey.clear();
          locale.AppendSortKey(wide, sortKey);
          w.text(sortKey, c.descending);
          break;
      }
    }
  }
  start[rows.size()] = static_cast<std::uint32_t>(w.size());
  const char* base = w.data();
  std::vector<Entry> entries(rows.size());
  for (std::uint32_t i = 0; i < entries.size(); ++i)
    entries[i] = Entry{prefixOf(base + start[i], start[i + 1] - start[i]), i};
  // Entries are in unsorted order, and a radix sort on the prefixes keeps that order among
  // equal prefixes; only the runs of equal prefixes need the whole keys compared.
  radixSortByPrefix(entries);
  auto fullLess = [&](const Entry& a, const Entry& b) {
    const std::uint32_t la = start[a.row + 1] - start[a.row];
    const std::uint32_t lb = start[b.row + 1] - start[b.row];
    const int c = std::memcmp(base + start[a.row], base + start[b.row], std::min(la, lb));
    if (c != 0) return c < 0;
    return la < lb;
  };
  for (std::size_t first = 0; first < entries.size();) {
    std::size_t last = first + 1;
    while (last < entries.size() && entries[last].prefix == entries[first].prefix)
      ++last;
    if (last - first > 1)
      std::stable_sort(entries.begin() + first, entries.begin() + last, fullLess);
    first = last;
  }
  std::vector<tRow*> sorted;
  sorted.reserve(rows.size());
  for (const Entry& e : entries)
    sorted.push_back(rows[e.row]);
  rows.swap(sorted);
}

}  // namespace rowsort
