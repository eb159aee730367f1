#pragma once
// What the line analysis of a capture found on the copper and in the air:
// its radio disturbers and bridged taps. Kept with the capture so that the
// next one can say what appeared or went away without reading a snapshot
// (a retention policy may have dropped it). Absent where the snapshot could
// not tell: no QLN table for disturbers, no HLog for taps.

#include <optional>
#include <string>
#include <vector>

class TDrayData;
struct TLineAnalysis;

struct TDisturberMark {
  double FrequencyHz = 0;
  std::string Band;  // "20 m amateur"; empty outside every radio band
  bool operator==(const TDisturberMark &) const = default;
};

struct TLineMarks {
  std::optional<std::vector<TDisturberMark>> Disturbers;
  std::optional<std::vector<double>> TapsM;  // the length of each tap, metres
  bool operator==(const TLineMarks &) const = default;
};

TLineMarks LineMarksOf(const TDrayData &AData, const TLineAnalysis &AAnalysis);

// As the database keeps them: "14200000 20 m amateur;7100000" and "20.0;35.5",
// an empty text for none found, nullopt for not known.
std::optional<std::string> DisturbersText(const TLineMarks &AMarks);
std::optional<std::string> TapsText(const TLineMarks &AMarks);
// The reverse; a part that is no number is left out.
TLineMarks LineMarksFromText(const std::optional<std::string> &ADisturbers, const std::optional<std::string> &ATaps);
