// tonegraph-cli export: a snapshot file as CSV or JSON, or one of its charts
// as a PNG, SVG or PDF picture; or the waterfall of a history database's
// captures as a picture.
#include <cstdio>
#include <memory>
#include <string>

#include "ChartImage.h"
#include "Commands.h"
#include "DrayData.h"
#include "HistoryStore.h"
#include "HistoryTime.h"
#include "NumberText.h"
#include "RangeOptions.h"
#include "ReplacingFile.h"
#include "SnapshotArgument.h"
#include "SnapshotCsv.h"
#include "SnapshotJson.h"
#include "WaterfallRead.h"
#include "WaterfallText.h"

namespace {

struct TExportOptions {
  std::string Filename;
  std::string Format;
  std::string Chart = "hlog";
  std::string Size = "1200x700";
  std::string Output;
  bool NoBands = false;
  bool MHz = false;
  TRangeOptions Range;
};

struct TPixelSize {
  int Width = 0, Height = 0;
};

constexpr int MaxSide = 16384;

// "WxH" with both sides 1 .. MaxSide.
bool ParseSize(const std::string &AText, TPixelSize &ASize) {
  const std::size_t Cross = AText.find('x');
  if (Cross == std::string::npos)
    return false;
  const std::optional<long long> Width = WholeNumberOfText(std::string_view(AText).substr(0, Cross), 1, MaxSide);
  const std::optional<long long> Height = WholeNumberOfText(std::string_view(AText).substr(Cross + 1), 1, MaxSide);
  if (!Width || !Height)
    return false;
  ASize = {static_cast<int>(*Width), static_cast<int>(*Height)};
  return true;
}

std::string SizeCheck(const std::string &AText) {
  TPixelSize Size;
  return ParseSize(AText, Size) ? "" : "the size is WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(MaxSide);
}

bool IsText(const std::string &AFormat) { return AFormat == "csv" || AFormat == "json"; }

int WriteText(const std::string &AText, const std::string &AOutput) {
  if (AOutput.empty()) {
    std::fwrite(AText.data(), 1, AText.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  About(AOutput, [&] { ReplaceFileWith(AOutput, AText); });
  return 0;
}

std::optional<TWaterfallKind> WaterfallKindOf(const std::string &AChart) {
  if (AChart == "waterfall-snr")
    return TWaterfallKind::SNR;
  if (AChart == "waterfall-bits")
    return TWaterfallKind::Bits;
  return std::nullopt;
}

bool IsBinsChart(const std::string &AChart) { return AChart == "bits" || AChart == "gain" || AChart == "binsnr"; }

bool HasBinsTable(const TDrayData &AData) {
  for (const TDirection Direction : DrayDirections)
    for (const TDrayBinEntry &Entry : AData.BinTable(Direction))
      if (Entry != TDrayBinEntry{})
        return true;
  return false;
}

std::optional<std::time_t> TimeOf(const std::optional<std::string> &AText) {
  return AText ? ParseUtcTime(*AText) : std::nullopt;
}

// The whole range is read once, one capture at a time; the picture is no
// larger than its pixels.
int ExportWaterfall(const TExportOptions &AOptions, TWaterfallKind AKind) {
  const THistoryStore Store = About(AOptions.Filename, [&] {
    return THistoryStore(AOptions.Filename, THistoryStore::TOpen::ReadOnly);
  });
  TPixelSize Size;
  ParseSize(AOptions.Size, Size);
  const TWaterfallRequest Request{AKind, TimeOf(AOptions.Range.From), TimeOf(AOptions.Range.To), Size.Width,
                                  Size.Height};
  const std::optional<TWaterfall> Waterfall = About(AOptions.Filename, [&]() -> std::optional<TWaterfall> {
    const std::optional<TWaterfallPlan> Plan = PlanWaterfall(Store, Request);
    return Plan ? ReadWaterfall(Store, *Plan, [] { return true; }) : std::nullopt;
  });
  if (!Waterfall || Waterfall->Captures == 0)
    throw ECliFailure(AOptions.Filename, NoWaterfallText(AKind));
  About(AOptions.Output,
        [&] { WriteWaterfallImage(*Waterfall, AOptions.Format, Size.Width, Size.Height, AOptions.Output); });
  return 0;
}

int Export(const TExportOptions &AOptions) {
  if (!IsText(AOptions.Format) && AOptions.Output.empty())
    throw CLI::ValidationError("--output", "a " + AOptions.Format + " picture needs -o OUT");
  const std::optional<TWaterfallKind> Waterfall = WaterfallKindOf(AOptions.Chart);
  if (Waterfall && IsText(AOptions.Format))
    throw CLI::ValidationError("--format", "a waterfall is a picture: png, svg or pdf");
  if (!Waterfall && (AOptions.Range.From || AOptions.Range.To))
    throw CLI::ValidationError("--from", "--from and --to choose the captures of a waterfall chart");
  if (Waterfall)
    return ExportWaterfall(AOptions, *Waterfall);
  TDrayData Data;
  LoadSnapshotArgument("FILE", AOptions.Filename, Data);
  if (AOptions.Format == "csv")
    return WriteText(SnapshotCsv(Data), AOptions.Output);
  if (AOptions.Format == "json")
    return WriteText(SnapshotJson(Data) + "\n", AOptions.Output);
  // The window says so in the middle of an empty chart; a picture of that
  // notice is no chart, and a script would never hear of it.
  if (IsBinsChart(AOptions.Chart) && !HasBinsTable(Data))
    throw ECliFailure(AOptions.Filename, "no bins data for the " + AOptions.Chart + " chart: retrieve or import it with --bins");
  TPixelSize Size;
  ParseSize(AOptions.Size, Size);
  About(AOptions.Output,
        [&] { WriteChartImage(Data, AOptions.Chart, AOptions.Format, Size.Width, Size.Height, !AOptions.NoBands,
                                AOptions.MHz, AOptions.Output); });
  return 0;
}

} // namespace

TCommandRun AddExportCommand(CLI::App &AProgram) {
  auto Options = std::make_shared<TExportOptions>();
  CLI::App *Command = AProgram.add_subcommand(
      "export", "Writes a snapshot, a file or a capture of a history database as DB:ID, as CSV (one row per "
                "tone) or JSON, or one of its charts as a PNG, SVG or PDF picture; or the waterfall of a history "
                "database's captures, SNR or bits per tone over time, as a picture.");
  Command->add_option("FILE", Options->Filename, "the snapshot file or DB:ID; for a waterfall, the history database")
      ->type_name("")
      ->required();
  Command->add_option("--format", Options->Format, "csv, json, png, svg or pdf")
      ->required()
      ->check(CLI::IsMember({"csv", "json", "png", "svg", "pdf"}));
  Command->add_option("--chart", Options->Chart, "the chart a picture shows (default hlog)")
      ->check(CLI::IsMember({"hlog", "qln", "snr", "bits", "gain", "binsnr", "waterfall-snr", "waterfall-bits"}));
  AddRangeOptions(*Command, Options->Range);
  Command->add_option("--size", Options->Size, "a picture's size in pixels, WIDTHxHEIGHT (default 1200x700)")
      ->check(CLI::Validator(SizeCheck, "WxH"));
  Command->add_flag("--no-bands", Options->NoBands, "a picture without the profile's bands shaded");
  Command->add_flag("--mhz", Options->MHz, "a picture's tone axis in MHz");
  Command->add_option("-o,--output", Options->Output, "the file to write; CSV and JSON go to the output without it");
  return [Options] { return Export(*Options); };
}
