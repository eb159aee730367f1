#pragma once
// Entries a router fills in for groups it could not measure. The management
// standard carries HLog down to -96.3 dB and QLN down to -150 dBm/Hz; routers
// print groups whose signal is lost in the receiver's noise at those floors
// (-96 dB and below in whole dB). Such values are no measurement: a fit that
// takes them flattens the cable's curve (kl0 settles near 20 dB whatever the
// truth), and the step where the falling curve meets the floor looks like a
// notch. Just above the floor the curve already bends into the receiver's
// noise (the knee), so entries within HLogKneeDb of the floor are left out
// as well.

#include <vector>

#include "Spectrum.h"

inline constexpr double HLogFloorDb = -96;
inline constexpr double HLogKneeDb = 6;
inline constexpr double QLNFloorDbm = -150;

struct TMeasuredSpectrum {
  std::vector<TSpectrumPoint> Points;  // the entries that hold a measurement
  int Unmeasured = 0;                  // entries at the floor or in its knee
};

TMeasuredSpectrum MeasuredHLog(const std::vector<TSpectrumPoint> &APoints);

// A QLN entry above the floor: one that says something of the line's noise.
bool IsMeasuredQLN(double AValueDbm);
