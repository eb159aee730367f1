// The timeline's time axis: which ticks are labelled and how, the texts of
// the page, and the room around the captures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "HistoryTime.h"
#include "TimelineAxis.h"

namespace {

const std::time_t Morning = *ParseUtcTime("2026-12-12T05:56:10Z");

TEST(TimelineAxis, TickStepKeepsToTheLabelsThatFit) {
  const struct {
    double Span;
    int Ticks;
    double Step;
  } Cases[] = {
      {0, 5, 1},                     // a lone capture
      {30, 5, 10},                   // captures seconds apart
      {120, 6, 30},                  // two minutes: no longer "05:56" five times over
      {1.5 * 86400, 8, 6 * 3600},    // a day and a half
      {365 * 86400.0, 6, 91 * 86400},  // a year
      {3650 * 86400.0, 5, 730 * 86400},  // beyond the clock: whole years
      {600, 0, 600},                 // no room for more than one
  };
  for (const auto &Case : Cases) {
    EXPECT_EQ(TimeTickStep(double(Morning), double(Morning) + Case.Span, Case.Ticks), Case.Step)
        << Case.Span << " s in " << Case.Ticks;
    EXPECT_EQ(TimeTickStep(double(Morning) + Case.Span, double(Morning), Case.Ticks), Case.Step);
  }
}

// The fault this pins down: labels to the minute on ticks seconds apart.
// Every tick the axis draws (the multiples of its step) reads differently
// from every other.
TEST(TimelineAxis, NoTwoLabelsReadAlike) {
  const double Spans[] = {20, 120, 900, 3 * 3600, 1.5 * 86400, 40 * 86400, 3 * 365 * 86400.0};
  for (const double Span : Spans)
    for (const int Ticks : {3, 6, 12}) {
      const double From = double(Morning), To = From + Span;
      const double Step = TimeTickStep(From, To, Ticks);
      const TTimePrecision Precision = TickPrecision(Step);
      std::set<std::string> Labels;
      int Count = 0;
      for (double Tick = std::ceil(From / Step) * Step; Tick <= To; Tick += Step, ++Count)
        Labels.insert(TimeTickLabel(Tick, Precision));
      EXPECT_EQ(int(Labels.size()), Count) << Span << " s in " << Ticks;
      EXPECT_LE(Count, Ticks + 1) << Span << " s in " << Ticks;
    }
}

TEST(TimelineAxis, LabelsAndTexts) {
  const struct {
    double Step;
    const char *Label;
    const char *Text;
  } Cases[] = {
      {30, "2026-12-12\n05:56:10", "2026-12-12 05:56:10"},
      {60, "2026-12-12\n05:56", "2026-12-12 05:56"},
      {12 * 3600, "2026-12-12\n05:56", "2026-12-12 05:56"},
      {86400, "2026-12-12", "2026-12-12"},
  };
  for (const auto &Case : Cases) {
    EXPECT_EQ(TimeTickLabel(double(Morning), TickPrecision(Case.Step)), Case.Label) << Case.Step;
    EXPECT_EQ(TimeText(Morning, TickPrecision(Case.Step)), Case.Text) << Case.Step;
  }
}

TEST(TimelineAxis, TextsToTheSecondWhereMinutesWouldReadAlike) {
  const struct {
    std::time_t Span;
    TTimePrecision Precision;
  } Cases[] = {
      {0, TTimePrecision::Second},
      {40, TTimePrecision::Second},
      {599, TTimePrecision::Second},
      {600, TTimePrecision::Minute},
      {86400 * 30, TTimePrecision::Minute},
  };
  for (const auto &Case : Cases) {
    EXPECT_EQ(TextPrecision(Morning, Morning + Case.Span), Case.Precision) << Case.Span;
    EXPECT_EQ(TextPrecision(Morning + Case.Span, Morning), Case.Precision) << Case.Span;
  }
}

// A history of forty seconds used to get a minute either side and fill a
// fifth of the axis; now any span fills nearly all of it.
TEST(TimelineAxis, CapturesFillTheAxis) {
  for (const std::time_t Span : {1, 40, 600, 86400, 86400 * 365}) {
    const TTimeSpan Axis = TimelineAxisSpan(Morning, Morning + Span);
    EXPECT_LT(Axis.From, double(Morning)) << Span;
    EXPECT_GT(Axis.To, double(Morning + Span)) << Span;
    EXPECT_GE(double(Span) / (Axis.To - Axis.From), 0.95) << Span;
  }
  EXPECT_EQ(TimelineAxisSpan(Morning, Morning), (TTimeSpan{double(Morning) - 30, double(Morning) + 30}));
}

}  // namespace
