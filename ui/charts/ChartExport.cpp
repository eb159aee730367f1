#include "ChartExport.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "AnalysisMarks.h"
#include "ChartSetup.h"
#include "LineAnalysis.h"
#include "ReplacingFile.h"
#include "ToneChart.h"
#include "ToneMarks.h"

std::optional<TImageFormat> ImageFormatFromName(std::string_view AName) {
  if (AName == "png")
    return TImageFormat::Png;
  if (AName == "svg")
    return TImageFormat::Svg;
  if (AName == "pdf")
    return TImageFormat::Pdf;
  return std::nullopt;
}

namespace {
constexpr std::uint16_t AllTones = 8192;
} // namespace

void TChartExport::Draw(TToneChart *AChart, const TDrayData &AData, TChartKind AKind, const TChartLook &ALook) {
  AChart->ClearSeries();
  Setup(AChart, AKind);
  DrawTable(AChart, AData, AKind, ALook);
  Mark(AChart, AData, AKind);
}

// A picture shows what the window shows: the taps' notches on HLog, the
// disturbers on QLN, from the same analysis.
void TChartExport::Mark(TToneChart *AChart, const TDrayData &AData, TChartKind AKind) {
  TToneMarks::Clear(AChart);
  if (AKind != TChartKind::HLog && AKind != TChartKind::QLN)
    return;
  const TLineAnalysis analysis = AnalyzeLine(AData);
  if (AKind == TChartKind::HLog)
    TAnalysisMarks::MarkTaps(AChart, &analysis);
  else
    TAnalysisMarks::MarkDisturbers(AChart, &analysis);
}

void TChartExport::Setup(TToneChart *AChart, TChartKind AKind) {
  // One chart with both directions' bins, not the SNR of the groups.
  if (AKind == TChartKind::BinSNR) {
    TChartSetup::SetupBinSNRChart(AChart, AllTones, false);
    AChart->SetTitle(QStringLiteral("Bins SNR"));
    return;
  }
  switch (AKind) {
  case TChartKind::HLog: TChartSetup::SetupHLogChart(AChart, AllTones); return;
  case TChartKind::QLN: TChartSetup::SetupQLNChart(AChart, AllTones); return;
  case TChartKind::SNR: TChartSetup::SetupSNRChart(AChart, AllTones); return;
  case TChartKind::Bits: TChartSetup::SetupBitLoadingChart(AChart, AllTones); return;
  case TChartKind::Gain: TChartSetup::SetupGainChart(AChart, AllTones); return;
  case TChartKind::BinSNR:  // set up above
  case TChartKind::BinSNRUS:
  case TChartKind::BinSNRDS: TChartSetup::SetupBinSNRChart(AChart, AllTones, false); return;
  }
}

namespace {

// Qt's picture writers do not all report a file that could not be written
// (the SVG and PDF writers carry on past a full disk): pictures are drawn
// into memory and written as files by the one writer that replaces a file
// only with a complete one.
QByteArray PngBytes(QCustomPlot *AChart, QSize ASize) {
  QImage Image = AChart->toPixmap(ASize.width(), ASize.height()).toImage();
  // 96 dpi, as a screen shot of the chart would say.
  const int DotsPerMeter = qRound(96 / 0.0254);
  Image.setDotsPerMeterX(DotsPerMeter);
  Image.setDotsPerMeterY(DotsPerMeter);
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  return Buffer.open(QIODevice::WriteOnly) && Image.save(&Buffer, "PNG") ? Bytes : QByteArray();
}

QByteArray SvgBytes(QCustomPlot *AChart, const QString &ATitle, QSize ASize) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  QSvgGenerator Generator;
  Generator.setOutputDevice(&Buffer);
  Generator.setSize(ASize);
  Generator.setViewBox(QRect(QPoint(0, 0), ASize));
  Generator.setTitle(ATitle);
  QCPPainter Painter;
  if (!Painter.begin(&Generator))
    return {};
  AChart->toPainter(&Painter, ASize.width(), ASize.height());
  return Painter.end() ? Bytes : QByteArray();
}

// One page the size of the chart, a point for a pixel, as vectors.
QByteArray PdfBytes(QCustomPlot *AChart, QSize ASize) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  if (!Buffer.open(QIODevice::WriteOnly))
    return {};
  {
    QPdfWriter Writer(&Buffer);
    Writer.setResolution(72);
    Writer.setPageLayout(QPageLayout(QPageSize(ASize, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QCPPainter Painter;
    if (!Painter.begin(&Writer))
      return {};
    Painter.setMode(QCPPainter::pmVectorized);
    Painter.setMode(QCPPainter::pmNoCaching);
    AChart->toPainter(&Painter, ASize.width(), ASize.height());
    if (!Painter.end())
      return {};
  }
  return Bytes;
}

} // namespace

QByteArray TChartExport::Picture(TToneChart *AChart, TImageFormat AFormat, QSize ASize) {
  return PlotPicture(AChart, AChart->Title(), AFormat, ASize);
}

QByteArray TChartExport::PlotPicture(QCustomPlot *APlot, const QString &ATitle, TImageFormat AFormat, QSize ASize) {
  APlot->resize(ASize);
  APlot->replot(QCustomPlot::rpImmediateRefresh);
  switch (AFormat) {
  case TImageFormat::Png: return PngBytes(APlot, ASize);
  case TImageFormat::Svg: return SvgBytes(APlot, ATitle, ASize);
  case TImageFormat::Pdf: return PdfBytes(APlot, ASize);
  }
  return {};
}

bool TChartExport::Save(TToneChart *AChart, const QString &AFilename, TImageFormat AFormat, QSize ASize) {
  return SavePlot(AChart, AChart->Title(), AFilename, AFormat, ASize);
}

bool TChartExport::SavePlot(QCustomPlot *APlot, const QString &ATitle, const QString &AFilename, TImageFormat AFormat,
                            QSize ASize) {
  const QByteArray Bytes = PlotPicture(APlot, ATitle, AFormat, ASize);
  if (Bytes.isEmpty())
    return false;
  ReplaceFileWith(QFile::encodeName(AFilename).toStdString(), std::string_view(Bytes.constData(), std::size_t(Bytes.size())));
  return true;
}
