#include "Waterfall.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "TimelineColumns.h"
#include "VDSLProfile.h"

namespace {

// A wall-sized picture still needs no more: 4096 x 2048 cells are 32 MB.
constexpr int MaxColumns = 4096;
constexpr int MaxRows = 2048;
constexpr float Nothing = std::numeric_limits<float>::quiet_NaN();

void KeepLower(float &ACell, float AValue) {
  if (!std::isnan(AValue) && !(ACell <= AValue))
    ACell = AValue;
}

void KeepLarger(float &ACell, float AValue) {
  if (!(ACell >= AValue))
    ACell = AValue;
}

int ToneCountOf(const std::string &AProfile) {
  const std::optional<TVDSLProfile> Profile = ProfileFromName(AProfile);
  return Profile ? ProfileToneCount(*Profile) : 0;
}

}  // namespace

TWaterfallGrid WaterfallGrid(int AWidth, int AHeight, int ACaptures) {
  return {std::clamp(std::min(AWidth, ACaptures), 1, MaxColumns), std::clamp(AHeight, 1, MaxRows)};
}

std::optional<double> TWaterfall::At(int AColumn, int ARow) const {
  if (AColumn < 0 || AColumn >= Grid.Columns || ARow < 0 || ARow >= Grid.Rows)
    return std::nullopt;
  const float Cell = Cells[std::size_t(AColumn) * std::size_t(Grid.Rows) + std::size_t(ARow)];
  return std::isnan(Cell) ? std::nullopt : std::optional<double>(Cell);
}

int TWaterfall::FirstTone(int ARow) const { return int(std::int64_t(ARow) * ToneCount / Grid.Rows); }

std::optional<int> TWaterfall::RowOf(double ATone) const {
  if (!(ATone >= 0 && ATone < ToneCount))
    return std::nullopt;
  // The row r with r * ToneCount / Rows <= tone < (r + 1) * ToneCount / Rows.
  const std::int64_t Tone = std::int64_t(ATone);
  return int(((Tone + 1) * Grid.Rows + ToneCount - 1) / ToneCount - 1);
}

std::optional<int> TWaterfall::ColumnOf(std::time_t ATime) const {
  const std::optional<long long> Column = ::ColumnOf(ATime, Span.From, Span.To, Grid.Columns);
  return Column ? std::optional<int>(int(*Column)) : std::nullopt;
}

double TWaterfall::ColumnSeconds() const { return (double(Span.To - Span.From) + 1) / Grid.Columns; }

TWaterfallBuilder::TWaterfallBuilder(TWaterfallKind AKind, const std::string &AProfile, TTimeRange ASpan,
                                     TWaterfallGrid AGrid) {
  FWaterfall.Kind = AKind;
  FWaterfall.Profile = AProfile;
  FWaterfall.ToneCount = ToneCountOf(AProfile);
  FWaterfall.Span = ASpan;
  FWaterfall.Grid = {std::max(AGrid.Columns, 1), std::clamp(AGrid.Rows, 1, std::max(FWaterfall.ToneCount, 1))};
  FWaterfall.Cells.assign(std::size_t(FWaterfall.Grid.Columns) * std::size_t(FWaterfall.Grid.Rows), Nothing);
}

void TWaterfallBuilder::Add(std::time_t ATime, const TToneSeries &ASeries) {
  const std::optional<int> Column = FWaterfall.ColumnOf(ATime);
  if (!Column || FWaterfall.ToneCount == 0)
    return;
  std::vector<float> Rows = RowValues(ASeries);
  if (std::all_of(Rows.begin(), Rows.end(), [](float AValue) { return std::isnan(AValue); }))
    return;
  if (FLastColumn && *Column > *FLastColumn + 1)
    Hold(*Column);
  Lower(*Column, Rows);
  ++FWaterfall.Captures;
  FLastColumn = *Column;
  FLastTime = ATime;
  FLastRows = std::move(Rows);
}

void TWaterfallBuilder::Hold(long long AUpTo) {
  const auto Reach = static_cast<std::time_t>(std::ceil(FWaterfall.ColumnSeconds()));
  const std::optional<int> Last = FWaterfall.ColumnOf(std::min(FLastTime + Reach, FWaterfall.Span.To));
  for (long long Column = *FLastColumn + 1; Last && Column <= std::min<long long>(*Last, AUpTo - 1); ++Column)
    Lower(Column, FLastRows);
}

void TWaterfallBuilder::Lower(long long AColumn, const std::vector<float> &ARows) {
  float *Cells = FWaterfall.Cells.data() + std::size_t(AColumn) * std::size_t(FWaterfall.Grid.Rows);
  for (std::size_t Row = 0; Row < ARows.size(); ++Row)
    KeepLower(Cells[Row], ARows[Row]);
}

std::vector<float> TWaterfallBuilder::RowValues(const TToneSeries &ASeries) const {
  const auto Tones = std::size_t(FWaterfall.ToneCount);
  std::vector<float> ToneValues(Tones, Nothing);
  const auto Keep = [&ToneValues](std::size_t ATone, double AValue) { KeepLarger(ToneValues[ATone], float(AValue)); };
  for (std::size_t Side = 0; Side < 2; ++Side) {
    if (FWaterfall.Kind == TWaterfallKind::SNR)
      ForEachSNRTone(ASeries, Side, Tones, Keep);
    else
      ForEachBitsTone(ASeries, Side, Tones, Keep);
  }
  std::vector<float> Rows(std::size_t(FWaterfall.Grid.Rows), Nothing);
  for (int Row = 0; Row < FWaterfall.Grid.Rows; ++Row)
    for (int Tone = FWaterfall.FirstTone(Row); Tone < FWaterfall.FirstTone(Row + 1); ++Tone)
      KeepLower(Rows[std::size_t(Row)], ToneValues[std::size_t(Tone)]);
  return Rows;
}
