#include "FleetWatch.h"

#include <algorithm>
#include <thread>

#include "StopSignals.h"

namespace {

using TClock = std::chrono::steady_clock;

bool Suspect(const TFleetMember &AMember) { return AMember.Failures > 0; }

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

bool TFleetWatch::Finished(const TFleetMember &AMember) const {
  return FCount != 0 && AMember.Attempts >= FCount;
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
void TFleetWatch::Done(TFleetMember &AMember, bool AComplete) {
  {
    std::lock_guard<std::mutex> Guard(FLock);
    FSuspectsBusy -= Suspect(AMember);
    AMember.Busy = false;
    ++AMember.Attempts;
    AMember.Failures = AComplete ? 0 : AMember.Failures + 1;
    AMember.Due = TClock::now() + BackedOff(AMember.Every, AMember.Failures);
  }
  FChanged.notify_all();
}

// A failure to store ends the whole watch, as it ends the watch of one
// router: the others' captures would go where this one could not.
void TFleetWatch::Work(TWatchDatabase &ADatabase, TWatchThinning &AThinning, const TStopSignals &ASignals) {
  try {
    while (TFleetMember *Member = Next()) {
      const bool Bins = Member->Settings.Bins && Member->Attempts % Member->BinsEvery == 0;
      bool Complete = false;
      try {
        Complete = CaptureOnce(ADatabase, Member->Settings, Bins, Member->Page, Member->Current, Member->Owner);
      } catch (...) {
        Done(*Member, false);
        throw;
      }
      Done(*Member, Complete);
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
