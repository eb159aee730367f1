// A history database of any bytes through every path that only reads it:
// the listing (text and JSON, whole and its last captures), the envelope,
// exporting snapshots, a dry thinning and the timeline. A file is either
// refused or read with the system's own messages; nothing else may escape.
// What is read must hold together: the last captures are the tail of them
// all, and the JSON is the array's own layout.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DrayData.h"
#include "Exceptions.h"
#include "FigureText.h"
#include "FuzzFiles.h"
#include "HistoryJson.h"
#include "HistoryStore.h"
#include "RetentionPolicy.h"
#include "TerminalText.h"
#include "Timeline.h"
#include "ToneEnvelope.h"

namespace {

void Require(bool ACondition) {
  if (!ACondition)
    std::abort();
}

// Each run starts from its own bytes alone: no log or index of the run before.
void ForgetTheRunBefore(const std::string &AFile) {
  for (const char *Beside : {"-wal", "-shm", "-journal"})
    std::filesystem::remove(AFile + Beside);
}

constexpr std::int64_t Last = 3;
constexpr int Exports = 2;

void ReadCaptures(const THistoryStore &AStore) {
  std::vector<std::int64_t> All, Tail;
  std::string Json, Text;
  TCapturesJsonWriter Writer([&](std::string_view APart) { Json += APart; });
  AStore.ForEachCapture({}, [&](const TCapture &ACapture) {
    All.push_back(ACapture.Id);
    Writer.Add(ACapture);
    Text += TerminalText(ACapture.Name) + TerminalText(ACapture.Error) + RateText(ACapture.Figures.ActualRate.DS) +
            DbText(ACapture.Figures.SNRMargin.DS);
  });
  Writer.Finish();
  Require(nlohmann::ordered_json::parse(Json).dump(2) == Json);
  Require(AStore.CaptureCount({}) == static_cast<std::int64_t>(All.size()));
  AStore.ForEachCapture({{}, {}, Last}, [&](const TCapture &ACapture) { Tail.push_back(ACapture.Id); });
  const std::size_t Kept = std::min<std::size_t>(All.size(), Last);
  Require(Tail == std::vector<std::int64_t>(All.end() - static_cast<std::ptrdiff_t>(Kept), All.end()));
}

void ReadEnvelope(const THistoryStore &AStore) {
  const std::string Profile = AStore.LatestProfile({}, {});
  TEnvelopeBuilder Builder(Profile);
  int Series = 0;
  AStore.ForEachToneSeries(Profile, {}, {}, [&](const TToneSeries &ASeries) {
    Builder.Add(ASeries);
    ++Series;
  });
  Require(Series == AStore.ToneSeriesCount(Profile, {}, {}));
  Require(Builder.Envelope().Captures == Series);
}

void ExportSnapshots(const THistoryStore &AStore) {
  int Tried = 0;
  for (const TCapture &Capture : AStore.Captures()) {
    if (!Capture.Stored || Tried++ == Exports)
      continue;
    try {
      TDrayData Data;
      Data.LoadFromBytes(AStore.SnapshotBytes(Capture.Id));
    } catch (const ETonegraphError &) {
    }
  }
}

}  // namespace

// The memory a read may take is part of what is tested: past these bounds a
// run is a finding, in the corpus run of make test as in make fuzz. Flags
// given on the command line come later and win.
extern "C" int LLVMFuzzerInitialize(int *AArgc, char ***AArgv) {
  static std::vector<char *> Arguments;
  static char Rss[] = "-rss_limit_mb=512", Malloc[] = "-malloc_limit_mb=160";
  Arguments.assign(*AArgv, *AArgv + *AArgc);
  Arguments.insert(Arguments.begin() + 1, {Rss, Malloc});
  Arguments.push_back(nullptr);
  *AArgc += 2;
  *AArgv = Arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  const std::string &File = ScratchFile("history.tgdb", AData, ASize);
  ForgetTheRunBefore(File);
  try {
    THistoryStore Store(File, THistoryStore::TOpen::ReadOnly);
    ReadCaptures(Store);
    ReadEnvelope(Store);
    ExportSnapshots(Store);
    Store.Thin(ParseRetentionPolicy(DefaultRetentionPolicy), 1796083200, true);
    Require(TimelineOf(Store.Captures()).Captures <= static_cast<int>(Store.CaptureCount({})));
  } catch (const ETonegraphError &) {
    // refused, or a capture that cannot be read, in the system's words
  }
  return 0;
}
