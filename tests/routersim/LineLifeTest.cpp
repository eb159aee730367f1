// The simulated line's life, connection by connection: when it is down,
// what its Showtime counters say, and when it is its changed self.
#include <gtest/gtest.h>

#include "LineLife.h"

namespace {

TEST(LineLife, ResyncsDownsChangesAndBurstsOnTheirSchedule) {
  const TLineLifeOptions Life{.ResyncEvery = 4, .DownFor = 1, .ChangeEvery = 3, .BurstEvery = 5};
  const TLineSetup Line = DemoLine();
  const struct {
    int Connection;
    bool Down, Changed;
    std::int64_t Seconds, CRC;
  } Cases[] = {
      {1, false, false, 900, 2},   {3, false, false, 2700, 6},      {4, true, true, 3600, 8},
      {5, false, true, 900, 5002}, {6, false, true, 1800, 5004},    {7, false, false, 2700, 5006},
      {9, false, false, 900, 2},   {10, false, true, 1800, 5004},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Connection);
    const TLineMoment Moment = LineMomentAt(Life, Line, Case.Connection);
    EXPECT_EQ(Moment.Down, Case.Down);
    EXPECT_EQ(Moment.Showtime, (TShowtimeState{Case.Seconds, Case.CRC}));
    EXPECT_EQ(Moment.Line.TapLengthM, Case.Changed ? 0 : Line.TapLengthM);
    EXPECT_EQ(Moment.Line.Disturbers.size(), Line.Disturbers.size() + (Case.Changed ? 1 : 0));
    EXPECT_EQ(Moment.Line.NoiseShiftDb, Line.NoiseShiftDb + (Case.Changed ? 5 : 0));
  }
}

// Without a schedule the line is as it was set up, its counters as a router
// up for days shows them.
TEST(LineLife, WithoutAScheduleNothingMoves) {
  const TLineMoment Moment = LineMomentAt({}, DemoLine(), 9);
  EXPECT_FALSE(Moment.Down);
  EXPECT_EQ(Moment.Line, DemoLine());
  EXPECT_EQ(Moment.Showtime, TShowtimeState{});
  EXPECT_STREQ(CheckLineLife({.ResyncEvery = 2, .DownFor = 2}),
               "--down-for needs --resync-every above it: the line comes back with a resync");
  EXPECT_STREQ(CheckLineLife({.ResyncEvery = 3, .DownFor = 2}), "");
}

} // namespace
