#pragma once
// Charts of one span of time in separate plots above one another (the
// timeline's charts and the waterfall under them) with one time at one x in
// all of them: their axis rects start and end at the same x on the screen,
// whatever stands beside them in each plot (legends, a colour scale) and
// however wide each one's tick labels are.

#include <vector>

class QCustomPlot;
class QCPAxisRect;

struct TTimePlot {
  QCustomPlot *Plot = nullptr;
  std::vector<QCPAxisRect *> Rects;  // whose bottom axes show the time
};

// Each plot's rects share a margin group whose left and right margins reach
// to the innermost edges any plot's rects need; a plot laid out anew has the
// others laid out again when their edges no longer match. Call once, when
// the rects are in their plots' layouts.
void AlignTimeAxes(const std::vector<TTimePlot> &APlots);

// Where ARect's inner rect starts and ends on the screen, in pixels.
int ScreenLeft(const QCPAxisRect *ARect);
int ScreenRight(const QCPAxisRect *ARect);
