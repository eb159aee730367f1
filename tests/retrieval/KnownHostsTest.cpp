// Known-hosts files as OpenSSH writes them: host patterns, hashed names and
// fingerprints checked against lines and prints made by ssh-keygen, and the
// three answers of the check (known, unknown, changed) over two files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KnownHosts.h"
#include "SshAlgorithms.h"
#include "TestFiles.h"

namespace {

// ssh-keygen -t ed25519, and what ssh-keygen -l printed for it.
const std::string KeyBase64 = "AAAAC3NzaC1lZDI1NTE5AAAAIMReWrLoA6rnYyHCDNvxnNNKrLkt4f2CDVtNJynG+BdO";
const std::string KeyFingerprint = "SHA256:Dp0NEVNl4UgzK86GFN+7bI8Qff89gwzT9ESnLRpakfo";
// Another key of the same type.
const std::string OtherBase64 = "AAAAC3NzaC1lZDI1NTE5AAAAIOvGY7KUpulk0RJqgBziUSrGhUvJBTctxFGcH2W6+ykT";
// ssh-keygen -H of "router.example.net" and "[10.0.0.1]:2222".
const std::string HashedRouter = "|1|z/xFA5oRPi8x6zLJ0KQrTW4G3cE=|qn2Z4E69Na7bj+tsrCi2RHYDjR0=";
const std::string HashedPort2222 = "|1|ScmT7wuDW9HRTzvPEMnngjvhrog=|dS9/CuB/QkflZLz2I0bnUbr4P/U=";

struct TMatchCase {
  const char *Name;
  std::string Hosts;
  std::string Host;
  std::uint16_t Port;
  bool Matches;
};

class KnownHostsMatching : public testing::TestWithParam<TMatchCase> {};

TEST_P(KnownHostsMatching, NamesTheHostAsOpenSshDoes) {
  const TMatchCase &Case = GetParam();
  EXPECT_EQ(KnownHostsMatch(Case.Hosts, KnownHostName(Case.Host, Case.Port)), Case.Matches);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, KnownHostsMatching,
    testing::Values(TMatchCase{"PlainName", "router.example.net", "router.example.net", 22, true},
                    TMatchCase{"CaseIgnored", "Router.Example.NET", "router.example.net", 22, true},
                    TMatchCase{"OtherPortNeedsBrackets", "10.0.0.1", "10.0.0.1", 2222, false},
                    TMatchCase{"BracketedPort", "[10.0.0.1]:2222", "10.0.0.1", 2222, true},
                    TMatchCase{"BracketedPortOnPort22", "[10.0.0.1]:2222", "10.0.0.1", 22, false},
                    TMatchCase{"SecondOfAList", "vigor,10.0.0.1,[10.0.0.1]:23", "10.0.0.1", 22, true},
                    TMatchCase{"Wildcard", "*.example.net", "router.example.net", 22, true},
                    TMatchCase{"QuestionMark", "10.0.0.?", "10.0.0.7", 22, true},
                    TMatchCase{"QuestionMarkIsOneCharacter", "10.0.0.?", "10.0.0.17", 22, false},
                    TMatchCase{"NegationWins", "*.example.net,!router.example.net", "router.example.net", 22, false},
                    TMatchCase{"Hashed", HashedRouter, "router.example.net", 22, true},
                    TMatchCase{"HashedOtherName", HashedRouter, "router.example.org", 22, false},
                    TMatchCase{"HashedWithPort", HashedPort2222, "10.0.0.1", 2222, true},
                    TMatchCase{"HashedBroken", "|1|notbase64|x", "router.example.net", 22, false}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST(KnownHostLine, SkipsWhatHoldsNoKeyAndKeepsTheFieldsOfWhatDoes) {
  EXPECT_FALSE(ParseKnownHostLine(""));
  EXPECT_FALSE(ParseKnownHostLine("# router.example.net ssh-ed25519 " + KeyBase64));
  EXPECT_FALSE(ParseKnownHostLine("@revoked router.example.net ssh-ed25519 " + KeyBase64));
  EXPECT_FALSE(ParseKnownHostLine("router.example.net ssh-ed25519"));
  EXPECT_FALSE(ParseKnownHostLine("router.example.net ssh-ed25519 not*base64"));
  const auto Line = ParseKnownHostLine("vigor,10.0.0.1\tssh-ed25519  " + KeyBase64 + "\r\n");
  ASSERT_TRUE(Line);
  EXPECT_EQ(Line->Hosts, "vigor,10.0.0.1");
  EXPECT_EQ(Line->Type, "ssh-ed25519");
  EXPECT_EQ(Line->Base64, KeyBase64);
}

TEST(KnownHostLine, FingerprintIsWhatSshKeygenPrints) {
  EXPECT_EQ(Sha256Fingerprint(KeyBase64), KeyFingerprint);
  EXPECT_EQ(Sha256Fingerprint("AAAA*"), "");
}

class KnownHostsFiles : public testing::Test {
protected:
  TSshHostKey Key(const std::string &ABase64) const {
    return {"10.0.0.1", 2222, "ssh-ed25519", ABase64, Sha256Fingerprint(ABase64)};
  }
  TTempFolder FFolder;
  std::string FOwn = FFolder.Path("own/known_hosts");
  std::string FUser = FFolder.Path("user_known_hosts");
};

TEST_F(KnownHostsFiles, AKeyNoFileKnowsIsUnknownUntilRemembered) {
  WriteBytes(FUser, "10.0.0.1 ssh-ed25519 " + OtherBase64 + "\n");  // port 22: another host
  EXPECT_EQ(CheckKnownHost({FOwn, FUser}, Key(KeyBase64)).State, THostKeyState::Unknown);
  RememberHostKey(FOwn, Key(KeyBase64));
  EXPECT_EQ(ReadBytes(FOwn), "[10.0.0.1]:2222 ssh-ed25519 " + KeyBase64 + "\n");
  EXPECT_EQ(CheckKnownHost({FOwn, FUser}, Key(KeyBase64)).State, THostKeyState::Known);
}

TEST_F(KnownHostsFiles, RememberingAppendsOnALineOfItsOwn) {
  WriteBytes(FUser, "# no line break at the end");
  RememberHostKey(FUser, Key(KeyBase64));
  EXPECT_EQ(ReadBytes(FUser), "# no line break at the end\n[10.0.0.1]:2222 ssh-ed25519 " + KeyBase64 + "\n");
}

TEST_F(KnownHostsFiles, AnotherKeyOfTheSameTypeIsAChangeWhereverItStands) {
  WriteBytes(FOwn, "[10.0.0.1]:2222 ssh-ed25519 " + KeyBase64 + "\n");
  WriteBytes(FUser, "# mine\nrouter ssh-rsa AAAA\n" + HashedPort2222 + " ssh-ed25519 " + OtherBase64 + "\n");
  const THostKeyCheck Check = CheckKnownHost({FOwn, FUser}, Key(KeyBase64));
  EXPECT_EQ(Check.State, THostKeyState::Changed);
  EXPECT_EQ(Check.File, FUser);
  EXPECT_EQ(Check.Line, 3);
  EXPECT_EQ(Check.OldFingerprint, Sha256Fingerprint(OtherBase64));
}

TEST_F(KnownHostsFiles, OnlyAnotherKeyTypeKnownIsUnknown) {
  WriteBytes(FOwn, "[10.0.0.1]:2222 ssh-rsa AAAA\n");
  EXPECT_EQ(CheckKnownHost({FOwn}, Key(KeyBase64)).State, THostKeyState::Unknown);
}

struct TAlgorithmCase {
  const char *Name;
  std::string LibsshError;
  bool LegacyAllowed;
  std::string Message;  // empty: not about algorithms
  bool LegacyOffered;
};

class NoCommonAlgorithms : public testing::TestWithParam<TAlgorithmCase> {};

TEST_P(NoCommonAlgorithms, NameWhatTheRouterOffers) {
  const TAlgorithmCase &Case = GetParam();
  const auto Found = NoCommonAlgorithm(Case.LibsshError, Case.LegacyAllowed);
  ASSERT_EQ(Found.has_value(), !Case.Message.empty());
  if (Found) {
    EXPECT_EQ(Found->Message, Case.Message);
    EXPECT_EQ(Found->LegacyOffered, Case.LegacyOffered);
  }
}

INSTANTIATE_TEST_SUITE_P(
    LibsshTexts, NoCommonAlgorithms,
    testing::Values(
        TAlgorithmCase{"OldKeyExchange",
                       "kex error : no match for method kex algos: server [diffie-hellman-group1-sha1], client "
                       "[curve25519-sha256]",
                       false,
                       "The router offers only old SSH algorithms for its key exchange (diffie-hellman-group1-sha1), "
                       "which are weak and refused unless legacy SSH algorithms are allowed",
                       true},
        TAlgorithmCase{"OldHostKey",
                       "kex error : no match for method server host key algo: server [ssh-dss,ssh-rsa], client "
                       "[ssh-ed25519]",
                       false,
                       "The router offers only old SSH algorithms for its host key (ssh-rsa), which are weak and "
                       "refused unless legacy SSH algorithms are allowed",
                       true},
        TAlgorithmCase{"OldButAllowedAlready",
                       "kex error : no match for method server host key algo: server [ssh-dss], client [ssh-rsa]", true,
                       "No SSH algorithm in common with the router for its host key; it offers: ssh-dss", false},
        TAlgorithmCase{"Cipher",
                       "kex error : no match for method encryption client->server: server [3des-cbc], client "
                       "[aes256-ctr]",
                       false, "No SSH algorithm in common with the router for its encryption; it offers: 3des-cbc",
                       false},
        TAlgorithmCase{"OtherFailure", "Connection refused", false, "", false},
        TAlgorithmCase{"CutShort", "kex error : no match for method kex algos", false, "", false}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST(SshAlgorithms, LegacyOnesAreOfferedOnlyWhenAllowed) {
  for (const bool Legacy : {false, true}) {
    const std::string Offered = KeyExchangeAlgorithms(Legacy) + "," + HostKeyAlgorithms(Legacy);
    EXPECT_EQ(Offered.find("diffie-hellman-group1-sha1") != std::string::npos, Legacy);
    EXPECT_EQ((Offered + ",").find("ssh-rsa,") != std::string::npos, Legacy);
  }
}

} // namespace
