#include "TimelinePage.h"

#include "TimelineColumns.h"
#include "TimelineEventMarks.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QMouseEvent>
#include <QSplitter>
#include <QToolTip>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include "AlignedTimeAxes.h"
#include "DirectionPair.h"
#include "TimeTicker.h"
#include "TimelineHover.h"
#include "WaterfallChart.h"
#include "WaterfallPanel.h"

namespace {

const char *const RectTitles[] = {"Rate (Mbit/s)", "Margin (dB)", "Attenuation (dB)", "Errors per capture"};
// How the cursor's tooltip writes each chart's values.
const struct {
  const char *Unit;
  int Decimals;
} RectValues[] = {{"Mbit/s", 3}, {"dB", 1}, {"dB", 1}, {"", 0}};

QString TextOfTime(std::time_t ATime, TTimePrecision APrecision) {
  return QString::fromStdString(TimeText(ATime, APrecision));
}

}  // namespace

TTimelinePage::TTimelinePage(QWidget *AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("tbsTimeline"));
  auto *layout = new QVBoxLayout(this);
  lblSummary = new QLabel(this);
  lblSummary->setObjectName(QStringLiteral("lblTimelineSummary"));
  lblRange = new QLabel(this);
  lblRange->setObjectName(QStringLiteral("lblTimelineRange"));
  plot = new TSightPlot(this);
  plot->setObjectName(QStringLiteral("chartTimeline"));
  pnlWaterfall = new TWaterfallPanel(this);
  auto *split = new QSplitter(Qt::Vertical, this);
  split->addWidget(plot);
  split->addWidget(pnlWaterfall);
  // Shares given as sizes: the splitter scales them to its height when shown.
  split->setSizes({550, 450});
  layout->addWidget(lblSummary);
  layout->addWidget(lblRange);
  layout->addWidget(split, 1);
  SetUpRects();
  AlignTimeAxes({{plot, {Rects, Rects + 4}}, {pnlWaterfall->chartWaterfall, {pnlWaterfall->chartWaterfall->axisRect()}}});
  FEventMarks = new TTimelineEventMarks(plot, {Rects, Rects + 4});
  plot->setMouseTracking(true);
  connect(plot, &QCustomPlot::mousePress, this, &TTimelinePage::MousePressed);
  connect(plot, &QCustomPlot::mouseMove, this, &TTimelinePage::MouseMoved);
  connect(plot, &QCustomPlot::mouseRelease, this, &TTimelinePage::MouseReleased);
  connect(plot, &QCustomPlot::mouseDoubleClick, this, [this] {
    SetRange(std::nullopt);
    emit RangeChosen(FRange);
  });
  ShowTimeline(nullptr);
}

void TTimelinePage::ShowEvents(const std::vector<TLineEvent> &AEvents) { FEventMarks->Show(AEvents); }

// Each chart's title and legend stand in a column beside it rather than
// over its data or along its value axis, where the title of a chart a few
// lines high is cut off.
void TTimelinePage::SetUpRects() {
  plot->plotLayout()->clear();
  for (int i = 0; i < 4; ++i) {
    auto *rect = new QCPAxisRect(plot);
    plot->plotLayout()->addElement(i, 0, rect);
    QCPAxis *time = rect->axis(QCPAxis::atBottom);
    time->setTicker(QSharedPointer<TTimeTicker>(new TTimeTicker(time)));
    time->setTickLabels(i == 3);
    Rects[i] = rect;
    auto *side = new QCPLayoutGrid;
    plot->plotLayout()->addElement(i, 1, side);
    FillSide(side, i);
    FMarks[i] = new QCPItemRect(plot);
    FMarks[i]->setClipAxisRect(rect);
    for (QCPItemPosition *corner : {FMarks[i]->topLeft, FMarks[i]->bottomRight}) {
      corner->setAxes(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
      corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
      corner->setAxisRect(rect);
    }
    FMarks[i]->topLeft->setCoords(0, 0);
    FMarks[i]->bottomRight->setCoords(0, 1);
    FMarks[i]->setPen(QPen(QColor(200, 140, 0), 1));
    FMarks[i]->setBrush(QColor(255, 200, 0, 50));
    FMarks[i]->setVisible(false);
  }
  // The side column is as wide as its widest title or legend needs.
  plot->plotLayout()->setColumnStretchFactor(1, 0.001);
}

// The title on top, the legend under it, the rest of the chart's height
// empty. In the plot's layout already, so that the legend finds its layer.
void TTimelinePage::FillSide(QCPLayoutGrid *ASide, int ARect) {
  auto *title = new QCPTextElement(plot, QString::fromUtf8(RectTitles[ARect]), QFont(font().family(), 9, QFont::Bold));
  title->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter);
  title->setMargins(QMargins(6, 2, 2, 0));
  ASide->addElement(0, 0, title);
  auto *legend = new QCPLegend;
  ASide->addElement(1, 0, legend);
  legend->setLayer(QStringLiteral("legend"));
  legend->setFont(QFont(font().family(), 8));
  legend->setBorderPen(Qt::NoPen);
  legend->setBrush(Qt::NoBrush);
  legend->setRowSpacing(0);
  legend->setMargins(QMargins(6, 0, 2, 0));
  legend->setVisible(false);
  ASide->addElement(2, 0, new QCPLayoutElement(plot));
  ASide->setRowStretchFactor(0, 0.001);
  ASide->setRowStretchFactor(1, 0.001);
  ASide->setRowSpacing(0);
  FLegends[ARect] = legend;
}

QCPGraph *TTimelinePage::NewGraph(int ARect, const std::vector<TTimelinePoint> &APoints, double AScale,
                                  const QString &AName) {
  QCPAxisRect *rect = Rects[ARect];
  QCPGraph *graph = plot->addGraph(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
  QVector<double> keys, values;
  for (const TTimelinePoint &point : ColumnExtremes(APoints, FSpan.From, FSpan.To, FColumns)) {
    keys.append(double(point.Time));
    values.append(point.Value * AScale);
  }
  graph->setData(keys, values, true);
  graph->setName(AName);
  graph->removeFromLegend();
  graph->addToLegend(FLegends[ARect]);
  FLegends[ARect]->setVisible(true);
  return graph;
}

void TTimelinePage::AddSeries(int ARect, const std::vector<TTimelinePoint> &APoints, const QString &AName,
                              int ADirection, double AScale, Qt::PenStyle AStyle) {
  if (APoints.empty())
    return;
  QCPGraph *graph = NewGraph(ARect, APoints, AScale, AName);
  graph->setPen(QPen(FLook.DirectionColor(ADirection), AStyle == Qt::SolidLine ? 2 : 1, AStyle));
  graph->setProperty("toneDirection", ADirection);
  // A lone capture is still a point to see.
  graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, APoints.size() < 60 ? 4 : 0));
}

void TTimelinePage::AddFailures(const std::vector<TTimelineFailure> &AFailures) {
  FFailures = AFailures;
  if (AFailures.empty())
    return;
  std::vector<std::time_t> times;
  for (const TTimelineFailure &failure : AFailures)
    times.push_back(failure.Time);
  std::vector<TTimelinePoint> points;
  for (const std::time_t time : ColumnTimes(times, FSpan.From, FSpan.To, FColumns))
    points.push_back({time, 0});
  FFailureGraph = NewGraph(0, points, 1, QStringLiteral("failed capture"));
  FFailureGraph->setLineStyle(QCPGraph::lsNone);
  FFailureGraph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCross, QPen(Qt::red, 2), Qt::NoBrush, 8));
}

// Without a timeline the axes have nothing to tell: no ticks at 1970.
void TTimelinePage::ShowAxes(bool AShown) {
  for (int i = 0; i < 4; ++i) {
    for (QCPAxis *axis : {Rects[i]->axis(QCPAxis::atBottom), Rects[i]->axis(QCPAxis::atLeft)}) {
      axis->setTicks(AShown);
      axis->grid()->setVisible(AShown);
    }
    Rects[i]->axis(QCPAxis::atBottom)->setTickLabels(AShown && i == 3);
    Rects[i]->axis(QCPAxis::atLeft)->setTickLabels(AShown);
  }
}

void TTimelinePage::ShowTimeline(const TTimeline *ATimeline) {
  // A graph going takes its item out of the plot's own legend only: the
  // items in these would be left pointing at it.
  for (QCPLegend *legend : FLegends) {
    legend->clearItems();
    legend->setVisible(false);
  }
  plot->clearGraphs();
  FFailureGraph = nullptr;
  FFailures.clear();
  FRange.reset();
  FHasData = ATimeline && ATimeline->Captures > 0;
  ShowAxes(FHasData);
  if (!FHasData) {
    lblSummary->setText(ATimeline ? QStringLiteral("The history holds no captures yet.")
                                  : QStringLiteral("No history open. \"Open history...\" on the snapshot list's "
                                                   "pop-up menu shows a database of captures over time."));
    ShowRangeMarks();
    plot->QueueReplot();
    return;
  }
  const TTimeline &t = *ATimeline;
  // A year of captures is a million points: as many as the pixel columns
  // can show are enough, and draw in a fraction of the time.
  FSpan = {t.First, t.Last};
  FColumns = std::max(plot->width(), 1);
  constexpr double mbit = 1e-6;
  for (int d = 0; d < 2; ++d) {
    const QString side = QLatin1String(DirectionLabel(DrayDirections[std::size_t(d)]));
    AddSeries(0, t.At(TTimelineFigure::ActualRate, d), side + QStringLiteral(" actual"), d, mbit, Qt::SolidLine);
    AddSeries(0, t.At(TTimelineFigure::AttainableRate, d), side + QStringLiteral(" attainable"), d, mbit,
              Qt::DashLine);
    AddSeries(1, t.At(TTimelineFigure::SNRMargin, d), side, d, 1, Qt::SolidLine);
    AddSeries(2, t.At(TTimelineFigure::Attenuation, d), side, d, 1, Qt::SolidLine);
    AddSeries(3, t.At(TTimelineFigure::CRCGrowth, d), side + QStringLiteral(" CRC"), d, 1, Qt::SolidLine);
    AddSeries(3, t.At(TTimelineFigure::ESGrowth, d), side + QStringLiteral(" ES"), d, 1, Qt::DashLine);
  }
  AddFailures(t.Failures);
  const TTimeSpan axisSpan = TimelineAxisSpan(t.First, t.Last);
  FPrecision = TextPrecision(t.First, t.Last);
  for (QCPAxisRect *rect : Rects) {
    rect->axis(QCPAxis::atBottom)->setRange(axisSpan.From, axisSpan.To);
    // From zero, with a little room above; an axis of zeros shows 0 to 1.
    double lowest = 0, highest = 0;
    for (QCPGraph *graph : rect->graphs())
      for (const QCPGraphData &point : *graph->data()) {
        lowest = std::min(lowest, point.value);
        highest = std::max(highest, point.value);
      }
    rect->axis(QCPAxis::atLeft)->setRange(lowest * 1.1, highest > 0 ? highest * 1.1 : 1);
  }
  lblSummary->setText(QStringLiteral("%1 captures (%2 failed) from %3 to %4 UTC")
                          .arg(t.Captures)
                          .arg(t.Failures.size())
                          .arg(TextOfTime(t.First, FPrecision), TextOfTime(t.Last, FPrecision)));
  ShowRangeMarks();
  plot->QueueReplot();
}

void TTimelinePage::SetLook(const TChartLook &ALook) {
  FLook = ALook;
  pnlWaterfall->chartWaterfall->SetLook(ALook);
  const QColor ground = ALook.Ground();
  const QColor ink = ALook.Ink();
  const QColor grid = ALook.Grid();
  plot->setBackground(ground);
  for (int i = 0; i < 4; ++i) {
    for (QCPAxis *axis : Rects[i]->axes()) {
      axis->setBasePen(QPen(ink));
      axis->setTickPen(QPen(ink));
      axis->setSubTickPen(QPen(ink));
      axis->setTickLabelColor(ink);
      axis->setLabelColor(ink);
      axis->grid()->setPen(QPen(grid, 0, Qt::DotLine));
    }
    FLegends[i]->setTextColor(ink);
  }
  for (QCPTextElement *title : plot->findChildren<QCPTextElement *>())
    title->setTextColor(ink);
  for (int i = 0; i < plot->graphCount(); ++i) {
    QCPGraph *graph = plot->graph(i);
    const QVariant direction = graph->property("toneDirection");
    if (!direction.isValid())
      continue;
    QPen pen = graph->pen();
    pen.setColor(ALook.DirectionColor(direction.toInt()));
    graph->setPen(pen);
  }
  plot->QueueReplot();
}

void TTimelinePage::SetRange(std::optional<TTimeRange> ARange) {
  if (ARange && ARange->To < ARange->From)
    std::swap(ARange->From, ARange->To);
  FRange = ARange;
  ShowRangeMarks();
  plot->QueueReplot();
}

void TTimelinePage::ShowRangeMarks() {
  for (QCPItemRect *mark : FMarks) {
    mark->setVisible(FRange.has_value());
    if (FRange) {
      mark->topLeft->setCoords(double(FRange->From), 0);
      mark->bottomRight->setCoords(double(FRange->To), 1);
    }
  }
  if (!FHasData)
    lblRange->clear();
  else if (FRange)
    lblRange->setText(QStringLiteral("Envelope of %1 to %2 UTC on the SNR and bit-loading charts (double-click for "
                                     "all captures)")
                          .arg(TextOfTime(FRange->From, FPrecision), TextOfTime(FRange->To, FPrecision)));
  else
    lblRange->setText(QStringLiteral("Envelope of all captures on the SNR and bit-loading charts (drag across the "
                                     "charts to choose a time range)"));
}

std::time_t TTimelinePage::TimeAtPixel(int AX) const {
  return std::time_t(Rects[0]->axis(QCPAxis::atBottom)->pixelToCoord(AX));
}

void TTimelinePage::MousePressed(QMouseEvent *AEvent) {
  if (FHasData && AEvent->button() == Qt::LeftButton) {
    FDragStart = AEvent->pos().x();
    FRangeBeforeDrag = FRange;
  }
}

void TTimelinePage::MouseMoved(QMouseEvent *AEvent) {
  if (FDragStart && std::abs(AEvent->pos().x() - *FDragStart) >= DragThreshold) {
    SetRange(TTimeRange{TimeAtPixel(*FDragStart), TimeAtPixel(AEvent->pos().x())});
    return;
  }
  const QString text = HoverTextAt(AEvent->pos());
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(AEvent->globalPosition().toPoint(), text, plot);
}

int TTimelinePage::RectAt(const QPoint &APosition) const {
  for (int i = 0; i < 4; ++i)
    if (Rects[i]->rect().contains(APosition))
      return i;
  return -1;
}

QString TTimelinePage::HoverTextAt(const QPoint &APosition) const {
  const int rect = RectAt(APosition);
  if (!FHasData || rect < 0)
    return {};
  QStringList parts;
  for (const QString &part : {CaptureTextAt(rect, APosition.x()), rect == 0 ? FailureTextAt(APosition.x()) : QString(),
                              FEventMarks->SentencesAt(APosition.x())})
    if (!part.isEmpty())
      parts << part;
  return parts.join(QStringLiteral("\n"));
}

// The capture nearest the cursor within a few pixels, with the value of
// every series of the chart that has one then.
QString TTimelinePage::CaptureTextAt(int ARect, int AX) const {
  const QCPAxis *time = Rects[ARect]->axis(QCPAxis::atBottom);
  std::optional<double> nearest;
  for (QCPGraph *graph : Rects[ARect]->graphs()) {
    if (graph == FFailureGraph || graph->data()->isEmpty())
      continue;
    // The point before the cursor's time and the one after it.
    auto at = graph->data()->findBegin(time->pixelToCoord(AX), true);
    for (int k = 0; k < 2 && at != graph->data()->constEnd(); ++k, ++at) {
      const double away = std::abs(time->coordToPixel(at->key) - AX);
      if (away <= HoverPixels && (!nearest || away < std::abs(time->coordToPixel(*nearest) - AX)))
        nearest = at->key;
    }
  }
  if (!nearest)
    return {};
  std::vector<TTimelineReading> readings;
  for (QCPGraph *graph : Rects[ARect]->graphs()) {
    if (graph == FFailureGraph)
      continue;
    const auto point = graph->data()->findBegin(*nearest, false);
    if (point != graph->data()->constEnd() && point->key == *nearest)
      readings.push_back({graph->name().toStdString(), point->value});
  }
  return QString::fromStdString(CaptureHoverText(std::time_t(*nearest), readings, RectValues[ARect].Unit,
                                                 RectValues[ARect].Decimals));
}

QString TTimelinePage::FailureTextAt(int AX) const {
  if (FFailures.empty())
    return {};
  const std::time_t at = TimeAtPixel(AX);
  const std::time_t within = std::abs(TimeAtPixel(AX + HoverPixels) - at);
  return QString::fromStdString(FailuresHoverText(FFailures, at, within));
}

void TTimelinePage::MouseReleased(QMouseEvent *AEvent) {
  if (!FDragStart)
    return;
  const int start = *FDragStart;
  FDragStart.reset();
  // A click without a drag chooses nothing.
  if (std::abs(AEvent->pos().x() - start) < DragThreshold) {
    SetRange(FRangeBeforeDrag);
    return;
  }
  SetRange(TTimeRange{TimeAtPixel(start), TimeAtPixel(AEvent->pos().x())});
  emit RangeChosen(FRange);
}
