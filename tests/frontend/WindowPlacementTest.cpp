// Where a remembered window opens again: where it was while that place is
// on a screen, else moved and shrunk onto one; and the caption it carries.
#include <gtest/gtest.h>

#include "WindowPlacement.h"

// Found by the test framework beside the type, to print a rect that differs.
void PrintTo(const TScreenRect &R, std::ostream *AOut);
void PrintTo(const TScreenRect &R, std::ostream *AOut) {
  *AOut << R.X << "," << R.Y << " " << R.Width << "x" << R.Height;
}

namespace {

constexpr int MinW = 1024, MinH = 600;
// A laptop panel with a taller screen to its right, a task bar at the foot
// of the first.
const TScreenRect Laptop{0, 0, 1920, 1040};
const TScreenRect Right{1920, -200, 2560, 1440};

TEST(WindowPlacement, KeepsWhatIsVisibleAndMovesWhatIsNot) {
  const struct {
    const char *Title;
    TScreenRect Saved;
    std::vector<TScreenRect> Screens;
    TScreenRect Placed;
  } Cases[] = {
      {"wholly on the first screen", {100, 80, 1188, 680}, {Laptop, Right}, {100, 80, 1188, 680}},
      {"wholly on the second screen", {2500, 0, 1300, 900}, {Laptop, Right}, {2500, 0, 1300, 900}},
      {"on a screen since unplugged", {2500, 0, 1300, 900}, {Laptop}, {620, 0, 1300, 900}},
      {"far off every screen", {-5000, -4000, 1188, 680}, {Laptop, Right}, {0, 0, 1188, 680}},
      {"hanging over the right edge", {1500, 500, 1188, 680}, {Laptop}, {732, 360, 1188, 680}},
      {"title bar above the screen", {200, -300, 1188, 680}, {Laptop}, {200, 0, 1188, 680}},
      {"mostly on the second: goes there", {1800, 100, 1188, 680}, {Laptop, Right}, {1920, 100, 1188, 680}},
      {"larger than its screen", {0, 0, 3000, 2000}, {Laptop}, {0, 0, 1920, 1040}},
      {"screen smaller than the minimum", {50, 50, 1188, 680}, {{0, 0, 800, 560}}, {0, 0, MinW, MinH}},
      {"no screen known", {-5000, 10, 1188, 680}, {}, {-5000, 10, 1188, 680}},
  };
  for (const auto &Case : Cases)
    EXPECT_EQ(PlaceWindow(Case.Saved, Case.Screens, MinW, MinH), Case.Placed) << Case.Title;
}

TEST(WindowPlacement, CaptionNamesWhatIsOpenBeforeTheProgram) {
  EXPECT_EQ(WindowCaption("", ""), "Tonegraph");
  EXPECT_EQ(WindowCaption("20250102-080000-MyRouter.draydata", ""),
            "20250102-080000-MyRouter.draydata \u2014 Tonegraph");
  EXPECT_EQ(WindowCaption("", "line.tgdb"), "line.tgdb \u2014 Tonegraph");
  EXPECT_EQ(WindowCaption("Loaded from file", "line.tgdb"), "Loaded from file \u2014 line.tgdb \u2014 Tonegraph");
}

} // namespace
