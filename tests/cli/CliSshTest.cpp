// tonegraph-cli retrieve --ssh from OpenSSH's own sshd and from the simulated
// router: the same tables as over Telnet, an unknown key refused without
// --accept-new-host-key, a changed key refused whatever the options say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliRun.h"
#include "DrayData.h"
#include "OpenSshServer.h"
#include "RouterSim.h"
#include "SameTables.h"
#include "TestFiles.h"

namespace {

class CliSsh : public testing::Test {
protected:
  // From the simulated router over Telnet, into AFile.
  void RetrieveOverTelnet(const std::string &AFile) {
    TRouterSim Telnet({});
    WriteBytes(FFolder.Path("password"), "admin\n");
    const TCliRun Run = RunCli("retrieve --host 127.0.0.1 --port " + std::to_string(Telnet.Start()) +
                                   " --user admin --password-stdin --bins -o " + Quoted(AFile),
                               FFolder.Path("password"));
    ASSERT_EQ(Run.Status, 0) << Run.Err;
  }

  std::string SshArgs(int APort, const std::string &AUser, const std::string &AOutput) const {
    return "retrieve --ssh --host 127.0.0.1 --port " + std::to_string(APort) + " --user " + AUser +
           " --bins --known-hosts " + Quoted(KnownHosts()) + " -o " + Quoted(AOutput);
  }

  std::string KnownHosts() const { return FFolder.Path("known_hosts"); }

  TTempFolder FFolder;
};

void ExpectSameTables(const std::string &AOne, const std::string &AOther) {
  TDrayData One, Other;
  One.LoadFromFile(AOne);
  Other.LoadFromFile(AOther);
  ExpectSameTables(One, Other);
}

TEST_F(CliSsh, FromOpenSshdAfterTheUnknownKeyIsAcceptedTheSameTablesAsOverTelnet) {
  if (const std::string Missing = TOpenSshServer::Missing(); !Missing.empty())
    GTEST_SKIP() << Missing;
  const TOpenSshServer Server(FFolder, Quoted(TONEGRAPH_CLI) + " routersim --stdio");
  ASSERT_NE(Server.Port(), 0) << Server.Log();
  const std::string Args = SshArgs(Server.Port(), CurrentUser(), FFolder.Path("ssh.draydata")) + " --identity " +
                           Quoted(Server.Identity());

  const TCliRun Refused = RunCli(Args);
  EXPECT_EQ(Refused.Status, 1);
  // The fingerprint as ssh-keygen -l prints it for the server's key file.
  const std::string Fingerprint = Server.HostKeyPrint().substr(Server.HostKeyPrint().find("SHA256:"), 50);
  EXPECT_NE(Refused.Err.find("is not known: ssh-ed25519 " + Fingerprint +
                             " (if this is your router's key, --accept-new-host-key trusts and remembers it)"),
            std::string::npos)
      << Refused.Err << Server.HostKeyPrint();
  EXPECT_FALSE(std::filesystem::exists(KnownHosts()));
  EXPECT_FALSE(std::filesystem::exists(FFolder.Path("ssh.draydata")));

  const TCliRun Accepted = RunCli(Args + " --accept-new-host-key");
  ASSERT_EQ(Accepted.Status, 0) << Accepted.Err << Server.Log();
  RetrieveOverTelnet(FFolder.Path("telnet.draydata"));
  ExpectSameTables(FFolder.Path("ssh.draydata"), FFolder.Path("telnet.draydata"));
}

TEST_F(CliSsh, FromTheSimulatedRouterTheSameTablesAndAChangedKeyAlwaysRefused) {
  TRouterSimOptions Options;
  Options.Ssh = true;
  Options.ChangeHostKey = true;
  TRouterSim Router(Options);
  const int Port = Router.Start();
  WriteBytes(FFolder.Path("password"), "admin\n");
  const std::string Args = SshArgs(Port, "admin", FFolder.Path("ssh.draydata")) + " --password-stdin";
  const TCliRun First = RunCli(Args + " --accept-new-host-key", FFolder.Path("password"));
  ASSERT_EQ(First.Status, 0) << First.Err;
  RetrieveOverTelnet(FFolder.Path("telnet.draydata"));
  ExpectSameTables(FFolder.Path("ssh.draydata"), FFolder.Path("telnet.draydata"));

  std::filesystem::remove(FFolder.Path("ssh.draydata"));
  const TCliRun Changed = RunCli(Args + " --accept-new-host-key", FFolder.Path("password"));
  EXPECT_EQ(Changed.Status, 1);
  EXPECT_NE(Changed.Err.find("has changed"), std::string::npos) << Changed.Err;
  EXPECT_NE(Changed.Err.find("remove line 1 of " + KnownHosts()), std::string::npos) << Changed.Err;
  EXPECT_FALSE(std::filesystem::exists(FFolder.Path("ssh.draydata")));
}

TEST_F(CliSsh, OldAlgorithmsAreNamedAndAllowedOnlyOnRequest) {
  TRouterSimOptions Options;
  Options.Ssh = true;
  Options.LegacySshOnly = true;
  TRouterSim Router(Options);
  const int Port = Router.Start();
  WriteBytes(FFolder.Path("password"), "admin\n");
  const std::string Args =
      SshArgs(Port, "admin", FFolder.Path("ssh.draydata")) + " --password-stdin --accept-new-host-key";
  const TCliRun Refused = RunCli(Args, FFolder.Path("password"));
  EXPECT_EQ(Refused.Status, 1);
  EXPECT_NE(Refused.Err.find("(diffie-hellman-group1-sha1), which are weak and refused unless legacy SSH "
                             "algorithms are allowed (--legacy-ssh-algorithms allows them)"),
            std::string::npos)
      << Refused.Err;
  const TCliRun Allowed = RunCli(Args + " --legacy-ssh-algorithms", FFolder.Path("password"));
  EXPECT_EQ(Allowed.Status, 0) << Allowed.Err;
}

} // namespace
