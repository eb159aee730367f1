// Events from pairs of captures chosen by hand: each kind found at its
// threshold and not short of it, with its sentence word for word; a failed
// run between two captures found as one line down.
#include <gtest/gtest.h>

#include <functional>

#include "EventDetection.h"

namespace {

TEventCapture Ok(const char *ATime) {
  TEventCapture Row;
  TCapture &C = Row.Capture;
  C.Id = 7;
  C.Time = ATime;
  C.Name = "Vigor";
  C.Ok = true;
  C.Profile = "17A";
  C.Figures.ActualRate = {40000000, 104000000};
  C.Figures.SNRMargin = {6.0, 6.1};
  C.Figures.Counters.ElapsedTime = {7200, 7200};
  C.Figures.Counters.CRC = {10, 20};
  C.Figures.Counters.ES = {1, 2};
  Row.Marks.Disturbers = std::vector<TDisturberMark>{{7100000, "40 m amateur"}};
  Row.Marks.TapsM = std::vector<double>{20};
  return Row;
}

TEventCapture Failed(const char *ATime, const char *AError) {
  TEventCapture Row;
  Row.Capture.Id = 5;
  Row.Capture.Time = ATime;
  Row.Capture.Name = "Vigor";
  Row.Capture.Error = AError;
  return Row;
}

struct TCase {
  const char *Name;
  std::function<void(TEventCapture &)> Change;  // to the capture a quarter of an hour later
  std::vector<std::pair<TEventKind, std::string>> Expected;
};

using K = TEventKind;

// The later capture, 15 min after the first, its Showtime 900 s on.
TEventCapture Later(const TCase &ACase) {
  TEventCapture Row = Ok("2026-12-11T02:14:05Z");
  Row.Capture.Figures.Counters.ElapsedTime = {8100, 8100};
  ACase.Change(Row);
  return Row;
}

const TCase Cases[] = {
    {"nothing", [](TEventCapture &) {}, {}},
    {"showtime counter down",
     [](TEventCapture &R) {
       R.Capture.Figures.Counters.ElapsedTime = {600, 600};
       R.Capture.Figures.SNRMargin.DS = 9.0;
       R.Capture.Figures.ActualRate.DS = 100000000;
     },
     {{K::Resync, "Resync at 02:14: downstream 104.0 → 100.0 Mbit/s, margin 6.1 → 9.0 dB"}}},
    // Up an hour, but the capture before was a quarter of an hour ago.
    {"new up-time",
     [](TEventCapture &R) {
       R.Capture.Time = "2026-12-11T03:59:05Z";
       R.Capture.Figures.Counters.ElapsedTime = {3600, 3600};
     },
     {{K::Resync, "Resync at 03:59: downstream 104.0 → 104.0 Mbit/s, margin 6.1 → 6.1 dB"}}},
    {"rate within 5 %", [](TEventCapture &R) { R.Capture.Figures.ActualRate.DS = 98800000; }, {}},
    {"rate down by more than 5 %",
     [](TEventCapture &R) {
       R.Capture.Figures.ActualRate.DS = 96300000;
       R.Capture.Figures.ActualRate.US = 44000000;
     },
     {{K::RateChange, "Rate change at 02:14: upstream 40.0 → 44.0 Mbit/s, downstream 104.0 → 96.3 Mbit/s"}}},
    {"margin at the threshold", [](TEventCapture &R) { R.Capture.Figures.SNRMargin.DS = 3.0; }, {}},
    {"margin below it",
     [](TEventCapture &R) { R.Capture.Figures.SNRMargin.US = 2.5; },
     {{K::MarginLow, "Margin low at 02:14: upstream 2.5 dB, below 3.0 dB"}}},
    // 250 in a quarter of an hour is 1000 an hour: not more than that.
    {"CRC at the threshold", [](TEventCapture &R) { R.Capture.Figures.Counters.CRC.Near = 260; }, {}},
    {"CRC and errored seconds above it",
     [](TEventCapture &R) {
       R.Capture.Figures.Counters.CRC.Near = 261;
       R.Capture.Figures.Counters.ES.Far = 18;
     },
     {{K::ErrorBurst, "Error burst at 02:14: downstream 1004 CRC errors an hour, upstream 64 errored seconds an hour"}}},
    {"CRC above it at both ends: upstream first",
     [](TEventCapture &R) {
       R.Capture.Figures.Counters.CRC.Near = 261;
       R.Capture.Figures.Counters.CRC.Far = 400;
     },
     {{K::ErrorBurst, "Error burst at 02:14: upstream 1520 CRC errors an hour, downstream 1004 CRC errors an hour"}}},
    {"errors since a resync count from zero",
     [](TEventCapture &R) {
       R.Capture.Figures.Counters.ElapsedTime = {360, 360};
       R.Capture.Figures.Counters.CRC.Near = 150;
     },
     {{K::Resync, "Resync at 02:14: downstream 104.0 → 104.0 Mbit/s, margin 6.1 → 6.1 dB"},
      {K::ErrorBurst, "Error burst at 02:14: downstream 1500 CRC errors an hour"}}},
    {"disturber moved within a tone group", [](TEventCapture &R) { (*R.Marks.Disturbers)[0].FrequencyHz = 7134500; },
     {}},
    {"disturber appeared and one gone",
     [](TEventCapture &R) { R.Marks.Disturbers = std::vector<TDisturberMark>{{14200000, "20 m amateur"}}; },
     {{K::Disturber, "Disturber appeared at 02:14: 14.200 MHz (20 m amateur)"},
      {K::Disturber, "Disturber gone at 02:14: 7.100 MHz (40 m amateur)"}}},
    {"disturbers not known", [](TEventCapture &R) { R.Marks.Disturbers.reset(); }, {}},
    {"tap a little longer", [](TEventCapture &R) { R.Marks.TapsM = std::vector<double>{24}; }, {}},
    {"tap gone", [](TEventCapture &R) { R.Marks.TapsM = std::vector<double>{}; },
     {{K::Tap, "Bridged tap gone at 02:14: 20 m"}}},
    {"tap appeared", [](TEventCapture &R) { R.Marks.TapsM = std::vector<double>{20, 55}; },
     {{K::Tap, "Bridged tap appeared at 02:14: 55 m"}}},
};

TEST(EventDetection, EachKindAtItsThreshold) {
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEventState State;
    EXPECT_TRUE(NextEvents(State, Ok("2026-12-11T01:59:05Z")).empty());
    const TEventCapture Now = Later(Case);
    std::vector<std::pair<TEventKind, std::string>> Found;
    for (const TLineEvent &Event : NextEvents(State, Now)) {
      EXPECT_EQ(Event.CaptureId, 7);
      EXPECT_EQ(Event.Name, "Vigor");
      EXPECT_EQ(Event.Time, Now.Capture.Time);
      Found.emplace_back(Event.Kind, Event.Sentence);
    }
    EXPECT_EQ(Found, Case.Expected);
  }
}

// Failures before any success are no line going down; failures after one
// are, once a capture succeeds again: dated from the first failure, with its
// reason, stored with the capture that came back.
TEST(EventDetection, LineDownOnceItComesBack) {
  TEventState State;
  EXPECT_TRUE(NextEvents(State, Failed("2026-12-11T01:00:00Z", "Connection refused")).empty());
  EXPECT_TRUE(NextEvents(State, Ok("2026-12-11T01:15:00Z")).empty());
  EXPECT_TRUE(NextEvents(State, Failed("2026-12-11T01:30:00Z", "Connection refused")).empty());
  EXPECT_TRUE(NextEvents(State, Failed("2026-12-11T01:45:00Z", "Timed out")).empty());
  TEventCapture Back = Ok("2026-12-11T02:05:00Z");
  Back.Capture.Figures.Counters.ElapsedTime = {300, 300};
  const std::vector<TLineEvent> Events = NextEvents(State, Back);
  ASSERT_EQ(Events.size(), 2u);
  EXPECT_EQ(Events[0], (TLineEvent{7, "2026-12-11T01:30:00Z", "Vigor", TEventKind::LineDown, TEventSeverity::Critical,
                                   "Line down at 01:30 for 35 min (2 captures failed): Connection refused"}));
  EXPECT_EQ(Events[1].Kind, TEventKind::Resync);
  EXPECT_TRUE(NextEvents(State, Ok("2026-12-11T02:20:00Z")).empty());
}

// The names the database, the JSON and the metrics use, both ways.
TEST(EventDetection, KindAndSeverityNames) {
  std::vector<std::string> Names;
  for (const TEventKind Kind : EventKinds) {
    Names.push_back(EventKindName(Kind));
    EXPECT_EQ(EventKindNamed(Names.back()), Kind);
  }
  EXPECT_EQ(Names, (std::vector<std::string>{"resync", "rate_change", "margin_low", "error_burst", "disturber", "tap",
                                             "line_down"}));
  EXPECT_EQ(EventSeverityNamed("critical"), TEventSeverity::Critical);
  EXPECT_EQ(EventKindNamed("Resync"), std::nullopt);
}

} // namespace
