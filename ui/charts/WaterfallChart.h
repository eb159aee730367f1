#pragma once
// A waterfall drawn: tones up, time across, a cell's colour its value on a
// perceptually even scale from dark blue through green to yellow, with the
// colour scale beside it and the chart's title saying how a cell stands for
// its captures. The mouse shows the cell under it. The window's Timeline page
// and tonegraph-cli's pictures draw with it.

#include <memory>

#include <QString>

#include "ChartLook.h"
#include "SightPlot.h"
#include "Waterfall.h"

class QCPColorMap;
class QCPColorScale;
class QCPTextElement;

class TWaterfallChart : public TSightPlot {
  Q_OBJECT
public:
  explicit TWaterfallChart(QWidget *AParent = nullptr);

  // The colours of the cells: viridis's, dark to light and even to the eye,
  // which reads the same in grey and to most colour-blind eyes.
  static QCPColorGradient Gradient();

  // Draws AWaterfall on its span of time.
  void Show(std::shared_ptr<const TWaterfall> AWaterfall);
  // No waterfall: ATitle says why.
  void ShowNone(const QString &ATitle);
  const TWaterfall *Waterfall() const { return FWaterfall.get(); }
  // The time axis from AFrom to ATo, as the charts beside it have it.
  void SetTimeRange(double AFrom, double ATo);
  void SetLook(const TChartLook &ALook);
  // What the mouse at APosition shows; empty off the cells.
  QString HoverTextAt(const QPointF &APosition) const;

  QCPColorMap *Map = nullptr;
  QCPColorScale *Scale = nullptr;
  QCPTextElement *Title = nullptr;

protected:
  void mouseMoveEvent(QMouseEvent *AEvent) override;

private:
  void Fill(const TWaterfall &AWaterfall);
  void ShowAxes(bool AShown);

  std::shared_ptr<const TWaterfall> FWaterfall;
};
