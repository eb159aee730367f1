#pragma once
// The per-tone SNR and bits of a capture in the form the database keeps them
// for envelopes: SNR per group with its group size, bits per tone, each
// absent when the snapshot has none.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DrayData.h"

struct TToneSeries {
  // Per direction, upstream first: the SNR of each group (nullopt: no value)
  // and the tones per group.
  std::array<std::vector<std::optional<std::int16_t>>, 2> SNR;
  std::array<int, 2> SNRGroupSize{};
  // Per direction, the bits of each tone; empty without a bins listing.
  std::array<std::vector<std::int8_t>, 2> Bits;
  bool operator==(const TToneSeries &) const = default;
};

TToneSeries ToneSeriesOf(const TDrayData &AData);

// Calls AEach(tone, value) for every tone below AToneCount that has an SNR in
// direction ASide: a group's SNR stands for every tone of its group. A group
// size of 0 puts the groups nowhere on the tone axis: no tone then.
template <typename TEach>
void ForEachSNRTone(const TToneSeries &ASeries, std::size_t ASide, std::size_t AToneCount, TEach &&AEach) {
  const auto Group = static_cast<std::size_t>(ASeries.SNRGroupSize[ASide]);
  const auto &SNR = ASeries.SNR[ASide];
  for (std::size_t Entry = 0; Group > 0 && Entry < SNR.size(); ++Entry) {
    if (!SNR[Entry])
      continue;
    for (std::size_t Tone = Entry * Group; Tone < std::min((Entry + 1) * Group, AToneCount); ++Tone)
      AEach(Tone, *SNR[Entry]);
  }
}

// The same for the bits of each tone, none without a bins listing.
template <typename TEach>
void ForEachBitsTone(const TToneSeries &ASeries, std::size_t ASide, std::size_t AToneCount, TEach &&AEach) {
  const auto &Bits = ASeries.Bits[ASide];
  for (std::size_t Tone = 0; Tone < std::min(Bits.size(), AToneCount); ++Tone)
    AEach(Tone, Bits[Tone]);
}

// As stored: little-endian 16-bit values, -32768 for no value; bits one byte each.
std::string EncodeSNR(const std::vector<std::optional<std::int16_t>> &AValues);
std::vector<std::optional<std::int16_t>> DecodeSNR(std::string_view ABytes);
