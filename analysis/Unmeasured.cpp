#include "Unmeasured.h"

TMeasuredSpectrum MeasuredHLog(const std::vector<TSpectrumPoint> &APoints) {
  TMeasuredSpectrum Measured;
  for (const TSpectrumPoint &Point : APoints)
    if (Point.Value > HLogFloorDb + HLogKneeDb)
      Measured.Points.push_back(Point);
    else
      ++Measured.Unmeasured;
  return Measured;
}

bool IsMeasuredQLN(double AValueDbm) { return AValueDbm > QLNFloorDbm; }
