// What the timeline says under the cursor: the figures of a capture, and
// why the failed captures near it failed.
#include <gtest/gtest.h>

#include <algorithm>

#include "HistoryTime.h"
#include "TimelineHover.h"

namespace {

const std::time_t Morning = *ParseUtcTime("2026-12-12T05:56:10Z");

TEST(TimelineHover, FiguresOfTheCaptureUnderTheCursor) {
  const struct {
    std::vector<TTimelineReading> Readings;
    const char *Unit;
    int Decimals;
    const char *Text;
  } Cases[] = {
      {{{"US actual", 12.3456}, {"DS actual", 45.2}},
       "Mbit/s",
       3,
       "2026-12-12 05:56:10 UTC\nUS actual: 12.346 Mbit/s\nDS actual: 45.200 Mbit/s"},
      {{{"DS", -1.5}}, "dB", 1, "2026-12-12 05:56:10 UTC\nDS: -1.5 dB"},
      {{{"DS CRC", 12}, {"DS ES", 0}}, "", 0, "2026-12-12 05:56:10 UTC\nDS CRC: 12\nDS ES: 0"},
  };
  for (const auto &Case : Cases)
    EXPECT_EQ(CaptureHoverText(Morning, Case.Readings, Case.Unit, Case.Decimals), Case.Text);
}

TEST(TimelineHover, WhyTheCapturesThereFailed) {
  std::vector<TTimelineFailure> Failures = {{Morning, "Unable to connect"},
                                            {Morning + 20, ""},
                                            {Morning + 3600, "Timeout waiting for the router's prompt"}};
  const struct {
    std::time_t Offset, Within;
    const char *Text;
  } Cases[] = {
      {0, 5, "Capture failed at 2026-12-12 05:56:10 UTC: Unable to connect"},
      {10, 10,
       "Capture failed at 2026-12-12 05:56:10 UTC: Unable to connect\n"
       "Capture failed at 2026-12-12 05:56:30 UTC"},
      {3590, 10, "Capture failed at 2026-12-12 06:56:10 UTC: Timeout waiting for the router's prompt"},
      {600, 60, ""},
  };
  for (const auto &Case : Cases)
    EXPECT_EQ(FailuresHoverText(Failures, Morning + Case.Offset, Case.Within), Case.Text) << Case.Offset;

  // A column of a long history may hold hundreds: a few, then how many more.
  for (int i = 0; i < FailureLines + 3; ++i)
    Failures.push_back({Morning + 7200 + i, "Unable to connect"});
  const std::string Many = FailuresHoverText(Failures, Morning + 7200, 60);
  EXPECT_EQ(std::count(Many.begin(), Many.end(), '\n'), FailureLines);
  EXPECT_TRUE(Many.ends_with("\nand 3 more failed captures")) << Many;
}

}  // namespace
