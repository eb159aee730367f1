// The timeline's event lines and their tooltip: a line for each event with
// a time, and the sentences of those near the cursor.
#include <gtest/gtest.h>

#include "HistoryTime.h"
#include "TimelineEvents.h"

namespace {

TLineEvent At(const char *ATime, const char *ASentence) {
  return TLineEvent{1, ATime, "Vigor", TEventKind::Resync, TEventSeverity::Warning, ASentence};
}

const std::vector<TLineEvent> Events = {At("2026-12-11T02:14:00Z", "Line down at 02:14"),
                                        At("2026-12-11T02:16:00Z", "Resync at 02:16"),
                                        At("not a time", "Lost"),
                                        At("2026-12-11T05:00:00Z", "Rate change at 05:00")};

TEST(TimelineEvents, ALineForEachEventWithATime) {
  const std::vector<std::time_t> Times = EventTimes(Events);
  ASSERT_EQ(Times.size(), 3u);
  EXPECT_EQ(Times[1], *ParseUtcTime("2026-12-11T02:16:00Z"));
}

TEST(TimelineEvents, SentencesNearTheCursor) {
  const std::time_t Base = *ParseUtcTime("2026-12-11T02:15:00Z");
  const struct {
    std::time_t Offset, Within;
    const char *Text;
  } Cases[] = {
      {0, 60, "Line down at 02:14\nResync at 02:16"},
      {0, 59, ""},
      {60, 0, "Resync at 02:16"},
      {-60, 10, "Line down at 02:14"},
      {20000, 200, ""},
  };
  for (const auto &Case : Cases)
    EXPECT_EQ(EventSentencesNear(Events, Base + Case.Offset, Case.Within), Case.Text)
        << Case.Offset << " " << Case.Within;
}

} // namespace
