#pragma once
// Narrow-band disturbers in the quiet line noise: radio transmitters whose
// signal the pair picks up stand as peaks above the noise floor around them.
// An entry counts when it stands DisturberRiseDb or more above the median of
// its neighbourhood: itself and the entries up to NeighbourEntries either
// side that hold a value. With the entry itself in the window, a step in the
// floor (the two ends measure their own bands) raises no peak: just past the
// step the higher side holds the median. Neighbouring entries that count are
// one disturber, at the highest of them. Entries at the QLN floor (routers
// print it for groups they cannot measure) are no values: they neither make
// a peak nor count towards the median around one.
//
// A group's value stands for all its tones, so the peak's frequency is not
// its group's first tone: it is weighed from the power above the floor in
// the peak's group and its two neighbours, each at its group's middle. Its
// radio band is the one at that frequency; where the group straddles an edge
// of a band, the disturber is "near the edge of" that band.

#include <optional>
#include <string>
#include <vector>

#include "StatValue.h"

inline constexpr double DisturberRiseDb = 10;
inline constexpr int NeighbourEntries = 16;
// A window with fewer values than this says nothing about the floor (a
// table that is mostly empty).
inline constexpr int MinWindowValues = 8;

struct TDisturber {
  int Tone = 0;
  double FrequencyHz = 0;
  double RiseDb = 0;
  std::optional<std::string> Band;  // the radio band at its peak, if any
  bool NearBandEdge = false;        // its group straddles an edge of Band
  bool operator==(const TDisturber &) const = default;
};

// Its band as the user reads it: "MW broadcast", "near the edge of MW
// broadcast"; none without a band.
std::optional<std::string> DisturberBandText(const TDisturber &ADisturber);

// The disturbers in one direction's QLN table, by frequency.
std::vector<TDisturber> FindDisturbers(const TDrayStatArray &AQLN, int AGroupSize, double AToneSpacingHz);
