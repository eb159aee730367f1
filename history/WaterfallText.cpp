#include "WaterfallText.h"

#include <cmath>
#include <cstdio>

#include "VDSLProfile.h"

namespace {

std::string Printed(const char *AFormat, auto... AValues) {
  char Text[128];
  std::snprintf(Text, sizeof Text, AFormat, AValues...);
  return Text;
}

std::string ToneText(const TWaterfall &AWaterfall, int ARow) {
  const int First = AWaterfall.FirstTone(ARow), Last = AWaterfall.FirstTone(ARow + 1) - 1;
  const std::optional<TVDSLProfile> Profile = ProfileFromName(AWaterfall.Profile);
  const double KHz = First * (Profile ? ToneSpacingHz(*Profile) : 0) / 1000;
  return First == Last ? Printed("Tone %d (%.1f kHz)", First, KHz) : Printed("Tones %d-%d (%.1f kHz)", First, Last, KHz);
}

std::string MinuteText(std::time_t ATime, bool AWithDate) {
  std::tm Parts{};
  gmtime_r(&ATime, &Parts);
  char Text[32];
  std::strftime(Text, sizeof Text, AWithDate ? "%Y-%m-%d %H:%M" : "%H:%M", &Parts);
  return Text;
}

std::string TimeText(const TWaterfall &AWaterfall, int AColumn) {
  const double Width = AWaterfall.ColumnSeconds();
  const auto Start = std::time_t(double(AWaterfall.Span.From) + AColumn * Width);
  const auto End = std::time_t(double(AWaterfall.Span.From) + (AColumn + 1) * Width);
  const std::string From = MinuteText(Start, true);
  const std::string To = MinuteText(End, true);
  if (From == To)
    return From + " UTC";
  return From + " to " + (From.substr(0, 10) == To.substr(0, 10) ? To.substr(11) : To) + " UTC";
}

}  // namespace

std::string WaterfallTitle(TWaterfallKind AKind) {
  return AKind == TWaterfallKind::SNR ? "SNR per tone: the lowest of the captures in each cell"
                                      : "Bits per tone: the lowest of the captures in each cell";
}

std::string WaterfallUnit(TWaterfallKind AKind) { return AKind == TWaterfallKind::SNR ? "dB" : "bits"; }

std::string WaterfallHoverText(const TWaterfall &AWaterfall, double ATone, double ATime) {
  const std::optional<int> Row = AWaterfall.RowOf(ATone);
  const std::optional<int> Column = std::isfinite(ATime) ? AWaterfall.ColumnOf(std::time_t(std::floor(ATime)))
                                                         : std::nullopt;
  if (!Row || !Column)
    return {};
  const std::optional<double> Value = AWaterfall.At(*Column, *Row);
  const std::string Name = AWaterfall.Kind == TWaterfallKind::SNR ? "SNR " : "";
  return ToneText(AWaterfall, *Row) + "\n" + TimeText(AWaterfall, *Column) + "\n" +
         (Value ? Name + Printed("%g ", *Value) + WaterfallUnit(AWaterfall.Kind) : "no value");
}

std::string NoWaterfallText(TWaterfallKind AKind) {
  return AKind == TWaterfallKind::SNR ? "No capture in the range has SNR per tone"
                                      : "No capture in the range has bits per tone: only captures with bins do";
}
