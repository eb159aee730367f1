#include "WatchCapture.h"

#include <cstdio>
#include <ctime>

#include "DrayData.h"
#include "FigureText.h"
#include "HistoryTime.h"
#include "KeepOption.h"
#include "RetrievalRun.h"
#include "StopSignals.h"
#include "TerminalText.h"

namespace {

// What a partial run lacks, and why, in one line; for a run that got
// nothing, why it failed.
std::string WhatIsMissing(const TRetrievalOutcome &AOutcome) {
  std::string Text;
  for (const std::string &Note : PartialRunNotes(AOutcome))
    Text += (Text.empty() ? "" : "; ") + Note;
  return Text.empty() ? "incomplete retrieval" : Text;
}

std::string FailureOf(const TRetrievalOutcome &AOutcome) {
  return AOutcome.End == TRetrievalEnd::Partial ? WhatIsMissing(AOutcome) : ReasonWithCause(AOutcome);
}

// The capture just stored, as the history lists it.
std::optional<TCapture> StoredCapture(const THistoryStore &AStore, std::int64_t AId, const std::string &ATime) {
  for (const TCapture &Capture : AStore.Captures(ATime, ATime))
    if (Capture.Id == AId)
      return Capture;
  return std::nullopt;
}

// A snapshot, complete or partial as retrieve and the window keep it, and its
// line on stderr: "... capture 3: ok 17A ds 50.0 Mbit/s us 10.0 Mbit/s, bins"
// or "... capture 3: partial 17A ...: no answer to "vdsl status snr"", and a
// line for each event it revealed: "... event: Resync at 02:14: ...".
void StoreSnapshot(TWatchDatabase &ADatabase, const TDrayData &AData, const std::string &ATime,
                   const TCaptureOwner &AOwner, const std::string &APartial, bool ABins, TMetricsPage &APage) {
  const std::int64_t Id =
      ADatabase.Add([&](THistoryStore &AStore) { return AStore.AddSnapshot(AData, ATime, AOwner.Name, APartial); });
  std::optional<TCapture> Latest;
  const std::vector<TLineEvent> Events = ADatabase.Use([&](THistoryStore &AStore) {
    Latest = StoredCapture(AStore, Id, ATime);
    return AStore.EventsOfCapture(Id);
  });
  APage.Update(Latest, false, Events);
  const char *Who = AOwner.LinePrefix.c_str();
  std::fprintf(stderr, "%s %scapture %lld: %s %s us %s ds %s%s%s\n", ATime.c_str(), Who, static_cast<long long>(Id),
               APartial.empty() ? "ok" : "partial", ProfileName(AData.VDSLProfile()),
               RateText(Latest ? Latest->Figures.ActualRate.US : std::nullopt).c_str(),
               RateText(Latest ? Latest->Figures.ActualRate.DS : std::nullopt).c_str(), ABins ? ", bins" : "",
               APartial.empty() ? "" : (": " + TerminalText(APartial)).c_str());
  for (const TLineEvent &Event : Events)
    std::fprintf(stderr, "%s %sevent: %s\n", ATime.c_str(), Who, TerminalText(Event.Sentence).c_str());
}

} // namespace

void TCurrentRetrieval::Begin(TRetrievalRun &ARun) {
  std::lock_guard<std::mutex> Guard(FLock);
  FRun = &ARun;
  if (FStopped)
    FRun->StopAtOnce();
}

void TCurrentRetrieval::End() {
  std::lock_guard<std::mutex> Guard(FLock);
  FRun = nullptr;
}

void TCurrentRetrieval::Stop() {
  std::lock_guard<std::mutex> Guard(FLock);
  FStopped = true;
  if (FRun)
    FRun->StopAtOnce();
}

void TMetricsPage::Update(const std::optional<TCapture> &ALatest, bool AFailed,
                          const std::vector<TLineEvent> &AEvents) {
  std::lock_guard<std::mutex> Guard(FLock);
  FCounts.Count(AFailed, AEvents);
  if (ALatest)
    FLatest = ALatest;
  if (ALatest && ReadTheBins(*ALatest))
    FLastBins = ALatest;
}

TRouterMetrics TMetricsPage::Metrics() const {
  std::lock_guard<std::mutex> Guard(FLock);
  return {FRouter, FLatest, FLastBins, FCounts};
}

TWatchDatabase::TWatchDatabase(const std::string &AFileName)
    : FStore(About(AFileName, [&] { return THistoryStore(AFileName, THistoryStore::TOpen::CreateIfMissing); })),
      FFile(AFileName) {}

TAttempt CaptureOnce(TWatchDatabase &ADatabase, const TRetrieveSettings &ASettings, bool ABins, TMetricsPage &APage,
                     TCurrentRetrieval &ACurrent, const TCaptureOwner &AOwner) {
  TRetrieveSettings Settings = ASettings;
  Settings.Bins = ABins;
  TDrayData Data(ASettings.RouterName);
  TRetrievalRun Run(Settings, Data, nullptr);
  ACurrent.Begin(Run);
  const TRetrievalOutcome Outcome = Run.Run();
  ACurrent.End();
  const std::string Time = UtcTimeText(std::time(nullptr));
  if (Outcome.KeepsSnapshot() && !Outcome.GotNothing()) {
    const bool Complete = Outcome.End == TRetrievalEnd::Complete;
    StoreSnapshot(ADatabase, Data, Time, AOwner, Complete ? "" : WhatIsMissing(Outcome), ABins, APage);
    return Complete ? TAttempt::Complete : TAttempt::Partial;
  }
  if (Outcome.Stopped)
    return TAttempt::Stopped;
  const std::string Reason = FailureOf(Outcome);
  const std::int64_t Id =
      ADatabase.Add([&](THistoryStore &AStore) { return AStore.AddFailure(Time, AOwner.Name, Reason); });
  APage.Update(std::nullopt, true);
  std::fprintf(stderr, "%s %scapture %lld: failed: %s\n", Time.c_str(), AOwner.LinePrefix.c_str(),
               static_cast<long long>(Id), TerminalText(Reason).c_str());
  return Outcome.LogonRefused() ? TAttempt::LogonRefused : TAttempt::Failed;
}

void TWatchScore::Count(TAttempt AAttempt) {
  FFailures = AAttempt == TAttempt::Complete ? 0 : FFailures + 1;
  FRefusals = AAttempt == TAttempt::LogonRefused ? FRefusals + 1 : 0;
  FCaptures += AAttempt == TAttempt::Complete || AAttempt == TAttempt::Partial;
  FFailed += AAttempt == TAttempt::Failed || AAttempt == TAttempt::LogonRefused;
}

std::string TWatchScore::Failure() const {
  if (LogonRefusedTooOften())
    return "the router refused the logon " + std::to_string(FRefusals) +
           " times in a row; the watch stops, since trying again could lock the account";
  if (FCaptures == 0 && FFailed > 0)
    return "no capture: every attempt failed (" + std::to_string(FFailed) + ")";
  return {};
}

std::chrono::milliseconds BackedOff(std::chrono::milliseconds AEvery, int AFailures) {
  return AEvery * (1 << std::min(AFailures, 3));
}

// Under the database's lock: the threads of a fleet finish their captures
// in any order, and the first past the hour thins for all.
void TWatchThinning::AfterCapture(TWatchDatabase &ADatabase, const TStopSignals &ASignals) {
  ADatabase.Use([&](THistoryStore &AStore) {
    const auto Now = std::chrono::steady_clock::now();
    if (!FPolicy || ASignals.Requested() || (FLast && Now - *FLast < std::chrono::hours(1) && !FUnfinished))
      return;
    FLast = Now;
    const auto Until = Now + FBudget;
    bool Stopped = false;
    const THistoryStore::TThinned Thinned = AStore.Thin(*FPolicy, std::time(nullptr), false, [&] {
      Stopped = std::chrono::steady_clock::now() >= Until || ASignals.Requested();
      return !Stopped;
    });
    FUnfinished = Stopped;
    if (Thinned.Dropped > 0)
      std::fprintf(stderr, "%s\n", ThinnedText(AStore, Thinned, false).c_str());
  });
}
