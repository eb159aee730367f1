#include "TimelineEventMarks.h"

#include <cmath>

#include <qcustomplot.h>

#include "HistoryTime.h"
#include "TimelineEvents.h"

namespace {

QColor SeverityColor(TEventSeverity ASeverity) {
  switch (ASeverity) {
  case TEventSeverity::Critical: return QColor(200, 0, 0, 200);
  case TEventSeverity::Warning: return QColor(230, 130, 0, 180);
  case TEventSeverity::Info: break;
  }
  return QColor(128, 128, 128, 150);
}

} // namespace

TTimelineEventMarks::TTimelineEventMarks(QCustomPlot *APlot, std::vector<QCPAxisRect *> ARects)
    : QObject(APlot), FPlot(APlot), FRects(std::move(ARects)) {}

void TTimelineEventMarks::Show(const std::vector<TLineEvent> &AEvents) {
  for (QCPItemStraightLine *line : FLines)
    FPlot->removeItem(line);
  FLines.clear();
  FEvents = AEvents;
  for (const TLineEvent &event : FEvents) {
    const std::optional<std::time_t> time = ParseUtcTime(event.Time);
    if (!time)
      continue;
    for (QCPAxisRect *rect : FRects) {
      auto *line = new QCPItemStraightLine(FPlot);
      line->setClipAxisRect(rect);
      line->setPen(QPen(SeverityColor(event.Severity), 1));
      for (QCPItemPosition *end : {line->point1, line->point2})
        end->setAxes(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
      // Vertical whatever the value axis shows: two points at the same time.
      line->point1->setCoords(double(*time), 0);
      line->point2->setCoords(double(*time), 1);
      line->setProperty("eventKind", QString::fromLatin1(EventKindName(event.Kind)));
      FLines.push_back(line);
    }
  }
  FPlot->replot(QCustomPlot::rpQueuedReplot);
}

QString TTimelineEventMarks::SentencesAt(int AX) const {
  if (FEvents.empty() || FRects.empty())
    return {};
  const QCPAxis *axis = FRects.front()->axis(QCPAxis::atBottom);
  const double at = axis->pixelToCoord(AX);
  const double within = std::abs(axis->pixelToCoord(AX + HoverPixels) - at);
  return QString::fromStdString(
      EventSentencesNear(FEvents, std::time_t(std::llround(at)), std::time_t(std::ceil(within))));
}
