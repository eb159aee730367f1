#pragma once
// Something that happened to a line, found by comparing a capture with the
// ones of the same router before it, and stored with the capture that
// revealed it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TEventKind { Resync, RateChange, MarginLow, ErrorBurst, Disturber, Tap, LineDown };
enum class TEventSeverity { Info, Warning, Critical };

// "resync", "rate_change", "margin_low", "error_burst", "disturber", "tap",
// "line_down": the names of the database, the JSON and the metrics' labels.
inline constexpr std::array<TEventKind, 7> EventKinds = {TEventKind::Resync,     TEventKind::RateChange,
                                                         TEventKind::MarginLow,  TEventKind::ErrorBurst,
                                                         TEventKind::Disturber,  TEventKind::Tap,
                                                         TEventKind::LineDown};
const char *EventKindName(TEventKind AKind);
std::optional<TEventKind> EventKindNamed(std::string_view AName);
// "info", "warning", "critical".
const char *EventSeverityName(TEventSeverity ASeverity);
std::optional<TEventSeverity> EventSeverityNamed(std::string_view AName);

struct TLineEvent {
  std::int64_t CaptureId = 0;  // the capture that revealed it
  std::string Time;            // when it happened, as far as the captures tell: UTC, ISO 8601
  std::string Name;            // the router's
  TEventKind Kind = TEventKind::Resync;
  TEventSeverity Severity = TEventSeverity::Info;
  std::string Sentence;  // "Resync at 02:14: downstream 104.0 → 96.3 Mbit/s, margin 6.1 → 9.0 dB"
  bool operator==(const TLineEvent &) const = default;
};
