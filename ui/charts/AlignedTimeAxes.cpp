#include "AlignedTimeAxes.h"

#include <algorithm>
#include <memory>

#include <QPointer>
#include <qcustomplot.h>

namespace {

class TTimeMarginGroup;
using TPeers = std::vector<QPointer<TTimeMarginGroup>>;

int ScreenX(const QCustomPlot *APlot) { return APlot->mapToGlobal(QPoint(0, 0)).x(); }

// The margin a rect of this plot needs so that its inner edge lies where
// the rects of every plot in the peers can have theirs: as far in as the
// widest of them asks for.
class TTimeMarginGroup : public QCPMarginGroup {
public:
  TTimeMarginGroup(QCustomPlot *APlot, std::shared_ptr<TPeers> APeers)
      : QCPMarginGroup(APlot), FPeers(std::move(APeers)) {}

protected:
  int commonMargin(QCP::MarginSide ASide) const override {
    const int own = QCPMarginGroup::commonMargin(ASide);
    if ((ASide != QCP::msLeft && ASide != QCP::msRight) || elements(ASide).isEmpty())
      return own;
    const bool left = ASide == QCP::msLeft;
    int edge = InnerEdge(ASide, own);
    for (const QPointer<TTimeMarginGroup> &peer : *FPeers) {
      if (!peer || peer == this || peer->elements(ASide).isEmpty())
        continue;
      const int theirs = peer->InnerEdge(ASide, peer->QCPMarginGroup::commonMargin(ASide));
      edge = left ? std::max(edge, theirs) : std::min(edge, theirs);
    }
    return left ? edge - OuterEdge(ASide) : OuterEdge(ASide) - edge;
  }

private:
  // Where the rects' outer rect ends on the screen, as the last layout
  // placed it: the margin goes inwards from there.
  int OuterEdge(QCP::MarginSide ASide) const {
    const QRect outer = elements(ASide).first()->outerRect();
    return ScreenX(mParentPlot) + (ASide == QCP::msLeft ? outer.left() : outer.left() + outer.width());
  }
  int InnerEdge(QCP::MarginSide ASide, int AMargin) const {
    return ASide == QCP::msLeft ? OuterEdge(ASide) + AMargin : OuterEdge(ASide) - AMargin;
  }

  std::shared_ptr<TPeers> FPeers;
};

bool EdgesMatch(const TTimePlot &AOne, const TTimePlot &AOther) {
  return ScreenLeft(AOne.Rects.front()) == ScreenLeft(AOther.Rects.front()) &&
         ScreenRight(AOne.Rects.front()) == ScreenRight(AOther.Rects.front());
}

}  // namespace

int ScreenLeft(const QCPAxisRect *ARect) { return ScreenX(ARect->parentPlot()) + ARect->left(); }

int ScreenRight(const QCPAxisRect *ARect) { return ScreenX(ARect->parentPlot()) + ARect->right(); }

void AlignTimeAxes(const std::vector<TTimePlot> &APlots) {
  auto peers = std::make_shared<TPeers>();
  for (const TTimePlot &plot : APlots) {
    auto *group = new TTimeMarginGroup(plot.Plot, peers);
    peers->push_back(group);
    for (QCPAxisRect *rect : plot.Rects)
      rect->setMarginGroup(QCP::msLeft | QCP::msRight, group);
  }
  for (const TTimePlot &plot : APlots)
    for (const TTimePlot &other : APlots)
      if (other.Plot != plot.Plot)
        QObject::connect(plot.Plot, &QCustomPlot::afterReplot, other.Plot, [plot, other] {
          if (!EdgesMatch(plot, other))
            other.Plot->replot(QCustomPlot::rpQueuedReplot);
        });
}
