// A stop while the run is still connecting: to a router that never answers
// the TCP connect, and to one that accepts but never says a word. Nothing has
// been sent either way, so the run ends at once as stopped, over Telnet and
// over SSH alike, without waiting for any time limit.
#include <gtest/gtest.h>

#include <string>

#include "DrayData.h"
#include "RetrievalRun.h"
#include "RouterSim.h"
#include "UnansweredListener.h"

namespace {

// Far longer than any stop may take: a run that waits it out shows as such
// in its outcome.
constexpr std::uint16_t LongWaitMs = 60000;

TRetrievalRequest RequestTo(std::uint16_t APort, bool ASsh) {
  TRetrievalRequest Request;
  Request.Host = "127.0.0.1";
  Request.Port = APort;
  Request.User = "admin";
  Request.Password = "admin";
  Request.Timeouts = {LongWaitMs, LongWaitMs};
  Request.Ssh.Enabled = ASsh;
  return Request;
}

struct TConnectStopCase {
  const char *Name;
  bool Ssh;
  bool AtOnce; // as the CLI stops, not as the window does
};

class ConnectStop : public testing::TestWithParam<TConnectStopCase> {};

TEST_P(ConnectStop, UnansweredConnectEndsAsStoppedWithNothingRead) {
  const TUnansweredListener Router;
  ASSERT_TRUE(Router.Full());
  TDrayData Data;
  TRetrievalRun Run(RequestTo(Router.Port(), GetParam().Ssh), Data, nullptr);
  if (GetParam().AtOnce)
    Run.StopAtOnce();
  else
    Run.Stop();
  const TRetrievalOutcome Outcome = Run.Run();
  EXPECT_TRUE(Outcome.Stopped);
  EXPECT_EQ(Outcome.End, TRetrievalEnd::Partial) << Outcome.Reason;
  EXPECT_TRUE(Outcome.GotNothing());
  EXPECT_TRUE(Data.Stats().empty());
}

INSTANTIATE_TEST_SUITE_P(Transports, ConnectStop,
                         testing::Values(TConnectStopCase{"Telnet", false, false},
                                         TConnectStopCase{"TelnetAtOnce", false, true},
                                         TConnectStopCase{"Ssh", true, false}),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// The fixture is what it claims: without a stop the same connect runs into
// its time limit.
TEST(ConnectStop, UnansweredConnectWithoutStopRunsOutOfTime) {
  const TUnansweredListener Router;
  ASSERT_TRUE(Router.Full());
  TRetrievalRequest Request = RequestTo(Router.Port(), false);
  Request.Timeouts = {500, 500};
  TDrayData Data;
  const TRetrievalOutcome Outcome = RunRetrieval(Request, Data);
  EXPECT_EQ(Outcome.End, TRetrievalEnd::Failed);
  EXPECT_EQ(Outcome.Reason, "Connection timed out");
}

// Connected, but the router never shows its account prompt: the logon ends
// at the stop as a stopped logon does, not with "Unable to connect" after
// the wait.
TEST(ConnectStop, SilentRouterEndsAtTheStopBeforeItsFirstPrompt) {
  TRouterSimOptions Options;
  Options.Silent = true;
  TRouterSim Sim(Options);
  Sim.Start();
  TDrayData Data;
  TRetrievalRun Run(RequestTo(Sim.Port(), false), Data, nullptr);
  Run.Stop();
  const TRetrievalOutcome Outcome = Run.Run();
  EXPECT_TRUE(Outcome.Stopped);
  EXPECT_EQ(Outcome.End, TRetrievalEnd::Refused);
  EXPECT_EQ(Outcome.Reason, "Unable to login");
}

} // namespace
