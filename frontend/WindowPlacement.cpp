#include "WindowPlacement.h"

#include <algorithm>

namespace {

long long Overlap(const TScreenRect &A, const TScreenRect &B) {
  const long long W = std::min(A.X + A.Width, B.X + B.Width) - std::max(A.X, B.X);
  const long long H = std::min(A.Y + A.Height, B.Y + B.Height) - std::max(A.Y, B.Y);
  return W > 0 && H > 0 ? W * H : 0;
}

// The screen that shows most of the window; the primary when none shows any.
const TScreenRect &HomeScreen(const TScreenRect &AWindow, const std::vector<TScreenRect> &AScreens) {
  const TScreenRect *Best = &AScreens.front();
  long long BestOverlap = 0;
  for (const TScreenRect &Screen : AScreens)
    if (const long long Shown = Overlap(AWindow, Screen); Shown > BestOverlap) {
      Best = &Screen;
      BestOverlap = Shown;
    }
  return *Best;
}

// Within [ALow, AHigh - ASize]; at ALow when the size does not fit at all,
// so that the title bar and its close box stay reachable.
int Within(int AStart, int ASize, int ALow, int AHigh) { return std::max(ALow, std::min(AStart, AHigh - ASize)); }

} // namespace

TScreenRect PlaceWindow(const TScreenRect &ASaved, const std::vector<TScreenRect> &AScreens, int AMinWidth,
                        int AMinHeight) {
  if (AScreens.empty())
    return ASaved;
  const TScreenRect &Screen = HomeScreen(ASaved, AScreens);
  TScreenRect Placed = ASaved;
  Placed.Width = std::max(AMinWidth, std::min(ASaved.Width, Screen.Width));
  Placed.Height = std::max(AMinHeight, std::min(ASaved.Height, Screen.Height));
  Placed.X = Within(ASaved.X, Placed.Width, Screen.X, Screen.X + Screen.Width);
  Placed.Y = Within(ASaved.Y, Placed.Height, Screen.Y, Screen.Y + Screen.Height);
  return Placed;
}

std::string WindowCaption(const std::string &ASelectedEntry, const std::string &AHistoryFile) {
  std::string Caption;
  for (const std::string *Part : {&ASelectedEntry, &AHistoryFile})
    if (!Part->empty())
      Caption += *Part + " \u2014 ";
  return Caption + "Tonegraph";
}
