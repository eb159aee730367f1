#pragma once
// The events on the timeline: a thin vertical line per event across each of
// its charts, coloured by severity, and the sentences of those near a point
// for the page's tooltip.

#include <vector>

#include <QObject>
#include <QString>

#include "LineEvent.h"

class QCustomPlot;
class QCPAxisRect;
class QCPItemStraightLine;

class TTimelineEventMarks : public QObject {
  Q_OBJECT
public:
  TTimelineEventMarks(QCustomPlot *APlot, std::vector<QCPAxisRect *> ARects);
  // Replaces the lines drawn with those of AEvents.
  void Show(const std::vector<TLineEvent> &AEvents);
  const std::vector<TLineEvent> &Events() const { return FEvents; }
  // The sentences of the events drawn near pixel column AX; empty for none.
  QString SentencesAt(int AX) const;

  // How near the cursor must be to a line for its tooltip, in pixels.
  static constexpr int HoverPixels = 4;

private:
  QCustomPlot *FPlot;
  std::vector<QCPAxisRect *> FRects;
  std::vector<QCPItemStraightLine *> FLines;
  std::vector<TLineEvent> FEvents;
};
