#include "TimelineHover.h"

#include <cstdio>
#include <cstdlib>

#include "TimelineAxis.h"

namespace {

std::string Number(double AValue, int ADecimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", ADecimals, AValue);
  return text;
}

std::string FailureLine(const TTimelineFailure &AFailure) {
  const std::string when = "Capture failed at " + TimeText(AFailure.Time, TTimePrecision::Second) + " UTC";
  return AFailure.Reason.empty() ? when : when + ": " + AFailure.Reason;
}

}  // namespace

std::string CaptureHoverText(std::time_t ATime, const std::vector<TTimelineReading> &AReadings,
                             const std::string &AUnit, int ADecimals) {
  std::string text = TimeText(ATime, TTimePrecision::Second) + " UTC";
  for (const TTimelineReading &reading : AReadings)
    text += "\n" + reading.Series + ": " + Number(reading.Value, ADecimals) + (AUnit.empty() ? "" : " " + AUnit);
  return text;
}

std::string FailuresHoverText(const std::vector<TTimelineFailure> &AFailures, std::time_t ATime,
                              std::time_t AWithin) {
  std::string text;
  int shown = 0, more = 0;
  for (const TTimelineFailure &failure : AFailures) {
    if (std::llabs(static_cast<long long>(failure.Time - ATime)) > static_cast<long long>(AWithin))
      continue;
    if (shown == FailureLines) {
      ++more;
      continue;
    }
    text += (shown++ == 0 ? "" : "\n") + FailureLine(failure);
  }
  if (more > 0)
    text += "\nand " + std::to_string(more) + " more failed capture" + (more == 1 ? "" : "s");
  return text;
}
