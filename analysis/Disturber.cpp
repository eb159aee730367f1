#include "Disturber.h"

#include <algorithm>
#include <cmath>

#include "RadioBands.h"
#include "Unmeasured.h"

namespace {

// How far entry AEntry stands above the median of its window; none without
// a value or enough values around it.
bool Measured(const TStatValue &AValue) { return AValue.HasValue() && IsMeasuredQLN(AValue.AsInteger()); }

// The median of the entries around AEntry, itself included; none with too
// few values to tell the floor.
std::optional<double> MedianAround(const TDrayStatArray &AQLN, int AEntry) {
  std::vector<int> Window;
  for (int Other = std::max(0, AEntry - NeighbourEntries);
       Other <= std::min(DrayStatCount - 1, AEntry + NeighbourEntries); ++Other)
    if (Measured(AQLN[Other]))
      Window.push_back(AQLN[Other].AsInteger());
  if (static_cast<int>(Window.size()) < MinWindowValues)
    return std::nullopt;
  // With an even count the median is the mean of the middle two.
  std::sort(Window.begin(), Window.end());
  const std::size_t Half = Window.size() / 2;
  return Window.size() % 2 ? Window[Half] : (Window[Half - 1] + Window[Half]) / 2.0;
}

std::optional<double> RiseOf(const TDrayStatArray &AQLN, int AEntry) {
  if (!Measured(AQLN[AEntry]))
    return std::nullopt;
  const std::optional<double> Median = MedianAround(AQLN, AEntry);
  if (!Median)
    return std::nullopt;
  return AQLN[AEntry].AsInteger() - *Median;
}

double PowerOf(double ADb) { return std::pow(10.0, ADb / 10); }

// Where the peak lies, in tones: the power above the floor of the peak's
// entry and its neighbours, each at the middle of its group, weighed
// together. A carrier inside one group stays at that group's middle; one
// near a group's edge spills into the next and moves towards it.
double PeakTone(const TDrayStatArray &AQLN, int AEntry, int AGroupSize) {
  const double Floor = PowerOf(*MedianAround(AQLN, AEntry));
  double Weight = 0, Moment = 0;
  for (int Entry = std::max(0, AEntry - 1); Entry <= std::min(DrayStatCount - 1, AEntry + 1); ++Entry) {
    if (!Measured(AQLN[Entry]))
      continue;
    const double Excess = std::max(0.0, PowerOf(AQLN[Entry].AsInteger()) - Floor);
    Weight += Excess;
    Moment += Excess * (Entry + 0.5) * AGroupSize;
  }
  return Weight > 0 ? Moment / Weight : (AEntry + 0.5) * AGroupSize;
}

struct TPeakEntry {
  int Entry;
  double RiseDb;
};

// The entries that stand out; of neighbours that do, the highest.
std::vector<TPeakEntry> PeakEntries(const TDrayStatArray &AQLN) {
  std::vector<TPeakEntry> Peaks;
  bool InPeak = false;
  for (int Entry = 0; Entry < DrayStatCount; ++Entry) {
    const std::optional<double> Rise = RiseOf(AQLN, Entry);
    if (!Rise || *Rise < DisturberRiseDb) {
      InPeak = false;
      continue;
    }
    if (!InPeak)
      Peaks.push_back({Entry, *Rise});
    else if (*Rise > Peaks.back().RiseDb)
      Peaks.back() = {Entry, *Rise};
    InPeak = true;
  }
  return Peaks;
}

} // namespace

std::optional<std::string> DisturberBandText(const TDisturber &ADisturber) {
  if (!ADisturber.Band)
    return std::nullopt;
  return ADisturber.NearBandEdge ? "near the edge of " + *ADisturber.Band : *ADisturber.Band;
}

std::vector<TDisturber> FindDisturbers(const TDrayStatArray &AQLN, int AGroupSize, double AToneSpacingHz) {
  std::vector<TDisturber> Found;
  if (AGroupSize <= 0)
    return Found;
  for (const TPeakEntry &Peak : PeakEntries(AQLN)) {
    TDisturber Disturber;
    Disturber.Tone = static_cast<int>(std::lround(PeakTone(AQLN, Peak.Entry, AGroupSize)));
    Disturber.FrequencyHz = Disturber.Tone * AToneSpacingHz;
    Disturber.RiseDb = Peak.RiseDb;
    const double GroupHz = AGroupSize * AToneSpacingHz;
    const TPeakBand Band = RadioBandOfPeak(Disturber.FrequencyHz, Peak.Entry * GroupHz, (Peak.Entry + 1) * GroupHz);
    Disturber.Band = Band.Name;
    Disturber.NearBandEdge = Band.NearEdge;
    Found.push_back(std::move(Disturber));
  }
  return Found;
}
