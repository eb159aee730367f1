// tonegraph-cli history: the captures of a history database, adding snapshot
// files to it, exporting a capture's snapshot, the per-tone envelope of a
// time range, and thinning it by a retention policy.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "DrayData.h"
#include "EnvelopeSummary.h"
#include "FigureText.h"
#include "HistoryError.h"
#include "HistoryJson.h"
#include "HistoryStore.h"
#include "HistoryTime.h"
#include "KeepOption.h"
#include "NumberText.h"
#include "RangeOptions.h"
#include "ReplacingFile.h"
#include "TerminalText.h"
#include "ToneEnvelope.h"

namespace {

struct THistoryOptions {
  std::string Database;
  bool Json = false;
  std::vector<std::string> Add;
  std::optional<std::int64_t> Export;
  std::string Output;
  bool Envelope = false;
  bool Events = false;
  TRangeOptions Range;
  std::optional<std::int64_t> Last;
  bool Thin = false, DryRun = false;
  std::optional<TRetentionPolicy> Keep;
};

// "ok", "partial: why", "failed: why".
std::string StateText(const TCapture &ACapture) {
  if (!ACapture.Ok)
    return "failed: " + ACapture.Error;
  return ACapture.Partial.empty() ? "ok" : "partial: " + ACapture.Partial;
}

// What the text listing shows when --last is not given: a screenful.
constexpr std::int64_t TextLast = 50;

void PrintCapture(const TCapture &C) {
  std::printf("%5lld  %-20s  %-16s  %-7s  %-15s  %-15s  %-9s  %s\n", static_cast<long long>(C.Id),
              TerminalText(C.Time).c_str(), TerminalText(C.Name).c_str(),
              C.Profile.empty() ? NoFigureText : TerminalText(C.Profile).c_str(),
              RateText(C.Figures.ActualRate.US).c_str(), RateText(C.Figures.ActualRate.DS).c_str(),
              DbText(C.Figures.SNRMargin.DS).c_str(), TerminalText(StateText(C)).c_str());
}

THistoryStore::TCaptureRange RangeOf(const THistoryOptions &AOptions) {
  return {AOptions.Range.From, AOptions.Range.To, AOptions.Last == 0 ? std::nullopt : AOptions.Last};
}

// Each capture is printed as it is read: the listing of a year holds one.
void ListCaptures(const THistoryStore &AStore, const THistoryOptions &AOptions) {
  THistoryStore::TCaptureRange Range = RangeOf(AOptions);
  if (AOptions.Json) {
    TCapturesJsonWriter Writer([](std::string_view APart) { std::fwrite(APart.data(), 1, APart.size(), stdout); });
    AStore.ForEachCapture(Range, [&](const TCapture &ACapture) { Writer.Add(ACapture); });
    Writer.Finish();
    std::fputc('\n', stdout);
    return;
  }
  if (!AOptions.Last)
    Range.Last = TextLast;
  std::printf("%5s  %-20s  %-16s  %-7s  %-15s  %-15s  %-9s  %s\n", "id", "time", "name", "profile", "us rate",
              "ds rate", "ds margin", "state");
  AStore.ForEachCapture(Range, PrintCapture);
  const std::int64_t All = AStore.CaptureCount({Range.From, Range.To, std::nullopt});
  if (Range.Last && All > *Range.Last)
    std::fprintf(stderr, "the last %lld of %lld captures; --last 0 lists them all\n",
                 static_cast<long long>(*Range.Last), static_cast<long long>(All));
}

void PrintEvents(const std::vector<TLineEvent> &AEvents) {
  std::printf("%-20s  %-16s  %-11s  %-8s  %s\n", "time", "name", "kind", "severity", "event");
  for (const TLineEvent &E : AEvents)
    std::printf("%-20s  %-16s  %-11s  %-8s  %s\n", TerminalText(E.Time).c_str(), TerminalText(E.Name).c_str(),
                EventKindName(E.Kind), EventSeverityName(E.Severity), TerminalText(E.Sentence).c_str());
}

// The time a snapshot file was captured: the date and time its name carries
// when it is one of ours ("20261210-215254-DrayTek.draydata", local time),
// else the file's own modification time.
std::string CaptureTimeOf(const std::string &AFile) {
  if (const std::optional<std::string> Named = TimeFromDataFileName(AFile))
    return *Named;
  struct stat Status {};
  if (stat(AFile.c_str(), &Status) != 0)
    return UtcTimeText(std::time(nullptr));
  return UtcTimeText(Status.st_mtime);
}

void AddFiles(THistoryStore &AStore, const std::vector<std::string> &AFiles) {
  for (const std::string &File : AFiles) {
    TDrayData Data;
    About(File, [&] { Data.LoadFromFile(File); });
    const std::string Time = CaptureTimeOf(File);
    const std::int64_t Id = About(AStore.FileName(), [&] { return AStore.AddSnapshot(Data, Time); });
    std::fprintf(stderr, "added %lld: %s %s\n", static_cast<long long>(Id), Time.c_str(), TerminalText(File).c_str());
  }
}

void ExportCapture(const THistoryStore &AStore, std::int64_t AId, const std::string &AOutput) {
  const std::string Bytes = About(AStore.FileName(), [&] { return AStore.SnapshotBytes(AId); });
  About(AOutput, [&] { ReplaceFileWith(AOutput, Bytes); });
  std::fprintf(stderr, "Saved %s\n", AOutput.c_str());
}

void PrintEnvelope(const THistoryStore &AStore, const THistoryOptions &AOptions) {
  const std::string Profile = AStore.LatestProfile(AOptions.Range.From, AOptions.Range.To);
  TEnvelopeBuilder Builder(Profile);
  if (!Profile.empty())
    AStore.ForEachToneSeries(Profile, AOptions.Range.From, AOptions.Range.To, [&](const TToneSeries &ASeries) { Builder.Add(ASeries); });
  // Every tone's range is the JSON's: a 35B line's runs to most of a
  // megabyte, more than a terminal is for.
  const std::string Text = AOptions.Json ? EnvelopeJson(Builder.Envelope()) + "\n" : EnvelopeSummary(Builder.Envelope());
  std::fwrite(Text.data(), 1, Text.size(), stdout);
}

void ThinHistory(THistoryStore &AStore, const THistoryOptions &AOptions) {
  const TRetentionPolicy Policy = AOptions.Keep.value_or(ParseRetentionPolicy(DefaultRetentionPolicy));
  const THistoryStore::TThinned Thinned =
      About(AStore.FileName(), [&] { return AStore.Thin(Policy, std::time(nullptr), AOptions.DryRun); });
  std::fprintf(stderr, "%s\n", ThinnedText(AStore, Thinned, AOptions.DryRun).c_str());
}

int History(const THistoryOptions &AOptions) {
  const bool Writes = !AOptions.Add.empty() || (AOptions.Thin && !AOptions.DryRun);
  THistoryStore Store = About(AOptions.Database, [&] {
    return THistoryStore(AOptions.Database,
                         Writes ? THistoryStore::TOpen::CreateIfMissing : THistoryStore::TOpen::ReadOnly);
  });
  if (!Store.UpgradeNote().empty())
    std::fprintf(stderr, "%s\n", Store.UpgradeNote().c_str());
  if (!AOptions.Add.empty())
    AddFiles(Store, AOptions.Add);
  if (AOptions.Thin) {
    ThinHistory(Store, AOptions);
  } else if (AOptions.Export) {
    ExportCapture(Store, *AOptions.Export, AOptions.Output);
  } else if (AOptions.Envelope) {
    PrintEnvelope(Store, AOptions);
  } else if (AOptions.Events) {
    const std::vector<TLineEvent> Events = Store.Events(AOptions.Range.From, AOptions.Range.To);
    if (AOptions.Json)
      std::printf("%s\n", EventsJson(Events).c_str());
    else
      PrintEvents(Events);
  } else if (AOptions.Add.empty()) {
    ListCaptures(Store, AOptions);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

TCommandRun AddHistoryCommand(CLI::App &AProgram) {
  auto Options = std::make_shared<THistoryOptions>();
  CLI::App *Command = AProgram.add_subcommand(
      "history", "Lists the captures of a history database or the events of its lines, adds snapshot files to "
                 "it, exports a capture's snapshot, or gives the per-tone envelope of SNR and bits over a time range.");
  Command->add_option("DB", Options->Database, "the history database")->type_name("")->required();
  Command->add_flag("--json", Options->Json, "print the captures, the events or the envelope as JSON");
  Command->add_option("--add", Options->Add, "store these snapshot files as captures (the database is made when "
                                             "missing)")
      ->type_name("FILE...")
      ->expected(1, -1);
  CLI::Option *Export =
      Command->add_option("--export", Options->Export, "write that capture's snapshot file, byte for byte")
          ->type_name("ID")
          ->check(WholeNumberIn(0, std::numeric_limits<std::int64_t>::max()));
  Command->add_option("-o,--output", Options->Output, "the file --export writes")->type_name("FILE")->needs(Export);
  Export->needs("--output");
  CLI::Option *Envelope = Command->add_flag("--envelope", Options->Envelope,
                                            "per tone the lowest, mean and highest SNR and bits over the captures: a summary, "
                                            "every tone with --json");
  Envelope->excludes(Export);
  CLI::Option *Events = Command->add_flag("--events", Options->Events,
                                          "list what happened to the line: resyncs, rate changes, low margins, error "
                                          "bursts, disturbers and taps that came or went, the line down");
  Events->excludes(Export)->excludes(Envelope);
  AddRangeOptions(*Command, Options->Range);
  CLI::Option *Thin = Command->add_flag("--thin", Options->Thin,
                                        "drop the snapshots the retention policy (--keep) no longer keeps, and give "
                                        "their room back");
  Thin->excludes(Export)->excludes(Envelope)->excludes(Events);
  Command->add_option("--last", Options->Last,
                      "list only the last N captures (default " + std::to_string(TextLast) +
                          " in text, all in JSON; 0 lists them all)")
      ->type_name("N")
      ->check(WholeNumberIn(0, std::numeric_limits<std::int64_t>::max()))
      ->excludes(Export)
      ->excludes(Envelope)
      ->excludes(Events)
      ->excludes(Thin);
  AddKeepOption(*Command, Options->Keep, "the retention policy of --thin (default " +
                                             std::string(DefaultRetentionPolicy) + ")")
      ->needs(Thin);
  Command->add_flag("--dry-run", Options->DryRun, "with --thin: only say how many snapshots it would drop")
      ->needs(Thin);
  return [Options] {
    THistoryOptions Normalised = *Options;
    Normalised.Range = Options->Range.Normalised();
    return History(Normalised);
  };
}
