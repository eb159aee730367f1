#pragma once
// The user's chart look kept in the user's settings, so that the band plan
// and MHz choices outlive the window. Each choice is kept once the user has
// made it: until "Dark charts" itself is chosen, the charts follow the
// desktop's palette as the window opens.

#include "ChartLook.h"

class TChartLookSettings {
public:
  static TChartLook Load();
  // Keeps the choices in which ALook differs from ABefore.
  static void Save(const TChartLook &ALook, const TChartLook &ABefore);
};
