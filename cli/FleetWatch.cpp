#include "FleetWatch.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "StopSignals.h"

namespace {

using TClock = std::chrono::steady_clock;

bool Suspect(const TFleetMember &AMember) { return AMember.Score.FailuresInARow() > 0; }

} // namespace

TFleetWatch::TFleetWatch(std::vector<std::unique_ptr<TFleetMember>> &AMembers, int AParallel, int ACount)
    : FMembers(AMembers), FParallel(AParallel), FCount(ACount) {}

void TFleetWatch::Run(TWatchDatabase &ADatabase, TWatchThinning &AThinning, const TStopSignals &ASignals) {
  {
    std::lock_guard<std::mutex> Guard(FLock);
    const TClock::time_point Now = TClock::now();
    for (const std::unique_ptr<TFleetMember> &Member : FMembers)
      Member->Due = Now;
  }
  std::vector<std::thread> Threads;
  const int Count = std::min<int>(FParallel, static_cast<int>(FMembers.size()));
  for (int Thread = 0; Thread < Count; ++Thread)
    Threads.emplace_back([&] { Work(ADatabase, AThinning, ASignals); });
  for (std::thread &Thread : Threads)
    Thread.join();
  if (FFailure)
    std::rethrow_exception(FFailure);
}

void TFleetWatch::Stop() {
  {
    std::lock_guard<std::mutex> Guard(FLock);
    FStopping = true;
  }
  FChanged.notify_all();
  for (const std::unique_ptr<TFleetMember> &Member : FMembers)
    Member->Current.Stop();
}

std::string TFleetWatch::MetricsPage() const {
  std::vector<TRouterMetrics> Routers;
  for (const std::unique_ptr<TFleetMember> &Member : FMembers)
    Routers.push_back(Member->Page.Metrics());
  return MetricsText(Routers);
}

// A router that refused the logon too often is tried no more.
bool TFleetWatch::Finished(const TFleetMember &AMember) const {
  return (FCount != 0 && AMember.Attempts >= FCount) || AMember.Score.LogonRefusedTooOften();
}

std::vector<std::string> TFleetWatch::Failures() const {
  std::vector<std::string> Failures;
  for (const std::unique_ptr<TFleetMember> &Member : FMembers)
    if (const std::string Failure = Member->Score.Failure(); !Failure.empty())
      Failures.push_back(Member->Owner.Name + ": " + Failure);
  return Failures;
}

// Half of the threads at most for the routers that failed last time, at
// least one.
bool TFleetWatch::MayStart(const TFleetMember &AMember) const {
  return !AMember.Busy && !Finished(AMember) && (!Suspect(AMember) || FSuspectsBusy < std::max(1, FParallel / 2));
}

// The router due first among those this thread may take, once it is due;
// none once the watch stops or every router has had its count.
TFleetMember *TFleetWatch::Next() {
  std::unique_lock<std::mutex> Guard(FLock);
  for (;;) {
    if (FStopping)
      return nullptr;
    TFleetMember *First = nullptr;
    bool Left = false;
    for (const std::unique_ptr<TFleetMember> &Member : FMembers) {
      Left = Left || !Finished(*Member);
      if (MayStart(*Member) && (!First || Member->Due < First->Due))
        First = Member.get();
    }
    if (!Left)
      return nullptr;
    if (!First) {
      FChanged.wait(Guard);
      continue;
    }
    if (First->Due <= TClock::now()) {
      First->Busy = true;
      FSuspectsBusy += Suspect(*First);
      return First;
    }
    FChanged.wait_until(Guard, First->Due);
  }
}

// The next attempt an interval after this one ended, as a watch of one
// router waits, longer after failures.
void TFleetWatch::Done(TFleetMember &AMember, TAttempt AAttempt) {
  bool GivenUp = false;
  {
    std::lock_guard<std::mutex> Guard(FLock);
    FSuspectsBusy -= Suspect(AMember);
    AMember.Busy = false;
    ++AMember.Attempts;
    AMember.Score.Count(AAttempt);
    AMember.Due = TClock::now() + BackedOff(AMember.Every, AMember.Score.FailuresInARow());
    GivenUp = AAttempt == TAttempt::LogonRefused && AMember.Score.LogonRefusedTooOften();
  }
  if (GivenUp)
    std::fprintf(stderr, "%s: %s\n", AMember.Owner.Name.c_str(), AMember.Score.Failure().c_str());
  FChanged.notify_all();
}

// A failure to store ends the whole watch, as it ends the watch of one
// router: the others' captures would go where this one could not.
void TFleetWatch::Work(TWatchDatabase &ADatabase, TWatchThinning &AThinning, const TStopSignals &ASignals) {
  try {
    while (TFleetMember *Member = Next()) {
      const bool Bins = Member->Settings.Bins && Member->Attempts % Member->BinsEvery == 0;
      TAttempt Attempt = TAttempt::Failed;
      try {
        Attempt = CaptureOnce(ADatabase, Member->Settings, Bins, Member->Page, Member->Current, Member->Owner);
      } catch (...) {
        Done(*Member, TAttempt::Failed);
        throw;
      }
      Done(*Member, Attempt);
      AThinning.AfterCapture(ADatabase, ASignals);
    }
  } catch (...) {
    {
      std::lock_guard<std::mutex> Guard(FLock);
      if (!FFailure)
        FFailure = std::current_exception();
    }
    Stop();
  }
}
