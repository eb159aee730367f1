#pragma once
// One capture of a watch, from retrieval to database, metrics page and its
// line on stderr; shared by the watch of one router and that of a fleet.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "HistoryStore.h"
#include "MetricsText.h"
#include "RetentionPolicy.h"
#include "RetrieveOptions.h"
#include "WatchedFile.h"

class TStopSignals;

// The retrieval under way, for a stop request from the signal thread. A stop
// asked for before a retrieval begins stops that one too, so none starts
// unstopped after the request.
class TCurrentRetrieval {
public:
  void Begin(TRetrievalRun &ARun);
  void End();
  void Stop();

private:
  std::mutex FLock;
  TRetrievalRun *FRun = nullptr;
  bool FStopped = false;
};

// The latest figures of one router for the metrics page, read by the
// server's threads.
class TMetricsPage {
public:
  explicit TMetricsPage(std::string ARouter) : FRouter(std::move(ARouter)) {}
  void Update(const std::optional<TCapture> &ALatest, bool AFailed, const std::vector<TLineEvent> &AEvents = {});
  TRouterMetrics Metrics() const;
  std::string Text() const { return MetricsText({Metrics()}); }

private:
  std::string FRouter;
  mutable std::mutex FLock;
  std::optional<TCapture> FLatest;
  std::optional<TCapture> FLastBins;
  TWatchCounts FCounts;
};

// The history database and what it was when the watch opened it. One
// connection, its uses one at a time: the captures of a fleet are written by
// whichever thread retrieved them, each only once its retrieval has ended.
class TWatchDatabase {
public:
  explicit TWatchDatabase(const std::string &AFileName);
  const THistoryStore &Store() const { return FStore; }

  // Stores by AAdd, and says what was stored only once it is known to be in
  // the file that others see.
  template <typename TAdd> std::int64_t Add(TAdd &&AAdd) {
    std::lock_guard<std::mutex> Guard(FLock);
    const std::int64_t Id = About(FStore.FileName(), [&] { return AAdd(FStore); });
    FFile.Check();
    return Id;
  }
  // Uses the store alone, its failures about the file.
  template <typename TUse> auto Use(TUse &&AUse) -> decltype(AUse(std::declval<THistoryStore &>())) {
    std::lock_guard<std::mutex> Guard(FLock);
    return About(FStore.FileName(), [&] { return AUse(FStore); });
  }

private:
  std::mutex FLock;
  THistoryStore FStore;
  TWatchedFile FFile;
};

// Whose capture it is: the name it is stored under, and what its lines on
// stderr start with after the time ("" for the one router of a plain watch,
// "office " in a fleet).
struct TCaptureOwner {
  std::string Name;
  std::string LinePrefix;
};

// How one attempt of a watch ended.
enum class TAttempt {
  Complete,
  Partial,       // a capture all the same
  Failed,        // recorded as a failure
  LogonRefused,  // a failure too, of the user name and password themselves
  Stopped,       // cut short by a stop before it read anything; not recorded
};

// One attempt: a capture or a failure in the database, and its line on
// stderr. Only a complete capture keeps the pace: after anything less the
// router may be restarting, and the watch backs off. A retrieval cut short by
// a stop request is no failure of the router: what it read is kept when
// there is any, and nothing is recorded otherwise.
TAttempt CaptureOnce(TWatchDatabase &ADatabase, const TRetrieveSettings &ASettings, bool ABins, TMetricsPage &APage,
                     TCurrentRetrieval &ACurrent, const TCaptureOwner &AOwner);

// Refusals of the same logon in a row after which a router is tried no more:
// a router may lock the account of a client that keeps trying.
constexpr int MaxLogonRefusals = 3;

// The score of one router's attempts: when to stop trying it, and whether
// its watch ended in failure.
class TWatchScore {
public:
  void Count(TAttempt AAttempt);
  // Attempts since the last complete capture, for the back-off.
  int FailuresInARow() const { return FFailures; }
  bool LogonRefusedTooOften() const { return FRefusals >= MaxLogonRefusals; }
  // Why the watch of this router failed: refused too often, or not one
  // capture from attempts that all failed; empty when it did not.
  std::string Failure() const;

private:
  int FFailures = 0;
  int FRefusals = 0;
  int FCaptures = 0;
  int FFailed = 0;
};

// The wait before the next attempt after AFailures failed ones in a row: a
// router that failed may be restarting, so it gets longer, up to eight
// intervals.
std::chrono::milliseconds BackedOff(std::chrono::milliseconds AEvery, int AFailures);

// Thins by the policy now and then, each time for at most half an interval,
// so that the next capture is never held up by more than that, and never
// once the watch is asked to stop; what is left waits for the next time.
class TWatchThinning {
public:
  TWatchThinning(const std::optional<TRetentionPolicy> &APolicy, std::chrono::milliseconds AEvery)
      : FPolicy(APolicy), FBudget(AEvery / 2) {}
  void AfterCapture(TWatchDatabase &ADatabase, const TStopSignals &ASignals);

private:
  std::optional<TRetentionPolicy> FPolicy;
  std::chrono::milliseconds FBudget;
  std::optional<std::chrono::steady_clock::time_point> FLast;
  bool FUnfinished = false;
};
