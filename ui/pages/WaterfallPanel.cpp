#include "WaterfallPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "WaterfallChart.h"

TWaterfallPanel::TWaterfallPanel(QWidget *AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("pnlWaterfall"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *choice = new QHBoxLayout;
  auto *label = new QLabel(QStringLiteral("&Waterfall:"), this);
  cbxWaterfallKind = new QComboBox(this);
  cbxWaterfallKind->setObjectName(QStringLiteral("cbxWaterfallKind"));
  cbxWaterfallKind->addItem(QStringLiteral("SNR per tone"), int(TWaterfallKind::SNR));
  cbxWaterfallKind->addItem(QStringLiteral("Bits per tone"), int(TWaterfallKind::Bits));
  label->setBuddy(cbxWaterfallKind);
  choice->addWidget(label);
  choice->addWidget(cbxWaterfallKind);
  choice->addStretch(1);
  chartWaterfall = new TWaterfallChart(this);
  layout->addLayout(choice);
  layout->addWidget(chartWaterfall, 1);
  connect(cbxWaterfallKind, &QComboBox::currentIndexChanged, this, [this] { emit KindChosen(Kind()); });
}

TWaterfallKind TWaterfallPanel::Kind() const { return TWaterfallKind(cbxWaterfallKind->currentData().toInt()); }
