#include "TimelineEvents.h"

#include <cstdlib>

#include "HistoryTime.h"

std::vector<std::time_t> EventTimes(const std::vector<TLineEvent> &AEvents) {
  std::vector<std::time_t> times;
  for (const TLineEvent &event : AEvents)
    if (const std::optional<std::time_t> time = ParseUtcTime(event.Time))
      times.push_back(*time);
  return times;
}

std::string EventSentencesNear(const std::vector<TLineEvent> &AEvents, std::time_t ATime, std::time_t AWithin) {
  std::string text;
  for (const TLineEvent &event : AEvents) {
    const std::optional<std::time_t> time = ParseUtcTime(event.Time);
    if (time && std::llabs(static_cast<long long>(*time - ATime)) <= static_cast<long long>(AWithin))
      text += (text.empty() ? "" : "\n") + event.Sentence;
  }
  return text;
}
