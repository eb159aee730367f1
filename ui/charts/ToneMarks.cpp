#include "ToneMarks.h"

#include <algorithm>
#include <cmath>

#include "ChartLook.h"
#include "ToneBands.h"
#include "ToneChart.h"

namespace {

// Items that are marks carry their tone under this property; the label of a
// mark carries it too, so both go together. Both carry the colour they were
// given, which a dark chart draws lighter.
const char *const MarkTone = "toneMark";
const char *const MarkColour = "toneMarkColour";
// Labels of marks close together would overlap: they take turns on rows.
constexpr int LabelRows = 3;

bool IsMark(const QCPAbstractItem *AItem) {
  return AItem->property(MarkTone).isValid();
}

// A mark's label on its row: the first row under the band plan's labels at
// the top of the plot, each next one a label's height lower; right of its
// line, or left of it where it would run past the plot's right edge. Placed
// anew each time it is drawn, since the rows are so many pixels whatever
// the plot's height.
class TMarkLabel : public QCPItemText {
public:
  TMarkLabel(QCustomPlot *APlot, int ARow) : QCPItemText(APlot), FRow(ARow) {}

protected:
  void draw(QCPPainter *APainter) override {
    const QFontMetrics metrics(mainFont(), APainter->device());
    const int line = metrics.height();
    const int width = metrics.boundingRect(0, 0, 0, 0, Qt::TextDontClip | textAlignment(), text()).width() +
                      padding().left() + padding().right();
    const double x = position->keyAxis()->coordToPixel(position->coords().x());
    const bool fits = x + width <= clipRect().left() + clipRect().width();
    setPositionAlignment((fits ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
    const int plotHeight = std::max(1, clipRect().height());
    const double bandRow = std::ceil(TToneBands::LabelTop * plotHeight) + line + 2;
    const double rowTop = bandRow + FRow * (line + padding().top() + padding().bottom() + 2);
    position->setCoords(position->coords().x(), rowTop / plotHeight);
    QCPItemText::draw(APainter);
  }

private:
  int FRow;
};

}  // namespace

void TToneMarks::Clear(TToneChart *AChart) {
  for (int i = AChart->itemCount() - 1; i >= 0; --i)
    if (IsMark(AChart->item(i)))
      AChart->removeItem(i);
}

void TToneMarks::Set(TToneChart *AChart, const std::vector<TToneMark> &AMarks, const QColor &AColor) {
  Clear(AChart);
  int row = 0;
  for (const TToneMark &mark : AMarks) {
    Add(AChart, mark, AColor, row);
    if (!mark.Label.isEmpty())
      row = (row + 1) % LabelRows;
  }
  AChart->QueueReplot();
}

void TToneMarks::Add(TToneChart *AChart, const TToneMark &AMark, const QColor &AColor, int ARow) {
  auto *line = new QCPItemStraightLine(AChart);
  line->setProperty(MarkTone, AMark.Tone);
  line->setProperty(MarkColour, AColor);
  line->setSelectable(false);
  line->point1->setCoords(AMark.Tone, 0);
  line->point2->setCoords(AMark.Tone, 1);
  Style(line, AChart->Dark());
  if (AMark.Label.isEmpty())
    return;
  auto *label = new TMarkLabel(AChart, ARow);
  label->setProperty(MarkTone, AMark.Tone);
  label->setProperty(MarkColour, AColor);
  label->setSelectable(false);
  label->setText(AMark.Label);
  label->setPadding(QMargins(3, 1, 3, 1));
  label->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->position->setTypeX(QCPItemPosition::ptPlotCoords);
  label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
  label->position->setCoords(AMark.Tone, 0);
  Style(label, AChart->Dark());
}

QColor TToneMarks::Ink(const QColor &AColor, bool ADark) {
  if (!ADark)
    return AColor;
  // Halfway to white: a dark red on a dark ground turns a light red.
  return QColor((AColor.red() + 255) / 2, (AColor.green() + 255) / 2, (AColor.blue() + 255) / 2);
}

void TToneMarks::Style(QCPAbstractItem *AItem, bool ADark) {
  const QColor ink = Ink(AItem->property(MarkColour).value<QColor>(), ADark);
  if (auto *line = qobject_cast<QCPItemStraightLine *>(AItem)) {
    line->setPen(QPen(ink, 1, Qt::DashLine));
  } else if (auto *label = qobject_cast<QCPItemText *>(AItem)) {
    TChartLook look;
    look.Dark = ADark;
    QColor ground = look.Ground();  // the lines under a label show through a little
    ground.setAlpha(210);
    label->setColor(ink);
    label->setBrush(ground);
  }
}

void TToneMarks::Restyle(TToneChart *AChart) {
  for (int i = 0; i < AChart->itemCount(); ++i)
    if (IsMark(AChart->item(i)))
      Style(AChart->item(i), AChart->Dark());
}

std::vector<TToneMark> TToneMarks::Of(const TToneChart *AChart) {
  std::vector<TToneMark> marks;
  for (int i = 0; i < AChart->itemCount(); ++i) {
    const auto *line = qobject_cast<const QCPItemStraightLine *>(AChart->item(i));
    if (line && IsMark(line))
      marks.push_back({line->property(MarkTone).toDouble(), QString()});
  }
  for (int i = 0; i < AChart->itemCount(); ++i) {
    const auto *label = qobject_cast<const QCPItemText *>(AChart->item(i));
    if (!label || !IsMark(label))
      continue;
    const double tone = label->property(MarkTone).toDouble();
    for (TToneMark &mark : marks)
      if (mark.Tone == tone && mark.Label.isEmpty()) {
        mark.Label = label->text();
        break;
      }
  }
  std::stable_sort(marks.begin(), marks.end(), [](const TToneMark &A, const TToneMark &B) { return A.Tone < B.Tone; });
  return marks;
}
