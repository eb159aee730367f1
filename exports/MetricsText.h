#pragma once
// The latest capture's key figures in the Prometheus text exposition format
// (version 0.0.4): gauges labelled with the router's name (and direction or
// end), counters of the captures attempted and failed and of the events
// found (by kind, resyncs also on their own), and whether the last capture
// succeeded.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Capture.h"
#include "LineEvent.h"

struct TWatchCounts {
  std::int64_t Captures = 0;
  std::int64_t Failures = 0;
  std::array<std::int64_t, EventKinds.size()> Events{};  // in the order of EventKinds
  std::optional<bool> Up;  // the last capture succeeded; none before the first

  // One more attempt, and what it found.
  void Count(bool AFailed, const std::vector<TLineEvent> &AEvents);
};

// What the page shows of one router. Latest: the last capture that
// succeeded, if any. LastBins: the last one that read the bins, which alone
// give the line rate; a watch that reads them only every Nth capture keeps
// showing that rate, with its capture's time.
struct TRouterMetrics {
  std::string Router;
  std::optional<TCapture> Latest;
  std::optional<TCapture> LastBins;
  TWatchCounts Counts;
};

std::string MetricsText(const std::string &ARouter, const std::optional<TCapture> &ALatest,
                        const std::optional<TCapture> &ALastBins, const TWatchCounts &ACounts);
// The page of a fleet: each family once, with a sample of every router that
// has one, in the order given.
std::string MetricsText(const std::vector<TRouterMetrics> &ARouters);

// A capture that read the bins listing.
bool ReadTheBins(const TCapture &ACapture);
