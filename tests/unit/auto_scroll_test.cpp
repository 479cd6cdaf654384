// The auto-scroll speed: the bands, the speed-up every five steps, and what resets it.
#include <gtest/gtest.h>

#include <vector>

#include "support/auto_scroll.h"

TEST(AutoScroll, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    int number, numerator, denominator, result;
  } cases[] = {{250, 3, 4, 188},
               {45, 3, 4, 34},
               {-250, 3, 4, -188},
               {7, 1, 2, 4},
               {-7, 1, 2, -4},
               {7, 1, -2, -4},
               {1, 1, 0, -1},
               // The product does not overflow.
               {2000000000, 3, 4, 1500000000}};
  for (const auto& c : cases)
    EXPECT_EQ(mulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << "*" << c.numerator << "/" << c.denominator;
}

TEST(AutoScroll, BandIsAQuarterOfTheControlAtMost25Pixels) {
  struct Case {
    int height, band;
  } cases[] = {{80, 20}, {200, 25}, {100, 25}, {40, 10}, {3, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(tAutoScrollSpeed(c.height, 250).WindowEdgeTolerance(), c.band) << c.height;
}

TEST(AutoScroll, IntervalShortensEveryFiveStepsDownTo15) {
  tAutoScrollSpeed speed(200, 250);
  std::vector<int> intervals;
  for (int step = 1; step <= 70; ++step) {
    EXPECT_EQ(speed.Step(50, 3, 100, 200), asLineUp);
    if (step % 5 == 0) intervals.push_back(speed.Interval());
  }
  EXPECT_EQ(intervals,
            (std::vector<int>{188, 141, 106, 80, 60, 45, 34, 26, 20, 15, 15, 15, 15, 15}));
  EXPECT_EQ(speed.ScrollCount(), 50);
}

TEST(AutoScroll, WhereTheCursorIsDecidesTheStep) {
  // Control 100 x 200, band 25: twelve steps in the top band (interval 141), then one more
  // tick at the case's point.
  struct Case {
    const char* name;
    int x, y;
    tAutoScrollAction action;
    int interval, count;
  } cases[] = {
      {"top band", 0, 24, asLineUp, 141, 13},
      {"bottom band", 100, 176, asLineDown, 141, 13},
      // Back in the middle: the speed starts again.
      {"middle", 50, 25, asReset, 250, 0},
      {"middle, bottom edge of it", 50, 175, asReset, 250, 0},
      // Sideways out of the control: nothing, and the speed is kept.
      {"left", -1, 10, asNone, 141, 12},
      {"right", 101, 190, asNone, 141, 12},
  };
  for (const auto& c : cases) {
    tAutoScrollSpeed speed(200, 250);
    for (int i = 0; i < 12; ++i)
      speed.Step(50, 0, 100, 200);
    EXPECT_EQ(speed.Step(c.x, c.y, 100, 200), c.action) << c.name;
    EXPECT_EQ(speed.Interval(), c.interval) << c.name;
    EXPECT_EQ(speed.ScrollCount(), c.count) << c.name;
  }
}
