#include "TimelineAxis.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double Minute = 60, Hour = 3600, Day = 86400;

// A label a minute apart or closer would repeat its neighbour's minute.
constexpr double SecondsBelow = Minute;
constexpr double TextSecondsBelow = 10 * Minute;

constexpr double ClockSteps[] = {1,         2,         5,        10,       15,       30,       Minute,
                                 2 * Minute, 5 * Minute, 10 * Minute, 15 * Minute, 30 * Minute, Hour, 2 * Hour,
                                 3 * Hour,   6 * Hour,   12 * Hour, Day,      2 * Day,  7 * Day,  14 * Day,
                                 30 * Day,   91 * Day,   182 * Day, 365 * Day};

std::string Formatted(std::time_t ATime, const char *AFormat) {
  std::tm utc{};
  gmtime_r(&ATime, &utc);
  char text[40];
  std::strftime(text, sizeof text, AFormat, &utc);
  return text;
}

const char *TimeFormat(TTimePrecision APrecision) {
  switch (APrecision) {
  case TTimePrecision::Second: return "%Y-%m-%d %H:%M:%S";
  case TTimePrecision::Minute: return "%Y-%m-%d %H:%M";
  case TTimePrecision::Day: break;
  }
  return "%Y-%m-%d";
}

}  // namespace

double TimeTickStep(double AFrom, double ATo, int ATicks) {
  const double span = std::abs(ATo - AFrom);
  const double most = std::max(ATicks, 1);
  for (const double step : ClockSteps)
    if (span / step <= most)
      return step;
  // Beyond the clock: whole years.
  return std::ceil(span / most / ClockSteps[std::size(ClockSteps) - 1]) * ClockSteps[std::size(ClockSteps) - 1];
}

TTimePrecision TickPrecision(double AStep) {
  if (AStep < SecondsBelow)
    return TTimePrecision::Second;
  return AStep < Day ? TTimePrecision::Minute : TTimePrecision::Day;
}

std::string TimeTickLabel(double ATime, TTimePrecision APrecision) {
  const auto time = std::time_t(std::llround(ATime));
  switch (APrecision) {
  case TTimePrecision::Second: return Formatted(time, "%Y-%m-%d\n%H:%M:%S");
  case TTimePrecision::Minute: return Formatted(time, "%Y-%m-%d\n%H:%M");
  case TTimePrecision::Day: break;
  }
  return Formatted(time, "%Y-%m-%d");
}

std::string TimeText(std::time_t ATime, TTimePrecision APrecision) { return Formatted(ATime, TimeFormat(APrecision)); }

TTimePrecision TextPrecision(std::time_t AFirst, std::time_t ALast) {
  return std::abs(double(ALast) - double(AFirst)) < TextSecondsBelow ? TTimePrecision::Second
                                                                       : TTimePrecision::Minute;
}

TTimeSpan TimelineAxisSpan(std::time_t AFirst, std::time_t ALast) {
  const double first = double(std::min(AFirst, ALast)), last = double(std::max(AFirst, ALast));
  if (first == last)
    return {first - Minute / 2, last + Minute / 2};
  const double pad = (last - first) / 50;
  return {first - pad, last + pad};
}
