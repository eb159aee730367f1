#include "ToneEnvelope.h"

#include <algorithm>

#include "VDSLProfile.h"

TEnvelopeBuilder::TEnvelopeBuilder(const std::string &AProfile) : FProfile(AProfile) {
  const std::optional<TVDSLProfile> Profile = ProfileFromName(AProfile);
  FToneCount = Profile ? ProfileToneCount(*Profile) : 0;
  for (auto &Kind : FSums)
    for (auto &Direction : Kind)
      Direction.assign(FToneCount, TSums{});
}

void TEnvelopeBuilder::TSums::Add(double AValue) {
  Min = Count == 0 ? AValue : std::min(Min, AValue);
  Max = Count == 0 ? AValue : std::max(Max, AValue);
  Sum += AValue;
  ++Count;
}

void TEnvelopeBuilder::Add(const TToneSeries &ASeries) {
  ++FCaptures;
  for (std::size_t Side = 0; Side < 2; ++Side) {
    bool SNR = false, Bits = false;
    ForEachSNRTone(ASeries, Side, FToneCount, [&](std::size_t ATone, double AValue) {
      FSums[0][Side][ATone].Add(AValue);
      SNR = true;
    });
    ForEachBitsTone(ASeries, Side, FToneCount, [&](std::size_t ATone, double AValue) {
      FSums[1][Side][ATone].Add(AValue);
      Bits = true;
    });
    FKindCaptures[0][Side] += SNR;
    FKindCaptures[1][Side] += Bits;
  }
}

TToneEnvelope TEnvelopeBuilder::Envelope() const {
  TToneEnvelope Envelope;
  Envelope.Profile = FProfile;
  Envelope.Captures = FCaptures;
  Envelope.SNRCaptures = FKindCaptures[0];
  Envelope.BitsCaptures = FKindCaptures[1];
  Envelope.Tones.resize(FToneCount);
  for (std::size_t Tone = 0; Tone < FToneCount; ++Tone)
    for (std::size_t Side = 0; Side < 2; ++Side) {
      const TSums &SNR = FSums[0][Side][Tone];
      const TSums &Bits = FSums[1][Side][Tone];
      if (SNR.Count > 0)
        Envelope.Tones[Tone].SNR[Side] = TRange{SNR.Min, SNR.Sum / SNR.Count, SNR.Max};
      if (Bits.Count > 0)
        Envelope.Tones[Tone].Bits[Side] = TRange{Bits.Min, Bits.Sum / Bits.Count, Bits.Max};
    }
  return Envelope;
}
