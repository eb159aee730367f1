#include "TimeTicker.h"

#include <algorithm>

TTimeTicker::TTimeTicker(QCPAxis *AAxis) : FAxis(AAxis) {}

int TTimeTicker::FittingLabels() const {
  if (!FAxis || !FAxis->axisRect())
    return 5;
  // A label is as wide as its date; half as much again keeps labels apart.
  const int label = QFontMetrics(FAxis->tickLabelFont()).horizontalAdvance(QStringLiteral("0000-00-00")) * 3 / 2;
  // Ticks are made before the layout: the width the axis had at the last
  // one, or before any, the plot's.
  const int width = FAxis->axisRect()->width() > 0 ? FAxis->axisRect()->width() : FAxis->parentPlot()->width();
  return std::max(2, width / std::max(label, 1));
}

double TTimeTicker::getTickStep(const QCPRange &ARange) {
  const double step = TimeTickStep(ARange.lower, ARange.upper, FittingLabels());
  FPrecision = TickPrecision(step);
  return step;
}

QString TTimeTicker::getTickLabel(double ATick, const QLocale &, QChar, int) {
  return QString::fromStdString(TimeTickLabel(ATick, FPrecision));
}
