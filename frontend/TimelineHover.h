#pragma once
// What the timeline says under the cursor: the figures of the capture there,
// and why the failed captures there failed.

#include <ctime>
#include <string>
#include <vector>

#include "Timeline.h"

// One series' value at a capture: "DS actual", 45.2.
struct TTimelineReading {
  std::string Series;
  double Value = 0;
};

// The capture's time to the second, then a line per reading in AUnit (none
// for a count) with ADecimals: "DS actual: 45.210 Mbit/s".
std::string CaptureHoverText(std::time_t ATime, const std::vector<TTimelineReading> &AReadings,
                             const std::string &AUnit, int ADecimals);

// The failed captures within AWithin seconds of ATime, in the order of
// time, one a line with its reason; past FailureLines of them, how many
// more. Empty for none.
std::string FailuresHoverText(const std::vector<TTimelineFailure> &AFailures, std::time_t ATime,
                              std::time_t AWithin);
constexpr int FailureLines = 5;
