// The file names offered for an entry follow the entry: its own name when it
// is a file name already, the time and router of a history capture, in the
// local time every such name is written in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "EntryFileName.h"

namespace {

// One hour east of UTC for as long as it lives, without the zone database.
class TCentralEuropeanWinter {
public:
  TCentralEuropeanWinter() {
    if (const char *zone = std::getenv("TZ"))
      FBefore = zone;
    setenv("TZ", "CET-1", 1);
    tzset();
  }
  ~TCentralEuropeanWinter() {
    if (FBefore)
      setenv("TZ", FBefore->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  std::optional<std::string> FBefore;
};

TEST(EntryFileName, FollowsTheEntry) {
  const TCentralEuropeanWinter zone;
  const struct {
    const char *Entry, *Stem, *Statistics;
  } Cases[] = {
      {"20261210-100000-Vigor.draydata", "20261210-100000-Vigor", "generated.draydata"},
      {"2026-12-10 10:00:00 Vigor", "20261210-110000-Vigor", "20261210-110000-Vigor.draydata"},
      {"2026-12-10 23:30:00#002 My router", "20261211-003000-My router", "20261211-003000-My router.draydata"},
      {"2026-12-10 10:00:00 20261210-100000-Vigor.draydata", "20261210-110000-Vigor",
       "20261210-110000-Vigor.draydata"},
      {"Loaded from file", "Loaded from file", "generated.draydata"},
      {"notes.draydata.bak", "notes.draydata.bak", "generated.draydata"},
  };
  for (const auto &Case : Cases) {
    EXPECT_EQ(EntryFileStem(Case.Entry), Case.Stem) << Case.Entry;
    EXPECT_EQ(StatisticsFileNameFor(Case.Entry, "generated.draydata"), Case.Statistics) << Case.Entry;
  }
}

}  // namespace
