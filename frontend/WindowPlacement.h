#pragma once
// Where a window saved in the user's settings opens again: on the screen it
// was on, or, when that screen is gone or the window lay off every screen,
// moved onto one that is there, and never larger than that screen.

#include <string>
#include <vector>

struct TScreenRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const TScreenRect &) const = default;
};

// ASaved: the window's frame as saved. AScreens: the available area of each
// screen, the primary first. AMinWidth, AMinHeight: the window's own minimum,
// kept even on a smaller screen. With no screens ASaved comes back as it is.
TScreenRect PlaceWindow(const TScreenRect &ASaved, const std::vector<TScreenRect> &AScreens, int AMinWidth,
                        int AMinHeight);

// The window's caption: "Tonegraph" alone, or what is open in front of it,
// as desktops show a document's name before the program's
// ("2026-12-11-DrayTek.draydata — line.tgdb — Tonegraph").
std::string WindowCaption(const std::string &ASelectedEntry, const std::string &AHistoryFile);
