#pragma once
// Whether the values of a per-tone table can be of its kind at all. A file
// of the wrong answer still parses (every table is "bin=  N: v, v, ..."), so
// an SNR capture given as HLog would load as an HLog of +50 dB and the
// analysis would read a line without loss. The bounds are those of the
// figures' ranges in ITU-T G.997.1 (HLog -96.3 to +6.0 dB, QLN -150.5 to
// -23 dBm/Hz, SNR -32 to +95 dB), rounded outwards to whole dB as the
// router prints them; QLN has no lower bound, since routers print floors of
// their own below the standard's.

#include <optional>
#include <string>
#include <vector>

#include "DrayKindState.h"

class TDrayData;

struct TValueRange {
  std::optional<int> Lowest, Highest;
};

// The values a table of AKind (HLog, QLN or SNR) can hold.
TValueRange ValueRangeOf(TDrayKind AKind);

struct TValueMisfit {
  TDrayKind Kind;
  int Outside = 0;  // values, both directions
  int Values = 0;
  int Example = 0;  // the value farthest outside
  bool operator==(const TValueMisfit &) const = default;
};

// The HLog, QLN and SNR tables of AData with values their kind cannot have.
std::vector<TValueMisfit> ValueMisfits(const TDrayData &AData);

// "120 of 1020 values cannot be SNR (-32 to 95 dB), such as -140: is this
// the answer of "vdsl status snr"?"
std::string ValueMisfitText(const TValueMisfit &AMisfit);
