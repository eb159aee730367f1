// tonegraph-cli diff: what changed from snapshot A to snapshot B, tone by
// tone, each a snapshot file or a capture of a history database (DB:ID).
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "Comparison.h"
#include "DrayData.h"
#include "FigureText.h"
#include "HistoryJson.h"
#include "LineAnalysis.h"
#include "SnapshotArgument.h"
#include "TerminalText.h"
#include "ToneDifference.h"

namespace {

struct TDiffOptions {
  std::string A, B;
  bool Json = false;
};

const TSideLabels DiffSides{"A", "B"};

// "12-15, 40, 100-131": runs of tones, short enough to read.
std::string ToneRuns(const std::vector<int> &ATones) {
  std::string Text;
  for (std::size_t I = 0; I < ATones.size();) {
    std::size_t Last = I;
    while (Last + 1 < ATones.size() && ATones[Last + 1] == ATones[Last] + 1)
      ++Last;
    Text += (Text.empty() ? "" : ", ") + std::to_string(ATones[I]) +
            (Last > I ? "-" + std::to_string(ATones[Last]) : std::string());
    I = Last + 1;
  }
  return Text.empty() ? "none" : Text;
}

// The change of one table of one direction over the tones both have.
struct TChange {
  int Tones = 0;
  double Sum = 0;
  double Rise = 0, Fall = 0;  // the largest each way; 0 where none
  int RiseTone = -1, FallTone = -1;
};

template <typename T> TChange ChangeOf(const std::vector<std::optional<T>> &AValues, double AScale) {
  TChange Change;
  for (std::size_t Tone = 0; Tone < AValues.size(); ++Tone) {
    if (!AValues[Tone])
      continue;
    const double Value = static_cast<double>(*AValues[Tone]) * AScale;
    ++Change.Tones;
    Change.Sum += Value;
    if (Value > Change.Rise) {
      Change.Rise = Value;
      Change.RiseTone = static_cast<int>(Tone);
    }
    if (Value < Change.Fall) {
      Change.Fall = Value;
      Change.FallTone = static_cast<int>(Tone);
    }
  }
  return Change;
}

// "us hlog   4021 tones, mean -0.3 dB, most up +2.0 dB at tone 812, most
// down -1.0 dB at tone 96"; "not in both" where no tone has both values.
void PrintChange(const std::string &ALabel, const TChange &AChange, const char *AUnit) {
  std::printf("%-9s ", ALabel.c_str());
  if (AChange.Tones == 0) {
    std::printf("not in both\n");
    return;
  }
  std::printf("%d tones, mean %+.1f %s", AChange.Tones, AChange.Sum / AChange.Tones, AUnit);
  if (AChange.RiseTone >= 0)
    std::printf(", most up %+.1f %s at tone %d", AChange.Rise, AUnit, AChange.RiseTone);
  if (AChange.FallTone >= 0)
    std::printf(", most down %+.1f %s at tone %d", AChange.Fall, AUnit, AChange.FallTone);
  std::printf("%s\n", AChange.RiseTone < 0 && AChange.FallTone < 0 ? ", no tone changed" : "");
}

void PrintSides(const TDiffOptions &AOptions, const TDrayData &A, const TDrayData &B) {
  std::printf("A: %s, \"%s\"\n", TerminalText(AOptions.A).c_str(), TerminalText(A.Name()).c_str());
  std::printf("B: %s, \"%s\"\n\n", TerminalText(AOptions.B).c_str(), TerminalText(B.Name()).c_str());
}

void PrintFigures(const TDrayData &A, const TDrayData &B) {
  const TLineAnalysis First = AnalyzeLine(A), Second = AnalyzeLine(B);
  auto Row = [](const std::string &ALabel, const std::string &AFirst, const std::string &ASecond) {
    std::printf("%-22s %-18s %-18s\n", ALabel.c_str(), AFirst.c_str(), ASecond.c_str());
  };
  Row("", "A", "B");
  Row("profile", ProfileName(A.VDSLProfile()), ProfileName(B.VDSLProfile()));
  for (const TDirection Direction : DrayDirections)
    Row(std::string(DirectionKey(Direction)) + " actual rate", RateText(First.Reported.ActualRate[Direction]),
        RateText(Second.Reported.ActualRate[Direction]));
  for (const TDirection Direction : DrayDirections)
    Row(std::string(DirectionKey(Direction)) + " snr margin", DbText(First.Reported.SNRMargin[Direction]),
        DbText(Second.Reported.SNRMargin[Direction]));
}

void PrintToneChanges(const TToneDifference &ADiff) {
  static const char *const Kinds[] = {"hlog", "qln", "snr"};
  std::printf("\nB - A, tone by tone (every tone with --json):\n");
  for (std::size_t Kind = 0; Kind < 3; ++Kind)
    for (const TDirection Direction : DrayDirections)
      PrintChange(std::string(DirectionKey(Direction)) + " " + Kinds[Kind],
                  ChangeOf(ADiff.Stats[Kind][IndexOf(Direction)], 1), "dB");
  for (const TDirection Direction : DrayDirections)
    PrintChange(std::string(DirectionKey(Direction)) + " bits", ChangeOf(ADiff.Bits[IndexOf(Direction)], 1), "bits");
  for (const TDirection Direction : DrayDirections)
    PrintChange(std::string(DirectionKey(Direction)) + " gain", ChangeOf(ADiff.Gain[IndexOf(Direction)], 0.1), "dB");
}

// The tones that gained and lost bits where both have that bins listing;
// otherwise which of them has none, never "none gained" of nothing compared.
void PrintBitChanges(const TDrayData &A, const TDrayData &B, const TToneDifference &ADiff) {
  const TBitsLegend Legend = CompareBits(A, B);
  std::printf("\n");
  for (const TDirection Direction : DrayDirections) {
    const std::size_t Side = IndexOf(Direction);
    const char *Key = DirectionKey(Direction);
    if (!Legend[Side]) {
      std::printf("%s bits: %s\n", Key, BitsLegendText(Legend, A, B, Side, DiffSides).c_str());
      continue;
    }
    std::printf("%s tones that gained bits: %s\n", Key, ToneRuns(ADiff.GainedBits[Side]).c_str());
    std::printf("%s tones that lost bits: %s\n", Key, ToneRuns(ADiff.LostBits[Side]).c_str());
  }
}

int Diff(const TDiffOptions &AOptions) {
  TDrayData A, B;
  LoadSnapshotArgument("A", AOptions.A, A);
  LoadSnapshotArgument("B", AOptions.B, B);
  const TToneDifference Difference = DiffTones(A, B);
  if (AOptions.Json) {
    std::printf("%s\n", DiffJson(A, B, Difference).c_str());
  } else {
    PrintSides(AOptions, A, B);
    PrintFigures(A, B);
    PrintToneChanges(Difference);
    PrintBitChanges(A, B, Difference);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

TCommandRun AddDiffCommand(CLI::App &AProgram) {
  auto Options = std::make_shared<TDiffOptions>();
  CLI::App *Command = AProgram.add_subcommand(
      "diff", "Compares two snapshots tone by tone (B - A of HLog, QLN, SNR, bits and gain): each table's mean "
              "change and the tones that rose and fell the most, and the tones that gained and lost bits; every "
              "tone with --json. Each is a snapshot file or DB:ID, a capture of a history database.");
  Command->add_option("A", Options->A, "the snapshot compared against")->type_name("")->required();
  Command->add_option("B", Options->B, "the snapshot compared")->type_name("")->required();
  Command->add_flag("--json", Options->Json, "print the comparison as one JSON object");
  return [Options] { return Diff(*Options); };
}
