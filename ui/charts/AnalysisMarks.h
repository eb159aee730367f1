#pragma once
// What the line analysis found, marked on the charts it was read from: the
// notches of each bridged tap on an HLog chart, each radio disturber on a QLN
// chart. The window and picture export mark them alike.

#include <string>

#include <QColor>
#include <QString>

class TToneChart;
struct TBridgedTap;
struct TDisturber;
struct TLineAnalysis;

// The band's wavelength without its service: "40 m" of "40 m amateur",
// "MW" of "MW broadcast".
QString ShortBandName(const std::string &ABand);

// The labels of the marks: "tap ~18 m", "40 m 7.10 MHz" (the frequency
// alone outside every band).
QString TapMarkLabel(const TBridgedTap &ATap);
QString DisturberMarkLabel(const TDisturber &ADisturber);

class TAnalysisMarks {
public:
  static const QColor TapColor;
  static const QColor DisturberColor;

  // Replace the marks of AChart with those of AAnalysis; none without one.
  static void MarkTaps(TToneChart *AChart, const TLineAnalysis *AAnalysis);
  static void MarkDisturbers(TToneChart *AChart, const TLineAnalysis *AAnalysis);
};
