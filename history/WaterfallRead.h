#pragma once
// The waterfall of a range of a history database, read in one pass over the
// per-tone series of its captures, one series in memory at a time. The one
// place that reads a waterfall from the store: the window and tonegraph-cli
// both come here.
//
//   const auto Plan = PlanWaterfall(Store, {TWaterfallKind::SNR, From, To, 1200, 600});
//   if (Plan) Waterfall = ReadWaterfall(Store, *Plan, [] { return true; });

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "Waterfall.h"

class THistoryStore;

struct TWaterfallRequest {
  TWaterfallKind Kind = TWaterfallKind::SNR;
  // Missing: from the first, or to the last, capture with per-tone series.
  std::optional<std::time_t> From, To;
  int Width = 1, Height = 1;  // of the picture, in pixels
  // Missing: the captures of every router.
  std::optional<std::string> Router = std::nullopt;
};

// What a read will cover: the captures of the range (of the router, when
// one is asked) with the profile of the latest of them (the others have
// other tones).
struct TWaterfallPlan {
  TWaterfallKind Kind = TWaterfallKind::SNR;
  std::string Profile;
  TTimeRange Range;  // the captures read
  // The grid's: the range and half a column more on either side, so that
  // captures as many as columns lie in the middle of theirs, not on an edge.
  TTimeRange Span;
  int Captures = 0;
  TWaterfallGrid Grid;
  std::optional<std::string> Router = std::nullopt;
};

// None when no successful capture in the range has per-tone series.
std::optional<TWaterfallPlan> PlanWaterfall(const THistoryStore &AStore, const TWaterfallRequest &ARequest);
// AStep is asked before each capture; false stops the read, which then
// gives none.
std::optional<TWaterfall> ReadWaterfall(const THistoryStore &AStore, const TWaterfallPlan &APlan,
                                        const std::function<bool()> &AStep);
