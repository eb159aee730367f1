#pragma once
// The history's answers as JSON: the captures with their key figures, the
// per-tone envelope of a range, and the difference of two snapshots.
//
// A capture: {id, time, name, profile, ok, error, partial, actualRate,
// attainableRate, snrMargin, attenuation, lineRate (each {us, ds}), counters
// {elapsedTime, crc, fec, es, ses, uas (each {near, far})}}; absent values
// null. "partial" says what a partial capture's snapshot lacks, and why.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TCapture;
struct TLineEvent;
struct TToneEnvelope;
struct TToneDifference;
class TDrayData;

std::string CapturesJson(const std::vector<TCapture> &ACaptures);
// The same array written part by part as the captures come, the same text
// in the end: a year of captures never held at once.
class TCapturesJsonWriter {
public:
  explicit TCapturesJsonWriter(std::function<void(std::string_view)> AWrite);
  void Add(const TCapture &ACapture);
  void Finish();

private:
  std::function<void(std::string_view)> FWrite;
  std::size_t FCount = 0;
};
// [{captureId, time, name, kind, severity, sentence}]: kind and severity
// by the names the database keeps ("rate_change", "warning").
std::string EventsJson(const std::vector<TLineEvent> &AEvents);
// {profile, captures, tones: [{tone, snr {us, ds}, bits {us, ds}}]}, each
// direction {min, mean, max} or null.
std::string EnvelopeJson(const TToneEnvelope &AEnvelope);
// {a, b: {name, profile, figures}, gainedBits, lostBits: {us, ds: [tone]},
// tones: [{tone, hlog, qln, snr, bits, gain: {us, ds}}]} with B - A per tone.
std::string DiffJson(const TDrayData &A, const TDrayData &B, const TToneDifference &ADiff);
