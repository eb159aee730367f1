#pragma once
// Events from consecutive captures of one router: a pure function of the
// captures, so that storing a capture and upgrading an old database find
// the same ones. Every threshold stands in EventThresholds (documented in
// docs/history.md).
//
//   TEventState State;
//   for (const TEventCapture &Capture : CapturesOfOneRouter)
//     for (const TLineEvent &Event : NextEvents(State, Capture)) ...

#include <string>
#include <vector>

#include "Capture.h"
#include "LineEvent.h"
#include "LineMarks.h"

struct TEventThresholds {
  // rate change: the actual rate of a direction moved by more than this part
  // of what it was.
  double RateChangeFraction;
  // margin low: the SNR margin of a direction fell below this, in dB.
  double MarginLowDb;
  // error burst: CRC errors, or errored seconds, of an end grew faster than
  // this many an hour...
  double CRCPerHour;
  double ESPerHour;
  // ...over at least this span, in seconds: two captures seconds apart make
  // no burst of a few errors.
  double ShortestBurstSpanS;
  // resync: the line came up (capture time less Showtime seconds) more than
  // this long after the capture before: clocks and counters disagree by a
  // little.
  double UpTimeSlackS;
  // disturber: one within this distance of a disturber before is the same.
  double DisturberMatchHz;
  // tap: one whose length is within this part of a tap's before is the same.
  double TapMatchFraction;
};

inline constexpr TEventThresholds EventThresholds{
    .RateChangeFraction = 0.05,
    .MarginLowDb = 3.0,
    .CRCPerHour = 1000,
    .ESPerHour = 60,
    .ShortestBurstSpanS = 60,
    .UpTimeSlackS = 120,
    .DisturberMatchHz = 100e3,
    .TapMatchFraction = 0.25,
};

// A capture with what its line analysis found.
struct TEventCapture {
  TCapture Capture;
  TLineMarks Marks;
};

// What the captures of one router so far leave for the next one to be
// compared with.
struct TEventState {
  std::optional<TEventCapture> LastOk;
  int Failures = 0;  // since LastOk
  std::string FirstFailureTime, FirstFailureError;
};

// The events ACapture reveals after those before it, and AState advanced
// past it. Partial captures count as successful, with what they have.
std::vector<TLineEvent> NextEvents(TEventState &AState, const TEventCapture &ACapture,
                                   const TEventThresholds &AThresholds = EventThresholds);
