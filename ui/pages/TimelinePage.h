#pragma once
// The "Timeline" page: the key figures of a history database over time, in
// four charts on one time axis (rates, margin, attenuation, errors between
// captures), and a range of time the user drags across them. The range
// decides which captures make the envelope drawn on the SNR and bit-loading
// charts. Each chart's title and legend stand beside it, off its data; the
// waterfall under the charts has its time at the same x as theirs. The
// cursor tells the figures of the capture under it, why a capture there
// failed and the events there. It only shows a timeline; it computes
// nothing.

#include <ctime>
#include <optional>

#include <QWidget>

#include "ChartLook.h"
#include "LineEvent.h"
#include "SightPlot.h"
#include "Timeline.h"
#include "TimelineAxis.h"

class QCPAxisRect;
class QCPGraph;
class QCPLayoutGrid;
class QCPLegend;
class QCPItemRect;
class QLabel;
class QMouseEvent;
class QPoint;
class TTimelineEventMarks;
class TWaterfallPanel;

class TTimelinePage : public QWidget {
  Q_OBJECT
public:
  explicit TTimelinePage(QWidget *AParent = nullptr);

  // Replaces what the page shows and chooses the whole time again; none
  // empties it.
  void ShowTimeline(const TTimeline *ATimeline);
  // Chooses a range as a drag does (none: all captures) and says so.
  void SetRange(std::optional<TTimeRange> ARange);
  const std::optional<TTimeRange> &Range() const { return FRange; }
  // A thin line per event across the charts, its sentence as the tooltip.
  void ShowEvents(const std::vector<TLineEvent> &AEvents);
  TTimelineEventMarks *EventMarks() const { return FEventMarks; }
  // What the cursor at APosition on the charts shows: the figures of the
  // capture there, why captures there failed, the events there; empty
  // elsewhere.
  QString HoverTextAt(const QPoint &APosition) const;
  // The legend beside chart ARect (0 to 3), which lists its series.
  QCPLegend *Legend(int ARect) const { return FLegends[ARect]; }
  // Dark or light as the tone charts are, with the same direction colours.
  void SetLook(const TChartLook &ALook);

  TSightPlot *plot = nullptr;
  QLabel *lblSummary = nullptr;
  QLabel *lblRange = nullptr;
  // Rates, margin, attenuation, errors: top to bottom.
  QCPAxisRect *Rects[4] = {};
  // Below the charts, beside them in time: which tones changed, and when.
  TWaterfallPanel *pnlWaterfall = nullptr;

signals:
  void RangeChosen(std::optional<TTimeRange> ARange);

private:
  void SetUpRects();
  void FillSide(QCPLayoutGrid *ASide, int ARect);
  void ShowAxes(bool AShown);
  void AddSeries(int ARect, const std::vector<TTimelinePoint> &APoints, const QString &AName, int ADirection,
                 double AScale, Qt::PenStyle AStyle);
  void AddFailures(const std::vector<TTimelineFailure> &AFailures);
  QCPGraph *NewGraph(int ARect, const std::vector<TTimelinePoint> &APoints, double AScale, const QString &AName);
  void ShowRangeMarks();
  int RectAt(const QPoint &APosition) const;
  QString CaptureTextAt(int ARect, int AX) const;
  QString FailureTextAt(int AX) const;
  std::time_t TimeAtPixel(int AX) const;
  void MousePressed(QMouseEvent *AEvent);
  void MouseMoved(QMouseEvent *AEvent);
  void MouseReleased(QMouseEvent *AEvent);

  static constexpr int DragThreshold = 4;  // pixels before a press becomes a drag
  static constexpr int HoverPixels = 5;    // how near the cursor a capture tells its figures
  QCPItemRect *FMarks[4] = {};
  QCPLegend *FLegends[4] = {};
  QCPGraph *FFailureGraph = nullptr;
  std::vector<TTimelineFailure> FFailures;
  TTimePrecision FPrecision = TTimePrecision::Minute;  // of the texts about the timeline shown
  TTimelineEventMarks *FEventMarks = nullptr;
  TChartLook FLook;
  std::optional<TTimeRange> FRange;
  std::optional<int> FDragStart;  // pixel
  std::optional<TTimeRange> FRangeBeforeDrag;
  bool FHasData = false;
  TTimeRange FSpan;  // of the timeline shown
  int FColumns = 1;  // pixel columns its series are thinned to
};
