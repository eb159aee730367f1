#include "ValueRangeCheck.h"


#include "CapturedFiles.h"
#include "DrayData.h"

TValueRange ValueRangeOf(TDrayKind AKind) {
  switch (AKind) {
  case TDrayKind::HLog: return {-97, 6};
  case TDrayKind::QLN: return {std::nullopt, -23};
  case TDrayKind::SNR: return {-32, 95};
  case TDrayKind::Bins: break;
  }
  return {};
}

namespace {

// How far AValue lies outside ARange; 0 inside.
int Outside(const TValueRange &ARange, int AValue) {
  if (ARange.Lowest && AValue < *ARange.Lowest)
    return *ARange.Lowest - AValue;
  if (ARange.Highest && AValue > *ARange.Highest)
    return AValue - *ARange.Highest;
  return 0;
}

TValueMisfit Check(const TDrayData &AData, TDrayKind AKind) {
  const TValueRange Range = ValueRangeOf(AKind);
  TValueMisfit Misfit{AKind};
  int Farthest = 0;
  for (const TDirection Direction : DrayDirections)
    for (const TStatValue &Value : AData.StatTable(AKind, Direction)) {
      if (!Value.HasValue())
        continue;
      ++Misfit.Values;
      const int By = Outside(Range, Value.AsInteger());
      if (By == 0)
        continue;
      ++Misfit.Outside;
      if (By > Farthest) {
        Farthest = By;
        Misfit.Example = Value.AsInteger();
      }
    }
  return Misfit;
}

const char *UnitOf(TDrayKind AKind) { return AKind == TDrayKind::QLN ? "dBm/Hz" : "dB"; }

const char *CommandOf(TDrayKind AKind) {
  switch (AKind) {
  case TDrayKind::HLog: return "vdsl status hlog";
  case TDrayKind::QLN: return "vdsl status qln";
  default: return "vdsl status snr";
  }
}

std::string RangeText(const TValueRange &ARange, const char *AUnit) {
  if (!ARange.Lowest)
    return "at most " + std::to_string(*ARange.Highest) + " " + AUnit;
  return std::to_string(*ARange.Lowest) + " to " + std::to_string(*ARange.Highest) + " " + AUnit;
}

} // namespace

std::vector<TValueMisfit> ValueMisfits(const TDrayData &AData) {
  std::vector<TValueMisfit> Misfits;
  for (const TDrayKind Kind : {TDrayKind::HLog, TDrayKind::QLN, TDrayKind::SNR})
    if (const TValueMisfit Misfit = Check(AData, Kind); Misfit.Outside > 0)
      Misfits.push_back(Misfit);
  return Misfits;
}

std::string ValueMisfitText(const TValueMisfit &AMisfit) {
  return std::to_string(AMisfit.Outside) + " of " + std::to_string(AMisfit.Values) + " values cannot be " +
         DrayKindName(AMisfit.Kind) + " (" + RangeText(ValueRangeOf(AMisfit.Kind), UnitOf(AMisfit.Kind)) +
         "), such as " + std::to_string(AMisfit.Example) + ": is this the answer of \"" + CommandOf(AMisfit.Kind) +
         "\"?";
}
