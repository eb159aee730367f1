#include "AnalysisMarks.h"

#include <vector>

#include "BridgedTap.h"
#include "Disturber.h"
#include "FigureText.h"
#include "LineAnalysis.h"
#include "ToneMarks.h"

const QColor TAnalysisMarks::TapColor(205, 95, 0);
const QColor TAnalysisMarks::DisturberColor(200, 0, 0);

QString ShortBandName(const std::string &ABand) {
  QString name = QString::fromStdString(ABand);
  for (const QLatin1String service : {QLatin1String(" amateur"), QLatin1String(" broadcast")})
    if (name.endsWith(service))
      name.chop(service.size());
  return name;
}

QString TapMarkLabel(const TBridgedTap &ATap) {
  return QStringLiteral("tap ~%1 m").arg(ATap.LengthM, 0, 'f', 0);
}

QString DisturberMarkLabel(const TDisturber &ADisturber) {
  const QString frequency = QString::fromStdString(FrequencyText(ADisturber.FrequencyHz));
  return ADisturber.Band ? ShortBandName(*ADisturber.Band) + QLatin1Char(' ') + frequency : frequency;
}

// Every notch of a tap is marked, the first one with the tap's length: the
// comb of lines shows how the notches fall on the spectrum.
void TAnalysisMarks::MarkTaps(TToneChart *AChart, const TLineAnalysis *AAnalysis) {
  std::vector<TToneMark> marks;
  if (AAnalysis) {
    const double spacing = AAnalysis->ToneSpacingHz;
    const double highest = ProfileToneCount(AAnalysis->Profile) * spacing;
    for (const TBridgedTap &tap : AAnalysis->BridgedTaps) {
      const std::vector<double> notches = NotchFrequencies(tap, highest);
      for (std::size_t i = 0; i < notches.size(); ++i)
        marks.push_back({notches[i] / spacing, i == 0 ? TapMarkLabel(tap) : QString()});
    }
  }
  TToneMarks::Set(AChart, marks, TapColor);
}

void TAnalysisMarks::MarkDisturbers(TToneChart *AChart, const TLineAnalysis *AAnalysis) {
  std::vector<TToneMark> marks;
  if (AAnalysis)
    for (const TDisturber &disturber : AAnalysis->Disturbers)
      marks.push_back({static_cast<double>(disturber.Tone), DisturberMarkLabel(disturber)});
  TToneMarks::Set(AChart, marks, DisturberColor);
}
