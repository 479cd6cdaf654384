// The auto-scroll speed.
#include "support/auto_scroll.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kMaxBand = 25;
constexpr int kMaxCount = 50;
constexpr int kStepsPerSpeedUp = 5;

}  // namespace

int mulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // Widened before multiplying, so the product of two ints cannot overflow.
  std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  std::int64_t divisor = denominator;
  if (divisor < 0) {
    divisor = -divisor;
    product = -product;
  }
  const std::int64_t half = divisor / 2;
  // Division truncates toward zero, so half is added to the magnitude and the sign restored after:
  // -7 over 2 gives -((7 + 1) / 2) = -4.
  return static_cast<int>(product >= 0 ? (product + half) / divisor
                                       : -((-product + half) / divisor));
}

tAutoScrollSpeed::tAutoScrollSpeed(int controlHeight, int scrollInterval)
    : windowEdgeTolerance_(std::min(controlHeight / 4, kMaxBand)),
      scrollInterval_(scrollInterval),
      interval_(scrollInterval) {}

void tAutoScrollSpeed::Reset() {
  scrollCount_ = 0;
  interval_ = scrollInterval_;
}

tAutoScrollAction tAutoScrollSpeed::Step(int x, int y, int width, int height) {
  if (x < 0 || x > width) return asNone;
  tAutoScrollAction action;
  // A y above or below the control also counts as in the band, so dragging past an edge keeps
  // scrolling.
  if (y < windowEdgeTolerance_) {
    action = asLineUp;
  } else if (y > height - windowEdgeTolerance_) {
    action = asLineDown;
  } else {
    Reset();
    return asReset;
  }
  // The count stops at 50, so the interval shrinks at most ten times: 100 goes 75, 56, 42 and ends
  // at 6.
  if (scrollCount_ < kMaxCount) {
    ++scrollCount_;
    if (scrollCount_ % kStepsPerSpeedUp == 0) interval_ = mulDiv(interval_, 3, 4);
  }
  return action;
}
