#include "Comparison.h"

#include "DrayData.h"
#include "ToneDifference.h"

bool TComparison::CompareWith(const TDrayData *AReference, const TDrayData *AShown) {
  if (!AReference || AReference == AShown)
    return false;
  FReference = AReference;
  return true;
}

void TComparison::SetDifference(bool ADifference) {
  FDifference = FReference && ADifference;
}

void TComparison::Stop() {
  FReference = nullptr;
  FDifference = false;
}

bool TComparison::Forget(const TDrayData *ASnapshot) {
  if (!FReference || ASnapshot != FReference)
    return false;
  Stop();
  return true;
}

namespace {

bool HasBinsListing(const TDrayData &AData, TDirection ADirection) {
  return !AData.Raw(TDrayKind::Bins, ADirection).empty();
}

bool HasAnyBinsListing(const TDrayData &AData) {
  return HasBinsListing(AData, TDirection::Upstream) || HasBinsListing(AData, TDirection::Downstream);
}

std::string NoBinsIn(bool AReferenceHas, bool AShownHas, const TSideLabels &ALabels) {
  if (!AReferenceHas && !AShownHas)
    return "either";
  return AReferenceHas ? ALabels.Shown : ALabels.Reference;
}

} // namespace

TBitsLegend CompareBits(const TDrayData &AReference, const TDrayData &AShown) {
  TBitsLegend legend;
  const TToneDifference difference = DiffTones(AReference, AShown);
  for (const TDirection direction : DrayDirections) {
    const std::size_t side = IndexOf(direction);
    if (HasBinsListing(AReference, direction) && HasBinsListing(AShown, direction))
      legend[side] = TBitsCount{difference.GainedBits[side].size(), difference.LostBits[side].size()};
  }
  return legend;
}

std::string BitsCountText(const TBitsCount &ACount) {
  return std::to_string(ACount.Gained) + " tones gained bits, " + std::to_string(ACount.Lost) + " lost";
}

std::string BitsLegendText(const TBitsLegend &ALegend, const TDrayData &AReference, const TDrayData &AShown,
                           std::size_t ASide, const TSideLabels &ALabels) {
  if (ALegend[ASide])
    return BitsCountText(*ALegend[ASide]);
  const TDirection Direction = DrayDirections[ASide];
  return "no bins in " + NoBinsIn(HasBinsListing(AReference, Direction), HasBinsListing(AShown, Direction), ALabels);
}

std::string NoCommonBinsText(const TDrayData &AReference, const TDrayData &AShown, const TSideLabels &ALabels) {
  const bool Reference = HasAnyBinsListing(AReference), Shown = HasAnyBinsListing(AShown);
  if (Reference && Shown)
    return "No bins data of the same direction in both snapshots";
  return "No bins data in " + (Reference || Shown ? NoBinsIn(Reference, Shown, ALabels) : "either snapshot");
}
