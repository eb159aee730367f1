// Retrieval over SSH from the simulated router on loopback: the same
// snapshot as over Telnet, host keys unknown, remembered and changed, a
// refused logon, old algorithms, and a router that asks for the logon inside
// the shell all the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "DrayData.h"
#include "KnownHosts.h"
#include "RetrievalRun.h"
#include "RouterSim.h"
#include "SameTables.h"
#include "TestFiles.h"

namespace {

class SshRetrieval : public testing::Test {
protected:
  TRetrievalRequest Request(std::uint16_t APort, bool ASsh) const {
    TRetrievalRequest Request;
    Request.Host = "127.0.0.1";
    Request.Port = APort;
    Request.User = "admin";
    Request.Password = "admin";
    Request.Bins = true;
    Request.Timeouts = {3000, 3000};
    Request.Ssh.Enabled = ASsh;
    Request.Ssh.KnownHosts = FKnownHosts;
    return Request;
  }

  TRetrievalOutcome Run(const TRetrievalRequest &ARequest, TDrayData &AData) { return RunRetrieval(ARequest, AData); }

  // One run over SSH, new host keys accepted, from a router set up as
  // ASim says, the request changed as ATweak says.
  TRetrievalOutcome RunSsh(TRouterSimOptions ASim, const std::function<void(TRetrievalRequest &)> &ATweak = {}) {
    ASim.Ssh = true;
    TRouterSim Router(ASim);
    TRetrievalRequest Ssh = Request(Router.Start(), true);
    Ssh.Ssh.AcceptNewHostKey = true;
    if (ATweak)
      ATweak(Ssh);
    TDrayData Data;
    return Run(Ssh, Data);
  }

  TTempFolder FFolder;
  std::string FKnownHosts = FFolder.Path("known_hosts");
};

TEST_F(SshRetrieval, GivesTheSnapshotTelnetGivesAndRemembersTheKey) {
  TRouterSimOptions Sim;
  TRouterSim Telnet(Sim);
  TDrayData OverTelnet;
  ASSERT_EQ(Run(Request(Telnet.Start(), false), OverTelnet).End, TRetrievalEnd::Complete);

  Sim.Ssh = true;
  TRouterSim Ssh(Sim);
  TRetrievalRequest First = Request(Ssh.Start(), true);
  First.Ssh.AcceptNewHostKey = true;
  TDrayData OverSsh;
  const TRetrievalOutcome Outcome = Run(First, OverSsh);
  ASSERT_EQ(Outcome.End, TRetrievalEnd::Complete) << Outcome.Reason;
  ExpectSameTables(OverSsh, OverTelnet);

  // Remembered: the next run needs no leave to trust it.
  TDrayData Again;
  EXPECT_EQ(Run(Request(Ssh.Port(), true), Again).End, TRetrievalEnd::Complete);
  EXPECT_EQ(ReadBytes(FKnownHosts).find("[127.0.0.1]:" + std::to_string(Ssh.Port()) + " ssh-ed25519 "), 0u);
}

TEST_F(SshRetrieval, UnknownKeyIsRefusedWithItsFingerprintAndNotRemembered) {
  TRouterSimOptions Sim;
  Sim.Ssh = true;
  Sim.HostKeyFile = FFolder.Path("router_key");
  TRouterSim Router(Sim);
  const std::uint16_t Port = Router.Start();
  TDrayData Data;
  const TRetrievalOutcome Outcome = Run(Request(Port, true), Data);
  EXPECT_EQ(Outcome.End, TRetrievalEnd::Refused);
  EXPECT_EQ(Outcome.Ssh, TSshRefusal::HostKeyUnknown);
  EXPECT_EQ(Outcome.HostKey.Type, "ssh-ed25519");
  EXPECT_EQ(Outcome.HostKey.Fingerprint, Sha256Fingerprint(Outcome.HostKey.Base64));
  EXPECT_EQ(Outcome.Reason, "The SSH host key of [127.0.0.1]:" + std::to_string(Port) +
                                " is not known: ssh-ed25519 " + Outcome.HostKey.Fingerprint);
  EXPECT_FALSE(std::filesystem::exists(FKnownHosts));
  EXPECT_TRUE(Data.Stats().empty());
}

TEST_F(SshRetrieval, ChangedKeyIsRefusedEvenWhenNewKeysAreAccepted) {
  TRouterSimOptions Sim;
  Sim.Ssh = true;
  Sim.ChangeHostKey = true;
  TRouterSim Router(Sim);
  TRetrievalRequest Ssh = Request(Router.Start(), true);
  Ssh.Ssh.AcceptNewHostKey = true;
  TDrayData First, Second;
  ASSERT_EQ(Run(Ssh, First).End, TRetrievalEnd::Complete);
  const std::string Remembered = ReadBytes(FKnownHosts);
  const TRetrievalOutcome Outcome = Run(Ssh, Second);
  EXPECT_EQ(Outcome.End, TRetrievalEnd::Refused);
  EXPECT_EQ(Outcome.Ssh, TSshRefusal::HostKeyChanged);
  const auto Line = ParseKnownHostLine(Remembered);
  ASSERT_TRUE(Line);
  const std::string Old = Sha256Fingerprint(Line->Base64);
  EXPECT_EQ(Outcome.Reason, "The SSH host key of [127.0.0.1]:" + std::to_string(Router.Port()) +
                                " has changed: it was " + Old + ", it is now ssh-ed25519 " +
                                Outcome.HostKey.Fingerprint +
                                ". Someone may be listening in; if the router's key really changed, remove line 1 of " +
                                FKnownHosts);
  EXPECT_EQ(ReadBytes(FKnownHosts), Remembered);
}

struct TRefusalCase {
  const char *Name;
  std::function<void(TRouterSimOptions &)> Sim;
  TSshRefusal Refusal;
  std::string ReasonStart;
  bool LegacyOffered;
};

class SshRefusals : public SshRetrieval, public testing::WithParamInterface<TRefusalCase> {};

TEST_P(SshRefusals, EndTheRunRefusedAndSayWhy) {
  TRouterSimOptions Sim;
  GetParam().Sim(Sim);
  const TRetrievalOutcome Outcome = RunSsh(Sim);
  EXPECT_EQ(Outcome.End, TRetrievalEnd::Refused);
  EXPECT_EQ(Outcome.Ssh, GetParam().Refusal);
  EXPECT_EQ(Outcome.Reason.substr(0, GetParam().ReasonStart.size()), GetParam().ReasonStart) << Outcome.Reason;
  EXPECT_EQ(Outcome.LegacyOffered, GetParam().LegacyOffered);
  // A refused SSH logon is one that trying again as it is would not mend.
  EXPECT_EQ(Outcome.LogonRefused(), GetParam().Refusal == TSshRefusal::AuthenticationRefused);
}

INSTANTIATE_TEST_SUITE_P(
    Router, SshRefusals,
    testing::Values(
        TRefusalCase{"LogonRefused", [](TRouterSimOptions &A) { A.RefuseSshLogon = true; },
                     TSshRefusal::AuthenticationRefused,
                     "The router refused the SSH logon of \"admin\"; it accepts: password", false},
        TRefusalCase{"WrongPassword", [](TRouterSimOptions &A) { A.Password = "secret"; },
                     TSshRefusal::AuthenticationRefused,
                     "The router refused the SSH logon of \"admin\"; it accepts: password", false},
        TRefusalCase{"OnlyOldAlgorithms", [](TRouterSimOptions &A) { A.LegacySshOnly = true; },
                     TSshRefusal::NoCommonAlgorithm,
                     "The router offers only old SSH algorithms for its key exchange (diffie-hellman-group1-sha1)",
                     true}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(SshRetrieval, OldAlgorithmsServeWhenAllowed) {
  TRouterSimOptions Sim;
  Sim.LegacySshOnly = true;
  const TRetrievalOutcome Outcome = RunSsh(Sim, [](TRetrievalRequest &ARequest) {
    ARequest.Ssh.LegacyAlgorithms = true;
    ARequest.Bins = false;
  });
  EXPECT_EQ(Outcome.End, TRetrievalEnd::Complete) << Outcome.Reason;
  EXPECT_NE(ReadBytes(FKnownHosts).find(" ssh-rsa "), std::string::npos);
}

// Logged on by SSH, the shell shows the prompt of another name: the logon
// ends as soon as it shows, with the name to check, not at the time limit.
TEST_F(SshRetrieval, PromptOfAnotherNameInTheShellEndsTheLogonWithItsCause) {
  TRouterSimOptions Sim;
  Sim.Name = "Vigor";
  const TRetrievalOutcome Outcome =
      RunSsh(Sim, [](TRetrievalRequest &ARequest) { ARequest.Timeouts = {65535, 65535}; });
  EXPECT_EQ(Outcome.End, TRetrievalEnd::Refused);
  EXPECT_EQ(Outcome.Reason, "Unable to login");
  EXPECT_EQ(Outcome.Cause, "The router's prompt is \"Vigor> \", not \"DrayTek> \": check the router name");
}

// Some firmware asks for the account inside the shell after the SSH logon:
// it is answered as over Telnet, and a wrong password there says so.
TEST_F(SshRetrieval, LogonInsideTheShellIsAnsweredAsOverTelnet) {
  for (const bool Refuse : {false, true}) {
    TRouterSimOptions Sim;
    Sim.ShellLogon = true;
    Sim.RefusePassword = Refuse;
    const TRetrievalOutcome Outcome = RunSsh(Sim);
    EXPECT_EQ(Outcome.End, Refuse ? TRetrievalEnd::Refused : TRetrievalEnd::Complete) << Outcome.Reason;
    EXPECT_EQ(Outcome.Reason, Refuse ? "Invalid login" : "");
  }
}

} // namespace
