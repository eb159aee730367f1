#include "HistoryJson.h"

#include <cmath>

#include "Capture.h"
#include "CodePage.h"
#include "JsonFigures.h"
#include "LineAnalysis.h"
#include "LineEvent.h"
#include "ToneDifference.h"
#include "ToneEnvelope.h"

namespace {

double Rounded(double AValue) { return std::round(AValue * 100) / 100; }

TJson Figures(const TCaptureFigures &AFigures) {
  return {{"actualRate", Pair(AFigures.ActualRate)},
          {"attainableRate", Pair(AFigures.AttainableRate)},
          {"snrMargin", Pair(AFigures.SNRMargin)},
          {"attenuation", Pair(AFigures.Attenuation)},
          {"lineRate", Pair(AFigures.LineRate)},
          {"counters", Counters(AFigures.Counters)}};
}

TJson Range(const std::optional<TRange> &ARange) {
  if (!ARange)
    return nullptr;
  return {{"min", ARange->Min}, {"mean", Rounded(ARange->Mean)}, {"max", ARange->Max}};
}

template <typename T> TJson Sides(const std::array<std::vector<std::optional<T>>, 2> &AValues, std::size_t ATone) {
  return {{"us", OrNull(AValues[0][ATone])}, {"ds", OrNull(AValues[1][ATone])}};
}

// Null for a direction whose bins were not compared: one side has none.
TJson ToneLists(const std::array<std::vector<int>, 2> &ATones, const std::array<bool, 2> &ACompared) {
  return {{"us", ACompared[0] ? TJson(ATones[0]) : TJson(nullptr)},
          {"ds", ACompared[1] ? TJson(ATones[1]) : TJson(nullptr)}};
}

TJson Side(const TDrayData &AData) {
  TJson Json = {{"name", SanitizeUtf8(AData.Name())}, {"profile", ProfileName(AData.VDSLProfile())}};
  Json["figures"] = Figures(CaptureFiguresOf(AnalyzeLine(AData)));
  return Json;
}

} // namespace

std::string EventsJson(const std::vector<TLineEvent> &AEvents) {
  TJson Array = TJson::array();
  for (const TLineEvent &Event : AEvents)
    Array.push_back({{"captureId", Event.CaptureId},
                     {"time", SanitizeUtf8(Event.Time)},
                     {"name", SanitizeUtf8(Event.Name)},
                     {"kind", EventKindName(Event.Kind)},
                     {"severity", EventSeverityName(Event.Severity)},
                     {"sentence", SanitizeUtf8(Event.Sentence)}});
  return Array.dump(2);
}

namespace {

TJson CaptureJson(const TCapture &Capture) {
  // Whatever the database holds, the JSON is UTF-8: a broken sequence
  // becomes U+FFFD, as in the snapshot's own JSON.
  TJson Entry = {{"id", Capture.Id},
                 {"time", SanitizeUtf8(Capture.Time)},
                 {"name", SanitizeUtf8(Capture.Name)},
                 {"profile", Capture.Profile.empty() ? TJson(nullptr) : TJson(SanitizeUtf8(Capture.Profile))},
                 {"ok", Capture.Ok},
                 {"error", Capture.Ok ? TJson(nullptr) : TJson(SanitizeUtf8(Capture.Error))},
                 {"partial", Capture.Partial.empty() ? TJson(nullptr) : TJson(SanitizeUtf8(Capture.Partial))}};
  Entry.update(Figures(Capture.Figures));
  return Entry;
}

}  // namespace

TCapturesJsonWriter::TCapturesJsonWriter(std::function<void(std::string_view)> AWrite) : FWrite(std::move(AWrite)) {}

// An array's element as the array's own dump(2) would indent it: a JSON
// text holds no line break but those of its layout.
void TCapturesJsonWriter::Add(const TCapture &ACapture) {
  const std::string Entry = CaptureJson(ACapture).dump(2);
  std::string Indented = FCount++ == 0 ? "[\n  " : ",\n  ";
  Indented.reserve(Entry.size() * 9 / 8 + 8);
  for (const char C : Entry) {
    Indented += C;
    if (C == '\n')
      Indented += "  ";
  }
  FWrite(Indented);
}

void TCapturesJsonWriter::Finish() { FWrite(FCount == 0 ? "[]" : "\n]"); }

std::string CapturesJson(const std::vector<TCapture> &ACaptures) {
  std::string Json;
  TCapturesJsonWriter Writer([&](std::string_view APart) { Json += APart; });
  for (const TCapture &Capture : ACaptures)
    Writer.Add(Capture);
  Writer.Finish();
  return Json;
}

std::string EnvelopeJson(const TToneEnvelope &AEnvelope) {
  TJson Tones = TJson::array();
  for (std::size_t Tone = 0; Tone < AEnvelope.Tones.size(); ++Tone) {
    const TToneRanges &Ranges = AEnvelope.Tones[Tone];
    Tones.push_back({{"tone", Tone},
                     {"snr", {{"us", Range(Ranges.SNR[0])}, {"ds", Range(Ranges.SNR[1])}}},
                     {"bits", {{"us", Range(Ranges.Bits[0])}, {"ds", Range(Ranges.Bits[1])}}}});
  }
  const TJson Json = {{"profile", AEnvelope.Profile},
                      {"captures", AEnvelope.Captures},
                      {"snrCaptures", {{"us", AEnvelope.SNRCaptures[0]}, {"ds", AEnvelope.SNRCaptures[1]}}},
                      {"bitsCaptures", {{"us", AEnvelope.BitsCaptures[0]}, {"ds", AEnvelope.BitsCaptures[1]}}},
                      {"tones", std::move(Tones)}};
  return Json.dump();
}

std::string DiffJson(const TDrayData &A, const TDrayData &B, const TToneDifference &ADiff) {
  TJson Tones = TJson::array();
  for (std::size_t Tone = 0; Tone < static_cast<std::size_t>(ADiff.ToneCount); ++Tone)
    Tones.push_back({{"tone", Tone},
                     {"hlog", Sides(ADiff.Stats[0], Tone)},
                     {"qln", Sides(ADiff.Stats[1], Tone)},
                     {"snr", Sides(ADiff.Stats[2], Tone)},
                     {"bits", Sides(ADiff.Bits, Tone)},
                     {"gain", Sides(ADiff.Gain, Tone)}});
  const TJson Json = {{"a", Side(A)},
                      {"b", Side(B)},
                      {"gainedBits", ToneLists(ADiff.GainedBits, ADiff.BitsCompared)},
                      {"lostBits", ToneLists(ADiff.LostBits, ADiff.BitsCompared)},
                      {"tones", std::move(Tones)}};
  return Json.dump();
}
