// Automatic column widths: fitted columns take their measured width, scaled columns share what
// is left in proportion to their widths, and one pixel of the client width always stays free.
//
// Measured widths are kept by text (TTextWidthCache), so a refill of mostly the same texts
// measures only its new ones. The widest text of a content column is known without walking
// the rows: its cells' widths are counted (TContentWidths) as rows enter and leave and cells
// change, each looked up while the cell is at hand. Rows are walked only to build those counts
// (a new font, a column that starts following its content) and while image lists are set,
// whose widths a cell adds by its own image and state.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "listview/data/listview.h"
#include "listview/layout/content_widths.h"
#include "listview/layout/text_width_cache.h"
#include "support/text.h"

namespace {

// No column gets less unless its maximum says so (at 96 DPI).
constexpr int kMinAutoWidth = 15;
// Text margins of a cell, left and right together (at 96 DPI).
constexpr int kCellMargins = 6;

// `pixels` at 96 DPI, at `dpi`, rounded to the nearest pixel.
int scaled(int pixels, int dpi) {
  return dpi <= 0 || dpi == 96 ? pixels : (pixels * dpi + 48) / 96;
}

constexpr bool isHeaderMode(tAutoWidth mode) {
  return mode == aHeader || mode == aContentHeader || mode == aScaleHeader ||
         mode == aScaleContentHeader;
}

constexpr bool isScaledMode(tAutoWidth mode) {
  return mode == aScale || mode == aScaleHeader || mode == aScaleContent ||
         mode == aScaleContentHeader;
}

bool isFixed(const TListColumnZarn& c) {
  return c.AutoWidth() == aNone ||
         (c.MinWidth() != 0 && c.MaxWidth() != 0 && c.MinWidth() == c.MaxWidth());
}

bool hasImage(const TImageListInfo& images, int index) {
  return images.present && index >= 0 && index < images.count;
}

// How many rows apart the stages of the walk over the rows run, and the ring of text hashes
// between them.
constexpr std::size_t kAhead = 8;
constexpr std::size_t kRing = 16;

inline void prefetch(const void* p) {
#if defined(__GNUC__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

int clampToInt(long long v) {
  return static_cast<int>(
      std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// One content column measured in the walk over the rows.
struct TListViewZarn::WidthJob {
  WidthJob(int position, int cell) : position(position), cell(cell) {}
  int position;  // shown position
  int cell;      // the default column whose cells it shows; -1 none
  int width = 0;
  // The text of the row before and its width: runs of equal texts are looked up once.
  std::string_view lastText;
  int lastWidth = -1;
  TWidthHistogram* build = nullptr;  // counts every cell's text width when set
};

bool TListViewZarn::widthSourceChanged() {
  if (widthCacheControl_ == control_) return false;
  if (widthCache_) widthCache_->Clear();
  if (contentWidths_) contentWidths_->invalidateAll();
  widthCacheControl_ = control_;
  return true;
}

int TListViewZarn::textWidth(std::string_view utf8) {
  if (!widthCache_) widthCache_ = std::make_unique<TTextWidthCache>();
  const TListControl& control = *control_;
  return widthCache_->Width(
      utf8, [&control](std::string_view t) { return control.TextWidth(text::fromUtf8(t), false); });
}

void TListViewZarn::countRow(const tRow& row, bool add) {
  if (!contentWidths_ || !contentWidths_->anyValid()) return;
  if (!HandleAllocated() || widthSourceChanged()) {
    contentWidths_->invalidateAll();
    return;
  }
  for (int d = 0; d < static_cast<int>(defaults.columns.size()); ++d) {
    TWidthHistogram* h = contentWidths_->valid(d);
    if (h == nullptr) continue;
    // A missing cell reads as empty text.
    const int w = contentWidths_->width(d, row.cellText(d),
                                        [this](std::string_view t) { return textWidth(t); });
    if (add) {
      h->add(w);
    } else if (!h->remove(w)) {
      contentWidths_->invalidate(d);
    }
  }
}

void TListViewZarn::CellTextChanging(const tRow::tcolumn& cell, std::string_view newText) {
  if (!contentWidths_) return;
  TWidthHistogram* h = contentWidths_->valid(cell.index);
  if (h == nullptr) return;
  if (!HandleAllocated() || widthSourceChanged()) {
    contentWidths_->invalidateAll();
    return;
  }
  const auto measure = [this](std::string_view t) { return textWidth(t); };
  if (!h->remove(contentWidths_->width(cell.index, cell.txtUtf8(), measure))) {
    contentWidths_->invalidate(cell.index);
    return;
  }
  h->add(contentWidths_->width(cell.index, newText, measure));
}

void TListViewZarn::measureContent(std::vector<WidthJob>& jobs) {
  if (jobs.empty() || !HandleAllocated()) return;
  if (!widthCache_) widthCache_ = std::make_unique<TTextWidthCache>();
  widthSourceChanged();
  TTextWidthCache& cache = *widthCache_;
  const TListControl& control = *control_;
  const auto measure = [&control](std::string_view utf8) {
    return control.TextWidth(text::fromUtf8(utf8), false);
  };
  const TImageListInfo small = control.SmallImages();
  const TImageListInfo state = control.StateImages();
  const auto textOf = [](const tRow* row, const WidthJob& job) { return row->cellText(job.cell); };

  // Rows and their cells lie anywhere on the heap, and so do the cache's entries. The walk
  // asks for them ahead, in stages: a row, then its cells once the row has arrived, then the
  // cache entries of its texts once the cells have; each text's hash waits in a ring.
  const std::vector<tRow*>& rows = filtered() ? orignRows.fRows : Rows->fRows;
  const std::size_t n = rows.size();
  const std::size_t m = jobs.size();
  std::vector<std::uint32_t> hashes(kRing * m);
  const auto hashAhead = [&](std::size_t r) {
    for (std::size_t j = 0; j < m; ++j) {
      const std::string_view txt = textOf(rows[r], jobs[j]);
      // A text equal to the one in the row before is not looked up again (below).
      if (r > 0 && txt == textOf(rows[r - 1], jobs[j])) continue;
      const std::uint32_t h = TTextWidthCache::Hash(txt);
      hashes[(r % kRing) * m + j] = h;
      cache.Prefetch(h);
    }
  };
  for (std::size_t r = 0; r < std::min(n, kAhead); ++r)
    hashAhead(r);
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 3 * kAhead < n) prefetch(rows[i + 3 * kAhead]);
    if (i + 2 * kAhead < n) {
      for (const WidthJob& job : jobs) {
        if (const void* cell = rows[i + 2 * kAhead]->cellStorage(job.cell)) prefetch(cell);
      }
    }
    if (i + kAhead < n) hashAhead(i + kAhead);

    const tRow* row = rows[i];
    const int stateExtra = state.present && row->stateIndex >= 0 ? state.width + 3 : 0;
    for (std::size_t j = 0; j < m; ++j) {
      WidthJob& job = jobs[j];
      const std::string_view txt = textOf(row, job);
      int extra = job.position == 0 ? stateExtra : 0;
      if (hasImage(small, row->cellImage(job.cell))) extra += small.width + 2;
      if (job.lastWidth < 0 || txt != job.lastText) {
        job.lastWidth = cache.Width(txt, hashes[(i % kRing) * m + j], measure);
        job.lastText = txt;
      }
      job.width = std::max(job.width, extra + job.lastWidth);
      if (job.build != nullptr) job.build->add(job.lastWidth);
    }
  }
}

int TListViewZarn::fittedWidth(int index, tAutoWidth mode, int content,
                               const TImageListInfo& small) const {
  const TListColumnZarn& column = *Columns[index];
  int w = 0;
  if (isContentMode(mode)) w = column.DataType() == cBool ? checkboxSize.cx : content;
  if (isHeaderMode(mode) && HandleAllocated()) {
    int h = control_->TextWidth(column.Caption(), true);
    if (hasImage(small, column.ImageIndex())) h += small.width + 2;
    w = std::max(w, h);
  }
  int result = clampToInt(static_cast<long long>(w) + scaled(kCellMargins, Dpi));
  if (result < column.MinWidth()) result = column.MinWidth();
  if (result < scaled(kMinAutoWidth, Dpi)) result = scaled(kMinAutoWidth, Dpi);
  // The maximum comes last so that a maximum below the floor wins over it, also for a short
  // measure.
  if (column.MaxWidth() > 0 && result > column.MaxWidth()) result = column.MaxWidth();
  return result;
}

int TListViewZarn::measureColumnWidth(int index, tAutoWidth mode) {
  if (index < 0 || index >= Columns.Count()) return 0;
  std::vector<WidthJob> jobs;
  if (isContentMode(mode) && Columns[index]->DataType() != cBool) {
    jobs.emplace_back(index, index < ColumnsOrder.count() ? column2default(index) : -1);
    measureContent(jobs);
  }
  const TImageListInfo small = HandleAllocated() ? control_->SmallImages() : TImageListInfo{};
  return fittedWidth(index, mode, jobs.empty() ? 0 : jobs.front().width, small);
}

void TListViewZarn::FontsChanged() {
  if (widthCache_) widthCache_->Clear();
  if (contentWidths_) contentWidths_->invalidateAll();
}

std::size_t TListViewZarn::TextWidthCacheBytes() const {
  return widthCache_ ? widthCache_->bytes() : 0;
}

void TListViewZarn::AutoWidthColumnsDo(bool ignoreColumnsUpdating, int freeWidth) {
  if (!HandleAllocated() || loading || (columnsUpdating() && !ignoreColumnsUpdating)) return;
  if (freeWidth == 0) freeWidth = ClientWidth;
  lastClientAutoWidth = freeWidth;
  if (freeWidth <= 1) return;
  long long free = freeWidth - 1;  // one pixel always stays free

  const int n = Columns.Count();
  const TImageListInfo small = control_->SmallImages();
  const TImageListInfo state = control_->StateImages();
  widthSourceChanged();
  if (!contentWidths_) contentWidths_ = std::make_unique<TContentWidths>();
  contentWidths_->reserve(defaults.columns.size());
  // A cell's image and state add to its width, so with image lists every row is walked. The
  // counts cover the listed rows, which are the displayed ones unless rows added to the sorted
  // list wait for the end of the data batch. A filtered list is measured by every listed row,
  // hidden ones too, so that its columns keep their widths while the filter changes.
  const bool countsServe =
      !small.present && !state.present &&
      (filtered() || (rowsAddedWhileSorted_.empty() && Rows->count() == orignRows.count()));
  std::vector<int> content(static_cast<std::size_t>(n), 0);
  std::vector<WidthJob> walk;
  std::vector<char> followed(defaults.columns.size(), 0);
  for (int p = 0; p < n; ++p) {
    const TListColumnZarn& c = *Columns[p];
    if (isFixed(c) || c.AutoWidth() == aScale || !isContentMode(c.AutoWidth()) ||
        c.DataType() == cBool)
      continue;
    int d = p < ColumnsOrder.count() ? column2default(p) : -1;
    if (d >= static_cast<int>(followed.size())) d = -1;  // no record: its cells are never set
    if (d >= 0) followed[static_cast<std::size_t>(d)] = 1;
    if (countsServe && d >= 0) {
      if (TWidthHistogram* h = contentWidths_->valid(d)) {
        content[static_cast<std::size_t>(p)] = h->widest();
        continue;
      }
    }
    walk.emplace_back(p, d);
    if (countsServe && d >= 0) walk.back().build = &contentWidths_->rebuild(d);
  }
  // Columns that no longer follow their content cost nothing more when cells change.
  for (int d = 0; d < static_cast<int>(followed.size()); ++d) {
    if (!followed[static_cast<std::size_t>(d)]) contentWidths_->invalidate(d);
  }
  if (!walk.empty()) {
    measureContent(walk);
    for (const WidthJob& job : walk)
      content[static_cast<std::size_t>(job.position)] = job.width;
  }

  bool changed = false;
  const auto setWidth = [&](TListColumnZarn* column, int w) {
    // The first change opens the batch, so that a pass changing nothing leaves drawing alone.
    if (!changed) BeginColumnsUpdate(true);
    changed = true;
    column->SetWidth(w);
  };

  struct Scaled {
    TListColumnZarn* column;
    int lower;
    int upper;  // 0: none
    int old;
    long long weight;
  };
  std::vector<Scaled> pool;
  long long sum = 0;
  for (int p = 0; p < n; ++p) {
    TListColumnZarn* c = Columns[p];
    const int fw = c->getFWidth();
    const tAutoWidth mode = c->AutoWidth();
    if (isFixed(*c)) {
      free -= fw;
    } else if (!isScaledMode(mode)) {
      const int m = fittedWidth(p, mode, content[static_cast<std::size_t>(p)], small);
      free -= m;
      if (m != fw) setWidth(c, m);
    } else {
      const int lower = mode == aScale
                            ? c->MinWidth()
                            : fittedWidth(p, mode, content[static_cast<std::size_t>(p)], small);
      // A width the control reports as negative carries no weight.
      const long long weight = std::max(fw, 0);
      pool.push_back(Scaled{c, lower, c->MaxWidth(), fw, weight});
      sum += weight;
    }
  }

  while (sum > 0) {
    const double ratio = static_cast<double>(free) / static_cast<double>(sum);
    sum = 0;
    bool settled = true;
    for (std::size_t k = pool.size(); k-- > 0;) {
      Scaled& e = pool[k];
      // |ratio * weight| never exceeds |free|: the weight is part of the sum.
      const long long share = static_cast<long long>(std::trunc(ratio * e.weight));
      long long w = std::max<long long>(share, scaled(kMinAutoWidth, Dpi));
      if (w < e.lower) {
        w = e.lower;
      } else if (e.upper > 0 && w > e.upper) {
        w = e.upper;
      }
      if (w == share) {
        e.weight = w;
        sum += w;
      } else {
        if (w != e.old) setWidth(e.column, clampToInt(w));
        free -= w;
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
        settled = false;
      }
    }
    if (settled) break;
  }
  for (std::size_t k = pool.size(); k-- > 0;) {
    const Scaled& e = pool[k];
    if (e.weight != std::max(e.old, 0)) setWidth(e.column, clampToInt(e.weight));
  }

  if (changed) EndColumnsUpdate(true, false);
  // The texts still wanted are at most those of the content cells.
  if (widthCache_) {
    std::size_t cells = 0;
    for (char f : followed)
      cells += f ? static_cast<std::size_t>(orignRows.count()) : 0;
    widthCache_->Trim(cells);
  }
}
