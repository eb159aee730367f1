#include "EnvelopeSummary.h"

#include <algorithm>
#include <cstdio>

#include "DirectionPair.h"
#include "DrayKindState.h"
#include "ToneEnvelope.h"

namespace {

// One table of one direction over every tone that has a range.
struct TSpread {
  int Tones = 0;
  double Lowest = 0, MeanSum = 0, Highest = 0;
  double WidestSwing = -1;
  std::size_t WidestTone = 0;
};

TSpread SpreadOf(const TToneEnvelope &AEnvelope, bool ABits, std::size_t ASide) {
  TSpread Spread;
  for (std::size_t Tone = 0; Tone < AEnvelope.Tones.size(); ++Tone) {
    const std::optional<TRange> &Range = (ABits ? AEnvelope.Tones[Tone].Bits : AEnvelope.Tones[Tone].SNR)[ASide];
    // A bins listing gives every tone, those of the other direction and
    // outside the bands at 0 bits: only tones that carried bits count.
    if (!Range || (ABits && Range->Max <= 0))
      continue;
    Spread.Lowest = Spread.Tones == 0 ? Range->Min : std::min(Spread.Lowest, Range->Min);
    Spread.Highest = Spread.Tones == 0 ? Range->Max : std::max(Spread.Highest, Range->Max);
    Spread.MeanSum += Range->Mean;
    ++Spread.Tones;
    if (Range->Max - Range->Min > Spread.WidestSwing) {
      Spread.WidestSwing = Range->Max - Range->Min;
      Spread.WidestTone = Tone;
    }
  }
  return Spread;
}

std::string Captures(int ACount) { return std::to_string(ACount) + (ACount == 1 ? " capture" : " captures"); }

// "DS SNR from 10 captures, 1180 tones: mean 32.1 dB, lowest 12.0, highest
// 50.5; widest swing 9.5 dB at tone 812", or "no tone changed".
std::string SpreadLine(const char *ALabel, int ACaptures, const TSpread &ASpread, const char *AUnit) {
  char Text[256];
  if (ASpread.Tones == 0) {
    std::snprintf(Text, sizeof Text, "%s: in no capture\n", ALabel);
    return Text;
  }
  std::snprintf(Text, sizeof Text, "%s from %s, %d tones: mean %.1f %s, lowest %.1f, highest %.1f; ", ALabel,
                Captures(ACaptures).c_str(), ASpread.Tones, ASpread.MeanSum / ASpread.Tones, AUnit, ASpread.Lowest,
                ASpread.Highest);
  std::string Line = Text;
  if (ASpread.WidestSwing <= 0)
    return Line + "no tone changed\n";
  std::snprintf(Text, sizeof Text, "widest swing %.1f %s at tone %zu\n", ASpread.WidestSwing, AUnit,
                ASpread.WidestTone);
  return Line + Text;
}

} // namespace

std::string EnvelopeSummary(const TToneEnvelope &AEnvelope) {
  if (AEnvelope.Captures == 0)
    return "no successful capture in the range\n";
  std::string Text = "profile " + AEnvelope.Profile + ", " + Captures(AEnvelope.Captures) + "\n";
  for (const TDirection Direction : DrayDirections) {
    const std::size_t Side = IndexOf(Direction);
    const std::string Label = DirectionLabel(Direction);
    Text += SpreadLine((Label + " SNR").c_str(), AEnvelope.SNRCaptures[Side], SpreadOf(AEnvelope, false, Side), "dB");
    Text += SpreadLine((Label + " bits").c_str(), AEnvelope.BitsCaptures[Side], SpreadOf(AEnvelope, true, Side),
                       "bits");
  }
  return Text;
}
