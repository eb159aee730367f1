#include "DrayTelnetReader.h"

#include <algorithm>
#include <chrono>

#include "CodePage.h"
#include "TextCase.h"

namespace {
const char *const ErrorMarker = "% Valid subcommands are:";
const char *const MissingMarker = "% Command missing";
// How often a wait looks whether the router has hung up.
constexpr long long ClosedCheckMs = 100;
} // namespace

TDrayTelnetReader::TDrayTelnetReader(TRouterTransport &ATelnet, std::string ATelnetUser,
                                     std::string ATelnetPassword, std::string ARouterName,
                                     TDrayData *AData, bool ARetrieveBins, IRetrievalView *AView,
                                     IMainThreadQueue &AQueue, TRetrievalTimeouts ATimeouts)
    : TThread(AQueue), FDrayData(AData), FRetrieveBins(ARetrieveBins),
      FRouterName(std::move(ARouterName)), FTelnet(ATelnet), FReplies(Utf8ToAnsi(FRouterName + "> ")),
      FTelnetPassword(std::move(ATelnetPassword)), FTelnetUser(std::move(ATelnetUser)),
      FView(AView), FTimeouts(ATimeouts) {
  FOutcome.End = TRetrievalEnd::Failed;
}

TDrayTelnetReader::~TDrayTelnetReader() { JoinUnlessSelf(); }

void TDrayTelnetReader::Execute() {
  FTelnet.SetDataHandler([this](const std::string &ABuffer) { TelnetDataAvailable(ABuffer); });
  FTelnetEvent = std::make_unique<TEvent>("TonegraphEvent");
  FTelnet.SetWriteTimeoutMs(FTimeouts.Short);

  ClearTelnetError();
  // Before the connect: the router's first prompt may come at once.
  FTelnetStatus.store(FTelnet.Authenticated() ? tsShell : tsUser);
  try {
    // A failed connect is not a reader error: it ends the thread unhandled,
    // and the outcome keeps its message.
    FTelnet.SetConnectStop([this] { return Terminated() || FWaitAbandoned.load(); });
    FTelnet.Connect();
    LogonAndRetrieve();
  } catch (const EConnectStopped &) {
    // Stopped before the router was reached: nothing read, nothing failed.
    ReleaseConnection();
    FOutcome = Conclude();
    FOutcome.End = TRetrievalEnd::Partial;
    return;
  } catch (const ESshRefused &E) {
    // The router never got a word in: nothing to keep, and no failure of
    // ours either, but a refusal the front end explains.
    ReleaseConnection();
    FOutcome = Refusal(E);
    return;
  } catch (const std::exception &E) {
    ReleaseConnection();
    FOutcome.Reason = E.what();
    throw;
  } catch (...) {
    ReleaseConnection();
    FOutcome.Reason = "Unknown failure in the reader thread";
    throw;
  }
  ReleaseConnection();
  FOutcome = Conclude();
}

// After ReleaseConnection the receiving thread has ended, so nothing read
// here can change any more.
TRetrievalOutcome TDrayTelnetReader::Conclude() const {
  std::lock_guard<std::mutex> Guard(FAnswerLock);
  TRetrievalOutcome Outcome;
  Outcome.Stopped = Terminated();
  Outcome.Unanswered = FUnanswered;
  Outcome.Answered = FAnswered;
  if (FReplies.Refused()) {
    Outcome.End = TRetrievalEnd::Refused;
    Outcome.Reason = TRouterReplies::RefusalReason();
  } else if (FReplies.Error()) {
    Outcome.End = TRetrievalEnd::Refused;
    Outcome.Reason = FReplies.ErrorReason();
    Outcome.PasswordRefused = FReplies.PasswordRefused();
    Outcome.Cause = LogonCause();
  } else if (!FFailureReason.empty() || Outcome.Stopped || !Outcome.Unanswered.empty()) {
    Outcome.End = TRetrievalEnd::Partial;
    Outcome.Reason = FFailureReason;
  }
  return Outcome;
}

// Under FAnswerLock.
std::string TDrayTelnetReader::LogonCause() const {
  if (FReplies.PasswordRefused())
    return "The router asked for the password again: the password, or the user name, is wrong";
  if (!FReplies.ForeignPrompt().empty())
    return "The router's prompt is \"" + AnsiToUtf8(FReplies.ForeignPrompt()) + "\", not \"" + FRouterName +
           "> \": check the router name";
  return {};
}

TRetrievalOutcome TDrayTelnetReader::Refusal(const ESshRefused &ARefusal) {
  TRetrievalOutcome Outcome;
  Outcome.End = TRetrievalEnd::Refused;
  Outcome.Reason = ARefusal.what();
  Outcome.Ssh = ARefusal.Kind();
  Outcome.HostKey = ARefusal.HostKey();
  Outcome.LegacyOffered = ARefusal.LegacyOffered();
  return Outcome;
}

void TDrayTelnetReader::LogonAndRetrieve() {
  try {
    if (!TelnetLogon()) {
      std::lock_guard<std::mutex> Guard(FAnswerLock);
      FReplies.SetErrorUnlessGiven("Unable to login");
    } else if (FTelnetOp == troRetrieveData) {
      RetrieveRouterData(*FDrayData);
    }
  } catch (const EDrayTelnetReader &E) {
    SetTelnetError(E.what());
  } catch (const std::exception &E) {
    // Not a reader error: the snapshot as far as it got is kept.
    std::lock_guard<std::mutex> Guard(FAnswerLock);
    FFailureReason = E.what();
  }
}

// Disconnect also when the router closed first: it joins the receiving
// thread, so no delivery can still be running when the event goes.
void TDrayTelnetReader::ReleaseConnection() {
  FTelnet.SetConnectStop(nullptr);
  FTelnet.Disconnect();
  FTelnet.SetDataHandler(nullptr);
  FTelnetEvent.reset();
}

void TDrayTelnetReader::SetTelnetError(const std::string &AReason) {
  std::lock_guard<std::mutex> Guard(FAnswerLock);
  FReplies.SetError(AReason);
}

// Before the connect, not at the start of the logon: a refusal that a quick
// router sends at once may already have been seen by then, and clearing it
// afterwards would turn "Only a single connection is allowed" into a
// pointless logon attempt.
void TDrayTelnetReader::ClearTelnetError() {
  std::lock_guard<std::mutex> Guard(FAnswerLock);
  FReplies.ClearError();
}

// A refusal may come at any moment of the logon; once it has, waiting for the
// next prompt of a router that is hanging up only costs the user a timeout.
void TDrayTelnetReader::ThrowIfRefused() {
  std::lock_guard<std::mutex> Guard(FAnswerLock);
  if (FReplies.Refused())
    throw EDrayTelnetReader(TRouterReplies::RefusalReason());
}

bool TDrayTelnetReader::TelnetLogon() {
  PostStatusText("Connecting to the router, please wait...");
  const TTelnetStatus Asked = FirstPrompt();
  PostStatusText("Connected to router, logging in...");
  if (Terminated() || LogonFailed())
    return false;
  if (Asked == tsUser) {
    SendLogonLine(tsPassword, FTelnetUser);
    if (!WaitForRouter(FTimeouts.Long)) {
      ThrowIfRefused();
      throw EDrayTelnetReader("Unable to login");
    }
    ThrowIfRefused();
  }
  if (Asked != tsPrompt) {
    SendLogonLine(tsBanner, FTelnetPassword);
    if (!WaitForRouter(FTimeouts.Short)) {
      ThrowIfRefused();
      throw EDrayTelnetReader("Unable to login");
    }
    ThrowIfRefused();
    if (LogonFailed())
      return false;
  }
  FTelnetStatus.store(tsPrompt);
  return true;
}

// The router has said something that ends the logon: the password asked for
// again, or a prompt not ours.
bool TDrayTelnetReader::LogonFailed() const {
  std::lock_guard<std::mutex> Guard(FAnswerLock);
  return FReplies.Error();
}

// Over Telnet the router always asks for the account first. Over SSH it has
// logged us on already and shows its prompt, but a router that asks for the
// account or the password all the same is answered as over Telnet.
TTelnetStatus TDrayTelnetReader::FirstPrompt() {
  const bool Shell = FTelnet.Authenticated();
  // The event is not reset: an account prompt (or the refusal) that arrived
  // since the connect has already set it. Nothing has been sent yet, so a
  // stop need not wait for the router to speak: the logon ends at its stop
  // check right after.
  const bool Prompted = WaitForRouter(FTimeouts.Short, true);
  ThrowIfRefused();
  if (!Prompted && Terminated())
    return tsUser;
  if (!Prompted)
    throw EDrayTelnetReader("Unable to connect");
  if (!Shell)
    return tsUser;
  std::lock_guard<std::mutex> Guard(FAnswerLock);
  return FReplies.ShellAsked();
}

// Waiting out the whole timeout for a router that has hung up would only
// keep the user waiting: once the connection is closed, whatever it sent has
// been handled, so the event's state then is final. The same holds once the
// wait is abandoned, or stopped where AEndsOnStop allows it.
bool TDrayTelnetReader::WaitForRouter(std::uint16_t ATimeout, bool AEndsOnStop) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeout);
  for (;;) {
    const auto Left =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count();
    if (FTelnetEvent->WaitFor(static_cast<std::uint32_t>(std::clamp<long long>(Left, 0, ClosedCheckMs))))
      return true;
    if (Left <= ClosedCheckMs)
      return false;
    if (!FTelnet.Connected() || FWaitAbandoned.load() || (AEndsOnStop && Terminated()))
      return FTelnetEvent->WaitFor(0);
  }
}

void TDrayTelnetReader::SendLogonLine(TTelnetStatus AStatus, const std::string &AText) {
  FTelnetStatus.store(AStatus);
  FTelnetEvent->ResetEvent();
  FTelnet.SendString(AText + "\r");
}

bool TDrayTelnetReader::SendCommand(const std::string &ACommand, std::uint16_t ATimeout,
                                    std::string &AAnswer) {
  AAnswer.clear();
  {
    std::lock_guard<std::mutex> Guard(FAnswerLock);
    FReplies.StartAnswer();
  }
  FTelnetEvent->ResetEvent();
  FTelnet.SendString(ACommand);
  if (!WaitForRouter(ATimeout))
    return false;
  std::string Bytes;
  {
    std::lock_guard<std::mutex> Guard(FAnswerLock);
    if (FReplies.Overflowed())
      return false;
    Bytes = FReplies.Answer();
  }
  AAnswer = AnsiToUtf8(Bytes);
  return !(AnsiContainsText(Bytes, ErrorMarker) && !AnsiContainsText(Bytes, MissingMarker));
}

void TDrayTelnetReader::TelnetDataAvailable(const std::string &ABuffer) {
  std::lock_guard<std::mutex> Guard(FAnswerLock);
  if (FReplies.Take(ABuffer, FTelnetStatus.load()))
    FTelnetEvent->SetEvent();
}
