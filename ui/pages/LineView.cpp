#include "LineView.h"

#include "AnalysisMarks.h"
#include "DrayData.h"
#include "LinePage.h"

TLineView::TLineView(TLinePage *APage, TToneChart *AHLogChart, TToneChart *AQLNChart)
    : FPage(APage), FHLogChart(AHLogChart), FQLNChart(AQLNChart) {}

void TLineView::Show(const TDrayData *AData) {
  FAnalysis.reset();
  if (AData)
    FAnalysis = AnalyzeLine(*AData);
  FPage->ShowAnalysis(FAnalysis ? &*FAnalysis : nullptr);
  MarkTaps();
  MarkDisturbers();
}

void TLineView::MarkTaps() { TAnalysisMarks::MarkTaps(FHLogChart, FAnalysis ? &*FAnalysis : nullptr); }

void TLineView::MarkDisturbers() { TAnalysisMarks::MarkDisturbers(FQLNChart, FAnalysis ? &*FAnalysis : nullptr); }
