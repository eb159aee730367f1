#pragma once
// The ticks of a time axis in UTC: as many labels as fit the axis's width,
// on steps of a clock, each written to the second, minute or day that tells
// it from its neighbours (TimelineAxis).

#include <QPointer>
#include <qcustomplot.h>

#include "TimelineAxis.h"

class TTimeTicker : public QCPAxisTicker {
public:
  // AAxis: the axis this ticker labels, whose width decides how many fit.
  explicit TTimeTicker(QCPAxis *AAxis);

  // How many labels fit along the axis now.
  int FittingLabels() const;
  // What the last ticks generated were written to.
  TTimePrecision UsedPrecision() const { return FPrecision; }

protected:
  double getTickStep(const QCPRange &ARange) override;
  QString getTickLabel(double ATick, const QLocale &ALocale, QChar AFormatChar, int APrecision) override;

private:
  QPointer<QCPAxis> FAxis;
  TTimePrecision FPrecision = TTimePrecision::Minute;
};
