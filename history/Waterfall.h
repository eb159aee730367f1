#pragma once
// Which tones changed, and when: SNR or bits per tone over time as a grid of
// cells, time across and tones up, as small as the picture that shows it. A
// year of captures every 30 s is a million series; they go through the
// builder one at a time and each cell keeps the lowest value of the captures
// in its column of time and its row of tones, so a dip that lasted one
// capture still shows at any size. A tone carries one direction: where both
// report a value, the larger is the one that carries it.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "Timeline.h"
#include "ToneSeries.h"

enum class TWaterfallKind { SNR, Bits };

struct TWaterfallGrid {
  int Columns = 1, Rows = 1;
  bool operator==(const TWaterfallGrid &) const = default;
};

// The cells a picture of AWidth x AHeight pixels needs for ACaptures: no
// more than a cell a pixel and a column a capture, and a bound on each side
// however large the picture; at least one of each. (The builder takes no
// more rows than the profile has tones.)
TWaterfallGrid WaterfallGrid(int AWidth, int AHeight, int ACaptures);

struct TWaterfall {
  TWaterfallKind Kind = TWaterfallKind::SNR;
  std::string Profile;
  int ToneCount = 0;
  TTimeRange Span;  // column 0 starts at From, the last ends with To
  TWaterfallGrid Grid;
  int Captures = 0;  // that gave the kind's values
  // [column * Rows + row], NaN where nothing was seen.
  std::vector<float> Cells;

  std::optional<double> At(int AColumn, int ARow) const;
  // The tones of row ARow: FirstTone(ARow) up to FirstTone(ARow + 1).
  int FirstTone(int ARow) const;
  // The cell a tone and a time fall in; none outside the grid.
  std::optional<int> RowOf(double ATone) const;
  std::optional<int> ColumnOf(std::time_t ATime) const;
  double ColumnSeconds() const;
};

class TWaterfallBuilder {
public:
  // AProfile decides the tone axis; a profile without tones gives no rows.
  TWaterfallBuilder(TWaterfallKind AKind, const std::string &AProfile, TTimeRange ASpan, TWaterfallGrid AGrid);
  // The series of the capture made at ATime; in time order, as the store
  // gives them. A capture outside the span, or without the kind's values,
  // adds nothing.
  void Add(std::time_t ATime, const TToneSeries &ASeries);
  const TWaterfall &Result() const { return FWaterfall; }

private:
  std::vector<float> RowValues(const TToneSeries &ASeries) const;
  void Lower(long long AColumn, const std::vector<float> &ARows);
  void Hold(long long AUpTo);

  TWaterfall FWaterfall;
  // The capture before: a column that no capture falls in shows it when it
  // lies within one column's time, so that captures a little late or early
  // leave no stripes; a longer gap stays empty.
  std::optional<long long> FLastColumn;
  std::time_t FLastTime = 0;
  std::vector<float> FLastRows;
};
