#pragma once
// What a waterfall says in words: its title, which says how a cell stands
// for its captures, the unit of its colour scale, the text under the mouse,
// and why there is none to show.

#include <ctime>
#include <string>

#include "Waterfall.h"

// "SNR per tone: the lowest of the captures in each cell".
std::string WaterfallTitle(TWaterfallKind AKind);
// "dB" or "bits".
std::string WaterfallUnit(TWaterfallKind AKind);
// The cell at ATone and ATime: its tones with the first one's frequency, its
// span of time and its value; empty outside the grid.
//   "Tones 856-863 (3691.5 kHz)\n2026-12-10 14:30 to 14:45 UTC\nSNR 38 dB"
std::string WaterfallHoverText(const TWaterfall &AWaterfall, double ATone, double ATime);
// Why there is no waterfall of AKind to show.
std::string NoWaterfallText(TWaterfallKind AKind);
