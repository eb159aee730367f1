#include "EventDetection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "DrayKindState.h"
#include "HistoryTime.h"

namespace {

using TInt = std::optional<std::int64_t>;
using TReal = std::optional<double>;

template <typename... TArgs> std::string Format(const char *AFormat, TArgs... AArgs) {
  char Text[256];
  std::snprintf(Text, sizeof Text, AFormat, AArgs...);
  return Text;
}

// "02:14" of "2026-12-11T02:14:05Z": the sentences say when within the day
// the list already shows.
std::string ClockOf(const std::string &ATime) { return ATime.size() >= 16 ? ATime.substr(11, 5) : ATime; }

std::string Mbit(std::int64_t ABps) { return Format("%.1f", static_cast<double>(ABps) / 1e6); }

const char *DirectionWord(TDirection ADirection) {
  return ADirection == TDirection::Upstream ? "upstream" : "downstream";
}


class TFinder {
public:
  TFinder(const TEventCapture &ABefore, const TEventCapture &ANow, const TEventThresholds &AThresholds)
      : B(ABefore.Capture), N(ANow.Capture), BM(ABefore.Marks), NM(ANow.Marks), T(AThresholds) {}

  std::vector<TLineEvent> All() {
    const bool Resynced = Resync();
    RateChange();
    MarginLow();
    ErrorBurst(Resynced);
    Disturbers();
    Taps();
    return std::move(FEvents);
  }

private:
  void Add(TEventKind AKind, TEventSeverity ASeverity, const std::string &ASentence) {
    FEvents.push_back({N.Id, N.Time, N.Name, AKind, ASeverity, ASentence});
  }

  bool UpSinceBefore() const {
    const TInt Elapsed = N.Figures.Counters.ElapsedTime.Near;
    const std::optional<std::time_t> Now = ParseUtcTime(N.Time), Then = ParseUtcTime(B.Time);
    if (!Elapsed || !Now || !Then)
      return false;
    return static_cast<double>(*Now - *Elapsed) > static_cast<double>(*Then) + T.UpTimeSlackS;
  }

  bool Resync() {
    const TInt Before = B.Figures.Counters.ElapsedTime.Near, Now = N.Figures.Counters.ElapsedTime.Near;
    if (!((Before && Now && *Now < *Before) || UpSinceBefore()))
      return false;
    std::string Sentence = "Resync at " + ClockOf(N.Time);
    const TInt &RateB = B.Figures.ActualRate.DS, &RateN = N.Figures.ActualRate.DS;
    const TReal &MarginB = B.Figures.SNRMargin.DS, &MarginN = N.Figures.SNRMargin.DS;
    std::string Parts;
    if (RateB && RateN)
      Parts = "downstream " + Mbit(*RateB) + " → " + Mbit(*RateN) + " Mbit/s";
    if (MarginB && MarginN)
      Parts += (Parts.empty() ? "" : ", ") + Format("margin %.1f → %.1f dB", *MarginB, *MarginN);
    Add(TEventKind::Resync, TEventSeverity::Warning, Sentence + (Parts.empty() ? "" : ": " + Parts));
    return true;
  }

  void RateChange() {
    std::string Parts;
    bool Fell = false;
    for (const TDirection Direction : DrayDirections) {
      const TInt &Before = B.Figures.ActualRate[Direction], &Now = N.Figures.ActualRate[Direction];
      if (!Before || !Now || *Before <= 0)
        continue;
      const double Moved = static_cast<double>(*Now - *Before) / static_cast<double>(*Before);
      if (std::fabs(Moved) <= T.RateChangeFraction)
        continue;
      Fell = Fell || Moved < 0;
      Parts += (Parts.empty() ? "" : ", ") + std::string(DirectionWord(Direction)) + " " + Mbit(*Before) + " → " +
               Mbit(*Now) + " Mbit/s";
    }
    if (!Parts.empty())
      Add(TEventKind::RateChange, Fell ? TEventSeverity::Warning : TEventSeverity::Info,
          "Rate change at " + ClockOf(N.Time) + ": " + Parts);
  }

  void MarginLow() {
    std::string Parts;
    for (const TDirection Direction : DrayDirections) {
      const TReal &Before = B.Figures.SNRMargin[Direction], &Now = N.Figures.SNRMargin[Direction];
      if (Before && Now && *Before >= T.MarginLowDb && *Now < T.MarginLowDb)
        Parts += (Parts.empty() ? "" : ", ") + Format("%s %.1f dB", DirectionWord(Direction), *Now);
    }
    if (!Parts.empty())
      Add(TEventKind::MarginLow, TEventSeverity::Warning,
          "Margin low at " + ClockOf(N.Time) + ": " + Parts + Format(", below %.1f dB", T.MarginLowDb));
  }

  // The hours the counters grew over: Showtime's own when it tells, else the
  // time between the captures; after a resync, since the line came up.
  std::optional<double> GrowthHours(bool AResynced) const {
    const TInt ElapsedB = B.Figures.Counters.ElapsedTime.Near, ElapsedN = N.Figures.Counters.ElapsedTime.Near;
    std::optional<double> Seconds;
    if (AResynced && ElapsedN)
      Seconds = static_cast<double>(*ElapsedN);
    else if (!AResynced && ElapsedB && ElapsedN && *ElapsedN > *ElapsedB)
      Seconds = static_cast<double>(*ElapsedN - *ElapsedB);
    else if (const auto Now = ParseUtcTime(N.Time), Then = ParseUtcTime(B.Time); !AResynced && Now && Then)
      Seconds = static_cast<double>(*Now - *Then);
    if (!Seconds)
      return std::nullopt;
    return std::max(*Seconds, T.ShortestBurstSpanS) / 3600;
  }

  // Near-end counters are what the router receives: downstream.
  void Burst(const TCounterPair &ABefore, const TCounterPair &ANow, bool AResynced, double APerHour,
             const char *AWhat, std::string &AParts) const {
    const std::optional<double> Hours = GrowthHours(AResynced);
    if (!Hours)
      return;
    // Upstream (the far end) first, as every text lists the directions.
    const std::pair<TInt, TInt> Ends[] = {{ABefore.Far, ANow.Far}, {ABefore.Near, ANow.Near}};
    for (int End = 0; End < 2; ++End) {
      const auto &[Before, Now] = Ends[End];
      if (!Now || (!AResynced && !Before))
        continue;
      const std::int64_t Grown = AResynced || *Now < *Before ? *Now : *Now - *Before;
      const double PerHour = static_cast<double>(Grown) / *Hours;
      if (PerHour > APerHour)
        AParts += (AParts.empty() ? "" : ", ") +
                  Format("%s %.0f %s an hour", End == 0 ? "upstream" : "downstream", PerHour, AWhat);
    }
  }

  void ErrorBurst(bool AResynced) {
    std::string Parts;
    Burst(B.Figures.Counters.CRC, N.Figures.Counters.CRC, AResynced, T.CRCPerHour, "CRC errors", Parts);
    Burst(B.Figures.Counters.ES, N.Figures.Counters.ES, AResynced, T.ESPerHour, "errored seconds", Parts);
    if (!Parts.empty())
      Add(TEventKind::ErrorBurst, TEventSeverity::Warning, "Error burst at " + ClockOf(N.Time) + ": " + Parts);
  }

  static bool NearDisturber(const TDisturberMark &A, const std::vector<TDisturberMark> &AIn, double AWithin) {
    return std::any_of(AIn.begin(), AIn.end(),
                       [&](const TDisturberMark &B2) { return std::fabs(A.FrequencyHz - B2.FrequencyHz) <= AWithin; });
  }

  void DisturbersOnce(const std::vector<TDisturberMark> &AFrom, const std::vector<TDisturberMark> &AIn,
                      const char *AWhat, TEventSeverity ASeverity) {
    for (const TDisturberMark &Mark : AFrom)
      if (!NearDisturber(Mark, AIn, T.DisturberMatchHz))
        Add(TEventKind::Disturber, ASeverity,
            Format("Disturber %s at %s: %.3f MHz", AWhat, ClockOf(N.Time).c_str(), Mark.FrequencyHz / 1e6) +
                (Mark.Band.empty() ? "" : " (" + Mark.Band + ")"));
  }

  void Disturbers() {
    if (!BM.Disturbers || !NM.Disturbers)
      return;
    DisturbersOnce(*NM.Disturbers, *BM.Disturbers, "appeared", TEventSeverity::Warning);
    DisturbersOnce(*BM.Disturbers, *NM.Disturbers, "gone", TEventSeverity::Info);
  }

  void TapsOnce(const std::vector<double> &AFrom, const std::vector<double> &AIn, const char *AWhat,
                TEventSeverity ASeverity) {
    for (const double Length : AFrom)
      if (std::none_of(AIn.begin(), AIn.end(), [&](double AOther) {
            return std::fabs(AOther - Length) <= T.TapMatchFraction * std::max(AOther, Length);
          }))
        Add(TEventKind::Tap, ASeverity, Format("Bridged tap %s at %s: %.0f m", AWhat, ClockOf(N.Time).c_str(), Length));
  }

  void Taps() {
    if (!BM.TapsM || !NM.TapsM)
      return;
    TapsOnce(*NM.TapsM, *BM.TapsM, "appeared", TEventSeverity::Warning);
    TapsOnce(*BM.TapsM, *NM.TapsM, "gone", TEventSeverity::Info);
  }

  const TCapture &B, &N;
  const TLineMarks &BM, &NM;
  const TEventThresholds &T;
  std::vector<TLineEvent> FEvents;
};

// "for 30 min", "for 2 h 5 min", "for 40 s".
std::string SpanText(const std::string &AFrom, const std::string &ATo) {
  const std::optional<std::time_t> From = ParseUtcTime(AFrom), To = ParseUtcTime(ATo);
  if (!From || !To || *To < *From)
    return "";
  const long long Seconds = static_cast<long long>(*To - *From);
  if (Seconds < 60)
    return Format(" for %lld s", Seconds);
  if (Seconds < 3600)
    return Format(" for %lld min", Seconds / 60);
  return Format(" for %lld h %lld min", Seconds / 3600, Seconds % 3600 / 60);
}

TLineEvent LineDown(const TEventState &AState, const TCapture &ABack) {
  const std::string Sentence = "Line down at " + ClockOf(AState.FirstFailureTime) +
                               SpanText(AState.FirstFailureTime, ABack.Time) +
                               Format(" (%d capture%s failed): ", AState.Failures, AState.Failures == 1 ? "" : "s") +
                               AState.FirstFailureError;
  return {ABack.Id, AState.FirstFailureTime, ABack.Name, TEventKind::LineDown, TEventSeverity::Critical, Sentence};
}

} // namespace

std::vector<TLineEvent> NextEvents(TEventState &AState, const TEventCapture &ACapture,
                                   const TEventThresholds &AThresholds) {
  if (!ACapture.Capture.Ok) {
    if (AState.Failures++ == 0) {
      AState.FirstFailureTime = ACapture.Capture.Time;
      AState.FirstFailureError = ACapture.Capture.Error;
    }
    return {};
  }
  std::vector<TLineEvent> Events;
  if (AState.LastOk) {
    if (AState.Failures > 0)
      Events.push_back(LineDown(AState, ACapture.Capture));
    std::vector<TLineEvent> Found = TFinder(*AState.LastOk, ACapture, AThresholds).All();
    Events.insert(Events.end(), Found.begin(), Found.end());
  }
  AState.LastOk = ACapture;
  AState.Failures = 0;
  return Events;
}
