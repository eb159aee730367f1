#pragma once
// The time axis of the timeline and the waterfall under it: which ticks it
// labels, how a label and a time in the page's texts are written, and how
// much time the axis shows around the captures. All in UTC.
//
// A label says no more than its neighbours need to tell it apart, and never
// less: captures seconds apart get seconds, and no two labels read the same.

#include <ctime>
#include <string>

// To what a time is written: "2026-12-01 10:00:05", "2026-12-01 10:00",
// "2026-12-01".
enum class TTimePrecision { Second, Minute, Day };

// The seconds between labelled ticks on AFrom..ATo with at most ATicks
// labels: the smallest step of a clock (1, 2, 5, 10, 15, 30 s; 1, 2, 5, 10,
// 15, 30 min; 1, 2, 3, 6, 12 h; 1, 2, 7, 14 d; 30, 91, 182, 365 d) that
// keeps to ATicks. A range of no length gets a second.
double TimeTickStep(double AFrom, double ATo, int ATicks);
// What ticks ASteps apart are written to, so that each differs from the next.
TTimePrecision TickPrecision(double AStep);
// A tick's label: the date, and under it the time of day unless the
// precision is a day.
std::string TimeTickLabel(double ATime, TTimePrecision APrecision);

// A time in the page's sentences, with " UTC" left to the sentence.
std::string TimeText(std::time_t ATime, TTimePrecision APrecision);
// The times of a history from AFirst to ALast in its texts: to the second
// when it spans less than ten minutes, where minutes would read alike
// ("from 05:56 to 05:56"), to the minute otherwise.
TTimePrecision TextPrecision(std::time_t AFirst, std::time_t ALast);

struct TTimeSpan {
  double From = 0, To = 0;
  bool operator==(const TTimeSpan &) const = default;
};
// The axis for captures from AFirst to ALast: a fiftieth of their span
// either side, so that the first and the last point stand clear of the
// axes; a lone capture (or several in one second) in the middle of a minute.
TTimeSpan TimelineAxisSpan(std::time_t AFirst, std::time_t ALast);
