#include "LineEvent.h"

namespace {

constexpr const char *KindNames[] = {"resync", "rate_change", "margin_low", "error_burst",
                                     "disturber", "tap", "line_down"};
constexpr const char *SeverityNames[] = {"info", "warning", "critical"};

} // namespace

const char *EventKindName(TEventKind AKind) { return KindNames[static_cast<int>(AKind)]; }

std::optional<TEventKind> EventKindNamed(std::string_view AName) {
  for (const TEventKind Kind : EventKinds)
    if (AName == EventKindName(Kind))
      return Kind;
  return std::nullopt;
}

const char *EventSeverityName(TEventSeverity ASeverity) { return SeverityNames[static_cast<int>(ASeverity)]; }

std::optional<TEventSeverity> EventSeverityNamed(std::string_view AName) {
  for (const TEventSeverity Severity : {TEventSeverity::Info, TEventSeverity::Warning, TEventSeverity::Critical})
    if (AName == EventSeverityName(Severity))
      return Severity;
  return std::nullopt;
}
