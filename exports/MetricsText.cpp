#include "MetricsText.h"

#include <cstdio>

#include "HistoryTime.h"

namespace {

// Label values escape backslash, double quote and line feed.
std::string Escaped(const std::string &AValue) {
  std::string Out;
  for (const char C : AValue) {
    if (C == '\\' || C == '"')
      Out += '\\';
    if (C == '\n') {
      Out += "\\n";
      continue;
    }
    Out += C;
  }
  return Out;
}

std::string Number(double AValue) {
  char Text[64];
  std::snprintf(Text, sizeof Text, "%.17g", AValue);
  return Text;
}

// Which routers a family has samples of.
using TFilter = bool (*)(const TRouterMetrics &);
bool Always(const TRouterMetrics &) { return true; }
bool Known(const TRouterMetrics &ARouter) { return ARouter.Counts.Up.has_value(); }
bool Captured(const TRouterMetrics &ARouter) { return ARouter.Latest.has_value(); }
bool Binned(const TRouterMetrics &ARouter) { return ARouter.Latest && ARouter.LastBins; }

class TMetrics {
public:
  explicit TMetrics(const std::vector<TRouterMetrics> &ARouters) : FRouters(ARouters) {}

  // The family's head once, then the samples of each router AOf keeps; the
  // exposition format wants a family's samples together. Nothing at all when
  // it keeps none.
  template <typename TSamples>
  void Family(const char *AName, const char *AType, const char *AHelp, TFilter AOf, TSamples &&ASamples) {
    bool Headed = false;
    for (const TRouterMetrics &Router : FRouters) {
      if (!AOf(Router))
        continue;
      if (!Headed)
        FText += std::string("# HELP ") + AName + " " + AHelp + "\n# TYPE " + AName + " " + AType + "\n";
      Headed = true;
      FName = AName;
      FRouter = "router=\"" + Escaped(Router.Router) + "\"";
      ASamples(Router);
    }
  }
  template <typename T> void Sample(const std::optional<T> &AValue, const char *ALabel = nullptr) {
    if (!AValue)
      return;
    FText += FName + "{" + FRouter + (ALabel ? std::string(",") + ALabel : "") + "} " +
             Number(static_cast<double>(*AValue)) + "\n";
  }
  template <typename T> void Directions(const TDirectionPair<std::optional<T>> &APair) {
    Sample(APair.US, "direction=\"us\"");
    Sample(APair.DS, "direction=\"ds\"");
  }
  void Ends(const TCounterPair &APair) {
    Sample(APair.Near, "end=\"near\"");
    Sample(APair.Far, "end=\"far\"");
  }
  const std::string &Text() const { return FText; }

private:
  const std::vector<TRouterMetrics> &FRouters;
  std::string FRouter;
  std::string FName;
  std::string FText;
};

TDirectionPair<std::optional<double>> InBytes(const TDirectionPair<std::optional<std::int64_t>> &ABits) {
  TDirectionPair<std::optional<double>> Bytes;
  if (ABits.US)
    Bytes.US = static_cast<double>(*ABits.US) / 8;
  if (ABits.DS)
    Bytes.DS = static_cast<double>(*ABits.DS) / 8;
  return Bytes;
}

void CountFamilies(TMetrics &AMetrics) {
  AMetrics.Family("tonegraph_captures_total", "counter", "Captures attempted since the watch started.", Always,
                  [&](const TRouterMetrics &R) { AMetrics.Sample(std::optional<std::int64_t>(R.Counts.Captures)); });
  AMetrics.Family("tonegraph_capture_failures_total", "counter", "Captures that failed since the watch started.",
                  Always,
                  [&](const TRouterMetrics &R) { AMetrics.Sample(std::optional<std::int64_t>(R.Counts.Failures)); });
  AMetrics.Family("tonegraph_events_total", "counter", "Events found since the watch started, by kind.", Always,
                  [&](const TRouterMetrics &R) {
                    for (const TEventKind Kind : EventKinds) {
                      const std::string Label = std::string("kind=\"") + EventKindName(Kind) + "\"";
                      AMetrics.Sample(std::optional<std::int64_t>(R.Counts.Events[static_cast<std::size_t>(Kind)]),
                                      Label.c_str());
                    }
                  });
  AMetrics.Family("tonegraph_resyncs_total", "counter", "Resyncs found since the watch started.", Always,
                  [&](const TRouterMetrics &R) {
                    AMetrics.Sample(
                        std::optional<std::int64_t>(R.Counts.Events[static_cast<std::size_t>(TEventKind::Resync)]));
                  });
  AMetrics.Family("tonegraph_up", "gauge", "Whether the last capture succeeded (1) or failed (0).", Known,
                  [&](const TRouterMetrics &R) { AMetrics.Sample(std::optional<int>(*R.Counts.Up ? 1 : 0)); });
}

// Prometheus counts data in bytes; a dashboard shows them as bit/s again.
void RateFamilies(TMetrics &AMetrics) {
  AMetrics.Family("tonegraph_actual_rate_bytes_per_second", "gauge", "Actual rate the router reports.", Captured,
                  [&](const TRouterMetrics &R) { AMetrics.Directions(InBytes(R.Latest->Figures.ActualRate)); });
  AMetrics.Family("tonegraph_attainable_rate_bytes_per_second", "gauge", "Attainable rate the router reports.",
                  Captured,
                  [&](const TRouterMetrics &R) { AMetrics.Directions(InBytes(R.Latest->Figures.AttainableRate)); });
  AMetrics.Family("tonegraph_line_rate_bytes_per_second", "gauge", "Rate the bit loading carries.", Binned,
                  [&](const TRouterMetrics &R) { AMetrics.Directions(InBytes(R.LastBins->Figures.LineRate)); });
  AMetrics.Family("tonegraph_last_bins_capture_timestamp_seconds", "gauge",
                  "Time of the capture that read the bins the line rate comes from.", Binned,
                  [&](const TRouterMetrics &R) { AMetrics.Sample(ParseUtcTime(R.LastBins->Time)); });
}

// The line's own figures as the router reports them in its status.
void LineFamilies(TMetrics &AMetrics) {
  const auto Pair = [&](const char *AName, const char *AHelp, auto AOf) {
    AMetrics.Family(AName, "gauge", AHelp, Captured,
                    [&](const TRouterMetrics &R) { AMetrics.Directions(AOf(R.Latest->Figures)); });
  };
  Pair("tonegraph_snr_margin_db", "SNR margin the router reports.",
       [](const TCaptureFigures &F) { return F.SNRMargin; });
  Pair("tonegraph_attenuation_db", "Attenuation the router reports.",
       [](const TCaptureFigures &F) { return F.Attenuation; });
  const auto Ends = [&](const char *AName, const char *AHelp, TCounterPair TShowtimeCounters::*ACounter) {
    AMetrics.Family(AName, "gauge", AHelp, Captured,
                    [&](const TRouterMetrics &R) { AMetrics.Ends(R.Latest->Figures.Counters.*ACounter); });
  };
  Ends("tonegraph_showtime_seconds", "Time since the line came up.", &TShowtimeCounters::ElapsedTime);
  Ends("tonegraph_crc_errors", "CRC errors since the line came up.", &TShowtimeCounters::CRC);
  Ends("tonegraph_fec_corrections", "FEC corrections since the line came up.", &TShowtimeCounters::FEC);
  Ends("tonegraph_errored_seconds", "Errored seconds since the line came up.", &TShowtimeCounters::ES);
  Ends("tonegraph_severely_errored_seconds", "Severely errored seconds since the line came up.",
       &TShowtimeCounters::SES);
  Ends("tonegraph_unavailable_seconds", "Unavailable seconds since the line came up.", &TShowtimeCounters::UAS);
}

} // namespace

void TWatchCounts::Count(bool AFailed, const std::vector<TLineEvent> &AEvents) {
  ++Captures;
  Failures += AFailed;
  Up = !AFailed;
  for (const TLineEvent &Event : AEvents)
    ++Events[static_cast<std::size_t>(Event.Kind)];
}

bool ReadTheBins(const TCapture &ACapture) {
  return ACapture.Figures.LineRate.US.has_value() || ACapture.Figures.LineRate.DS.has_value();
}

std::string MetricsText(const std::string &ARouter, const std::optional<TCapture> &ALatest,
                        const std::optional<TCapture> &ALastBins, const TWatchCounts &ACounts) {
  return MetricsText(std::vector<TRouterMetrics>{{ARouter, ALatest, ALastBins, ACounts}});
}

std::string MetricsText(const std::vector<TRouterMetrics> &ARouters) {
  TMetrics M(ARouters);
  CountFamilies(M);
  RateFamilies(M);
  LineFamilies(M);
  return M.Text();
}
