// The port field and the Telnet/SSH choice: the field follows the choice
// until the user types a port, or a file brings one that is not its
// transport's default.
#include <gtest/gtest.h>

#include <optional>

#include "PortChoice.h"

namespace {

TEST(PortChoice, FollowsTheChoiceUntilAPortIsTyped) {
  TPortChoice Choice;
  EXPECT_EQ(Choice.PortFor(true), 22);
  EXPECT_EQ(Choice.PortFor(false), 23);
  Choice.Typed();
  EXPECT_EQ(Choice.PortFor(true), std::nullopt);
  EXPECT_EQ(Choice.PortFor(false), std::nullopt);
}

TEST(PortChoice, APortFromAFileIsKeptUnlessItIsTheDefault) {
  struct TCase {
    int Port;
    bool Ssh;
    std::optional<int> AfterSwitch;
  };
  for (const TCase &Case : {TCase{22, true, 23}, TCase{23, false, 22}, TCase{2222, true, std::nullopt},
                            TCase{22, false, std::nullopt}}) {
    TPortChoice Choice;
    Choice.Typed();
    Choice.Loaded(Case.Port, Case.Ssh);
    EXPECT_EQ(Choice.PortFor(!Case.Ssh), Case.AfterSwitch) << Case.Port << (Case.Ssh ? " ssh" : " telnet");
  }
}

} // namespace
