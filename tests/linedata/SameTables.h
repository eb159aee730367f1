#pragma once
// Two snapshots of the same line read two ways (Telnet and SSH, say): the
// profile, the status text and every raw table, both directions, the same;
// and none of the tables empty, so that two empty runs do not pass.

#include <gtest/gtest.h>

#include "DrayData.h"

inline void ExpectSameTables(const TDrayData &AOne, const TDrayData &AOther) {
  EXPECT_EQ(AOne.VDSLProfile(), AOther.VDSLProfile());
  EXPECT_TRUE(AOne.Stats() == AOther.Stats());
  for (const TDrayKind Kind : DrayKinds)
    for (const TDirection Direction : {TDirection::Upstream, TDirection::Downstream}) {
      EXPECT_FALSE(AOne.Raw(Kind, Direction).empty()) << static_cast<int>(Kind);
      EXPECT_TRUE(AOne.Raw(Kind, Direction) == AOther.Raw(Kind, Direction)) << static_cast<int>(Kind);
    }
}
