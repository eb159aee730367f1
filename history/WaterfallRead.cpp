#include "WaterfallRead.h"

#include "HistoryStore.h"
#include "HistoryTime.h"

namespace {

struct TStopped {};

std::optional<std::string> TimeText(const std::optional<std::time_t> &ATime) {
  return ATime ? std::optional<std::string>(UtcTimeText(*ATime)) : std::nullopt;
}

}  // namespace

std::optional<TWaterfallPlan> PlanWaterfall(const THistoryStore &AStore, const TWaterfallRequest &ARequest) {
  const std::optional<std::string> From = TimeText(ARequest.From), To = TimeText(ARequest.To);
  const std::optional<std::string> Profile = AStore.LatestToneProfile(From, To, ARequest.Router);
  if (!Profile)
    return std::nullopt;
  const THistoryStore::TToneSpan Span = AStore.ToneSeriesSpan(*Profile, From, To, ARequest.Router);
  TWaterfallPlan Plan;
  Plan.Router = ARequest.Router;
  Plan.Kind = ARequest.Kind;
  Plan.Profile = *Profile;
  Plan.Range = {ARequest.From.value_or(ParseUtcTime(Span.First).value_or(0)),
                ARequest.To.value_or(ParseUtcTime(Span.Last).value_or(0))};
  Plan.Captures = Span.Count;
  Plan.Grid = WaterfallGrid(ARequest.Width, ARequest.Height, Span.Count);
  const std::time_t HalfColumn = (Plan.Range.To - Plan.Range.From + 1) / (2 * Plan.Grid.Columns);
  Plan.Span = {Plan.Range.From - HalfColumn, Plan.Range.To + HalfColumn};
  return Plan;
}

std::optional<TWaterfall> ReadWaterfall(const THistoryStore &AStore, const TWaterfallPlan &APlan,
                                        const std::function<bool()> &AStep) {
  TWaterfallBuilder Builder(APlan.Kind, APlan.Profile, APlan.Span, APlan.Grid);
  try {
    AStore.ForEachTimedToneSeries(APlan.Profile, UtcTimeText(APlan.Range.From), UtcTimeText(APlan.Range.To),
                                  [&](const std::string &ATime, const TToneSeries &ASeries) {
                                    if (!AStep())
                                      throw TStopped();
                                    if (const std::optional<std::time_t> Time = ParseUtcTime(ATime))
                                      Builder.Add(*Time, ASeries);
                                  },
                                  APlan.Router);
  } catch (const TStopped &) {
    return std::nullopt;
  }
  return Builder.Result();
}
