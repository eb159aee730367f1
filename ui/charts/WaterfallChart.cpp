#include "WaterfallChart.h"

#include <algorithm>
#include <cmath>

#include <QToolTip>

#include "TimeTicker.h"
#include "WaterfallText.h"

namespace {

// A single column or row has no width of its own for the map: it is drawn
// twice, across a minute of time or the whole tone axis.
constexpr double LoneColumnSeconds = 60;
// Bits per tone go from 0 to 15.
constexpr double MostBits = 15;

QCPRange CellCentres(double AFrom, double ATo, int ACells) {
  const double Width = (ATo - AFrom) / ACells;
  return {AFrom + Width / 2, ATo - Width / 2};
}

}  // namespace

TWaterfallChart::TWaterfallChart(QWidget *AParent) : TSightPlot(AParent) {
  setObjectName(QStringLiteral("chartWaterfall"));
  plotLayout()->insertRow(0);
  Title = new QCPTextElement(this, QString(), QFont(font().family(), 10, QFont::Bold));
  plotLayout()->addElement(0, 0, Title);
  Scale = new QCPColorScale(this);
  plotLayout()->addElement(1, 1, Scale);
  auto *group = new QCPMarginGroup(this);
  axisRect()->setMarginGroup(QCP::msTop | QCP::msBottom, group);
  Scale->setMarginGroup(QCP::msTop | QCP::msBottom, group);
  Scale->setGradient(Gradient());
  xAxis->setTicker(QSharedPointer<TTimeTicker>(new TTimeTicker(xAxis)));
  xAxis->setLabel(QStringLiteral("Time (UTC)"));
  yAxis->setLabel(QStringLiteral("Tone"));
  Map = new QCPColorMap(xAxis, yAxis);
  Map->setColorScale(Scale);
  Map->setGradient(Gradient());
  Map->setInterpolate(false);
  setMouseTracking(true);
  ShowNone(QString());
}

QCPColorGradient TWaterfallChart::Gradient() {
  // viridis (van der Walt and Smith, matplotlib) at nine even points.
  static const QColor Stops[] = {{68, 1, 84},    {71, 44, 122},  {59, 81, 139},  {44, 113, 142}, {33, 144, 141},
                                 {39, 173, 129}, {92, 200, 99},  {170, 220, 50}, {253, 231, 37}};
  QCPColorGradient gradient;
  gradient.clearColorStops();
  constexpr int Last = int(std::size(Stops)) - 1;
  for (int i = 0; i <= Last; ++i)
    gradient.setColorStopAt(double(i) / Last, Stops[i]);
  gradient.setColorInterpolation(QCPColorGradient::ciRGB);
  gradient.setNanHandling(QCPColorGradient::nhTransparent);
  return gradient;
}

void TWaterfallChart::Show(std::shared_ptr<const TWaterfall> AWaterfall) {
  FWaterfall = std::move(AWaterfall);
  Fill(*FWaterfall);
  Title->setText(QString::fromStdString(WaterfallTitle(FWaterfall->Kind)));
  Scale->axis()->setLabel(QString::fromStdString(WaterfallUnit(FWaterfall->Kind)));
  Map->setVisible(true);
  Scale->setVisible(true);
  ShowAxes(true);
  if (FWaterfall->Kind == TWaterfallKind::Bits)
    Map->setDataRange(QCPRange(0, MostBits));
  else
    Map->rescaleDataRange(true);
  yAxis->setRange(0, FWaterfall->ToneCount);
  // A lone column is a minute wide: a little room on either side of it.
  const double Span = double(FWaterfall->Span.To - FWaterfall->Span.From) + 1;
  const double Pad = FWaterfall->Grid.Columns == 1 ? LoneColumnSeconds * 0.6 : Span * 0.02;
  SetTimeRange(double(FWaterfall->Span.From) - Pad, double(FWaterfall->Span.To) + Pad);
}

void TWaterfallChart::Fill(const TWaterfall &AWaterfall) {
  const int Columns = AWaterfall.Grid.Columns, Rows = AWaterfall.Grid.Rows;
  double From = double(AWaterfall.Span.From), To = double(AWaterfall.Span.To) + 1;
  if (Columns == 1) {
    From -= LoneColumnSeconds / 2;
    To += LoneColumnSeconds / 2;
  }
  const int KeySize = std::max(Columns, 2), ValueSize = std::max(Rows, 2);
  const QCPRange Keys = CellCentres(From, To, KeySize);
  const QCPRange Values = CellCentres(0, AWaterfall.ToneCount, ValueSize);
  auto *cells = new QCPColorMapData(KeySize, ValueSize, Keys, Values);
  for (int x = 0; x < KeySize; ++x)
    for (int y = 0; y < ValueSize; ++y)
      cells->setCell(x, y, AWaterfall.At(x * Columns / KeySize, y * Rows / ValueSize).value_or(qQNaN()));
  Map->setData(cells, false);
}

void TWaterfallChart::ShowNone(const QString &ATitle) {
  FWaterfall.reset();
  Map->data()->clear();
  Map->setVisible(false);
  Scale->setVisible(false);
  ShowAxes(false);
  Title->setText(ATitle);
  QueueReplot();
}

// Without a waterfall the axes have nothing to tell: no ticks at 1970, no
// tones 0 to 5.
void TWaterfallChart::ShowAxes(bool AShown) {
  for (QCPAxis *axis : {xAxis, yAxis}) {
    axis->setTicks(AShown);
    axis->setTickLabels(AShown);
    axis->grid()->setVisible(AShown);
  }
}

void TWaterfallChart::SetTimeRange(double AFrom, double ATo) {
  xAxis->setRange(AFrom, ATo);
  QueueReplot();
}

void TWaterfallChart::SetLook(const TChartLook &ALook) {
  setBackground(ALook.Ground());
  Title->setTextColor(ALook.Ink());
  for (QCPAxis *axis : {xAxis, yAxis, Scale->axis()}) {
    axis->setBasePen(QPen(ALook.Ink()));
    axis->setTickPen(QPen(ALook.Ink()));
    axis->setSubTickPen(QPen(ALook.Ink()));
    axis->setTickLabelColor(ALook.Ink());
    axis->setLabelColor(ALook.Ink());
  }
  QueueReplot();
}

QString TWaterfallChart::HoverTextAt(const QPointF &APosition) const {
  if (!FWaterfall || !axisRect()->rect().contains(APosition.toPoint()))
    return {};
  return QString::fromStdString(WaterfallHoverText(*FWaterfall, yAxis->pixelToCoord(APosition.y()),
                                                   xAxis->pixelToCoord(APosition.x())));
}

void TWaterfallChart::mouseMoveEvent(QMouseEvent *AEvent) {
  TSightPlot::mouseMoveEvent(AEvent);
  const QString text = HoverTextAt(AEvent->position());
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(AEvent->globalPosition().toPoint(), text, this);
}
