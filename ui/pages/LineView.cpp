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
  ShowPage();
  MarkTaps();
  MarkDisturbers();
}

void TLineView::SetReference(const TDrayData *AReference) {
  FReference.reset();
  FReferenceName.clear();
  if (AReference) {
    FReference = AnalyzeLine(*AReference);
    FReferenceName = AReference->Name();
  }
  ShowPage();
}

void TLineView::ShowPage() {
  FPage->ShowAnalysis(FAnalysis ? &*FAnalysis : nullptr, FReference ? &*FReference : nullptr, FReferenceName);
}

void TLineView::MarkTaps() { TAnalysisMarks::MarkTaps(FHLogChart, FAnalysis ? &*FAnalysis : nullptr); }

void TLineView::MarkDisturbers() { TAnalysisMarks::MarkDisturbers(FQLNChart, FAnalysis ? &*FAnalysis : nullptr); }
