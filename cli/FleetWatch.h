#pragma once
// The watch of a fleet: many routers polled by a fixed number of threads,
// each router on its own schedule with its own back-off, every capture into
// one database, one metrics page for all.
//
// A thread takes whichever router is due first, retrieves, stores, and takes
// the next; so at most as many retrievals run at once as there are threads.
// A router only waits for a thread while all of them are busy, and a
// retrieval has its own deadlines, so a thread is never lost to a router
// that hangs. Routers whose last attempt failed (the likely ones to hang
// until their deadlines) may hold at most half of the threads between them:
// however many routers are down at once, the others keep the rest.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "WatchCapture.h"

class TStopSignals;

// One router of the fleet and what the watch knows of it.
struct TFleetMember {
  TFleetMember(TRetrieveSettings ASettings, std::string AName, std::chrono::milliseconds AEvery, int ABinsEvery)
      : Settings(std::move(ASettings)), Owner{AName, AName + " "}, Every(AEvery), BinsEvery(ABinsEvery),
        Page(std::move(AName)) {}

  const TRetrieveSettings Settings;
  const TCaptureOwner Owner;
  const std::chrono::milliseconds Every;
  const int BinsEvery;
  TMetricsPage Page;
  TCurrentRetrieval Current;
  // The schedule, under the fleet's lock.
  std::chrono::steady_clock::time_point Due;
  bool Busy = false;
  int Attempts = 0;
  TWatchScore Score;
};

class TFleetWatch {
public:
  // ACount: attempts per router, 0 until stopped.
  TFleetWatch(std::vector<std::unique_ptr<TFleetMember>> &AMembers, int AParallel, int ACount);
  TFleetWatch(const TFleetWatch &) = delete;
  TFleetWatch &operator=(const TFleetWatch &) = delete;

  // Until stopped, or every router has had its count; raises what ended a
  // thread (a database that cannot be written) once all have ended.
  void Run(TWatchDatabase &ADatabase, TWatchThinning &AThinning, const TStopSignals &ASignals);
  // Cuts every retrieval short and ends the watch; from any thread.
  void Stop();
  // The metrics page of every router.
  std::string MetricsPage() const;
  // "NAME: why" for each router whose watch failed as one router's would;
  // after Run.
  std::vector<std::string> Failures() const;

private:
  void Work(TWatchDatabase &ADatabase, TWatchThinning &AThinning, const TStopSignals &ASignals);
  TFleetMember *Next();
  void Done(TFleetMember &AMember, TAttempt AAttempt);
  bool Finished(const TFleetMember &AMember) const;
  bool MayStart(const TFleetMember &AMember) const;

  std::vector<std::unique_ptr<TFleetMember>> &FMembers;
  const int FParallel;
  const int FCount;
  std::mutex FLock;
  std::condition_variable FChanged;
  bool FStopping = false;
  int FSuspectsBusy = 0;  // threads on routers whose last attempt failed
  std::exception_ptr FFailure;
};
