// The metrics page's line rate: only bins give it, so between the captures
// that read them it stays as the last one had it, with that capture's time.
#include <gtest/gtest.h>

#include <string>

#include "MetricsText.h"

namespace {

TCapture CaptureAt(const std::string &ATime, std::optional<std::int64_t> ALineRateUS) {
  TCapture Capture;
  Capture.Time = ATime;
  Capture.Ok = true;
  Capture.Profile = "17A";
  Capture.Figures.ActualRate.US = 9000000;
  Capture.Figures.LineRate.US = ALineRateUS;
  return Capture;
}

} // namespace

TEST(MetricsText, KeepsTheLineRateOfTheLastCaptureWithBinsAndItsTime) {
  const TCapture WithBins = CaptureAt("2026-12-10T21:45:04Z", 10000000);
  const TCapture WithoutBins = CaptureAt("2026-12-10T21:45:34Z", std::nullopt);
  EXPECT_FALSE(ReadTheBins(WithoutBins));
  ASSERT_TRUE(ReadTheBins(WithBins));
  TWatchCounts Counts;
  Counts.Captures = 2;
  const std::string Text = MetricsText("R", WithoutBins, WithBins, Counts);
  EXPECT_NE(Text.find("\ntonegraph_line_rate_bytes_per_second{router=\"R\",direction=\"us\"} 1250000\n"),
            std::string::npos)
      << Text;
  EXPECT_NE(Text.find("\n# TYPE tonegraph_last_bins_capture_timestamp_seconds gauge\n"
                      "tonegraph_last_bins_capture_timestamp_seconds{router=\"R\"} 1796939104\n"),
            std::string::npos)
      << Text;
  EXPECT_NE(Text.find("tonegraph_actual_rate_bytes_per_second{router=\"R\",direction=\"us\"} 1125000\n"),
            std::string::npos)
      << Text;
}

TEST(MetricsText, ShowsNoLineRateBeforeAnyCaptureReadTheBins) {
  const std::string Text = MetricsText("R", CaptureAt("2026-12-10T21:45:34Z", std::nullopt), std::nullopt, {});
  EXPECT_EQ(Text.find("tonegraph_line_rate"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("tonegraph_last_bins"), std::string::npos) << Text;
}

// Events counted by kind from the watch's start, every kind shown from the
// first scrape so that a rate over them has a start; resyncs on their own
// too; the line up as the last capture left it.
TEST(MetricsText, CountsEventsByKindAndSaysWhetherTheLastCaptureSucceeded) {
  TWatchCounts Counts;
  const std::string Before = MetricsText("R", std::nullopt, std::nullopt, Counts);
  EXPECT_NE(Before.find("tonegraph_events_total{router=\"R\",kind=\"line_down\"} 0\n"), std::string::npos) << Before;
  EXPECT_EQ(Before.find("tonegraph_up"), std::string::npos) << "nothing known before the first capture";
  const auto Event = [](TEventKind AKind) { return TLineEvent{1, "2026-12-11T02:14:00Z", "R", AKind, {}, "s"}; };
  Counts.Count(false, {Event(TEventKind::Resync), Event(TEventKind::Tap), Event(TEventKind::Resync)});
  Counts.Count(true, {});
  const std::string After = MetricsText("R", CaptureAt("2026-12-11T02:14:00Z", std::nullopt), std::nullopt, Counts);
  for (const char *Sample : {"tonegraph_events_total{router=\"R\",kind=\"resync\"} 2\n",
                             "tonegraph_events_total{router=\"R\",kind=\"tap\"} 1\n",
                             "tonegraph_events_total{router=\"R\",kind=\"rate_change\"} 0\n",
                             "\ntonegraph_resyncs_total{router=\"R\"} 2\n", "\ntonegraph_up{router=\"R\"} 0\n",
                             "\ntonegraph_capture_failures_total{router=\"R\"} 1\n"})
    EXPECT_NE(After.find(Sample), std::string::npos) << Sample << After;
}

// A fleet's page: each family declared once with the samples of every router
// that has them, a router not yet captured showing its counters only.
TEST(MetricsText, DeclaresEachFamilyOnceForAFleetWithASampleOfEachRouter) {
  TWatchCounts Failed;
  Failed.Count(true, {});
  const std::string Text = MetricsText(std::vector<TRouterMetrics>{
      {"north", CaptureAt("2026-12-10T21:45:04Z", 10000000), CaptureAt("2026-12-10T21:45:04Z", 10000000), {}},
      {"down", std::nullopt, std::nullopt, Failed},
      {"south", CaptureAt("2026-12-10T21:45:34Z", std::nullopt), std::nullopt, {}}});
  EXPECT_NE(Text.find("# TYPE tonegraph_captures_total counter\n"
                      "tonegraph_captures_total{router=\"north\"} 0\n"
                      "tonegraph_captures_total{router=\"down\"} 1\n"
                      "tonegraph_captures_total{router=\"south\"} 0\n"),
            std::string::npos)
      << Text;
  EXPECT_NE(Text.find("# TYPE tonegraph_up gauge\ntonegraph_up{router=\"down\"} 0\n# HELP "), std::string::npos)
      << Text;
  EXPECT_NE(Text.find("# TYPE tonegraph_actual_rate_bytes_per_second gauge\n"
                      "tonegraph_actual_rate_bytes_per_second{router=\"north\",direction=\"us\"} 1125000\n"
                      "tonegraph_actual_rate_bytes_per_second{router=\"south\",direction=\"us\"} 1125000\n# HELP "),
            std::string::npos)
      << Text;
  EXPECT_NE(Text.find("# TYPE tonegraph_line_rate_bytes_per_second gauge\n"
                      "tonegraph_line_rate_bytes_per_second{router=\"north\",direction=\"us\"} 1250000\n# HELP "),
            std::string::npos)
      << Text;
  std::size_t Declared = 0;
  for (std::size_t At = Text.find("# TYPE "); At != std::string::npos; At = Text.find("# TYPE ", At + 1))
    ++Declared;
  EXPECT_EQ(Declared, 17u) << "as many families as the page of one router with bins\n" << Text;
}
