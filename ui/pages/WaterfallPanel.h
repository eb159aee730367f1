#pragma once
// The waterfall under the timeline: SNR or bits per tone over the captures
// of the time range chosen on the timeline (all of them until one is), and
// the choice between the two. It only shows; the window reads the waterfall.

#include <QWidget>

#include "Waterfall.h"

class QComboBox;
class TWaterfallChart;

class TWaterfallPanel : public QWidget {
  Q_OBJECT
public:
  explicit TWaterfallPanel(QWidget *AParent = nullptr);

  TWaterfallKind Kind() const;

  QComboBox *cbxWaterfallKind = nullptr;
  TWaterfallChart *chartWaterfall = nullptr;

signals:
  void KindChosen(TWaterfallKind AKind);
};
