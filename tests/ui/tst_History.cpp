// The window's history and comparison: a database of captures opened into
// the list and the Timeline page, the envelope of a time range on the SNR and
// bit-loading charts, a reference snapshot drawn beside the one shown and the
// difference from it. Databases are real SQLite files; snapshots come from
// the simulated router's line model.

#include <QComboBox>
#include <QDateTime>
#include <QMouseEvent>
#include <QToolTip>
#include <QTemporaryDir>
#include <QtTest>

#include <SQLiteCpp/SQLiteCpp.h>
#include <qcustomplot.h>

#include "ChartOverlays.h"
#include "FileDialogAnswers.h"
#include "HistoryStore.h"
#include "HistoryTime.h"
#include "InputPanel.h"
#include "LinePage.h"
#include "MainCharts.h"
#include "MainPages.h"
#include "ResourceStrings.h"
#include "SimulatedSnapshot.h"
#include "TestFiles.h"
#include "TimelineEventMarks.h"
#include "TimelinePage.h"
#include "ToneChart.h"
#include "ToneDifference.h"
#include "UiTestSupport.h"
#include "WaterfallChart.h"
#include "WaterfallPanel.h"
#include "fmMain.h"

namespace {

// The line of capture I: the noise floor higher each time, so SNR and bits
// fall from capture to capture.
std::unique_ptr<TDrayData> Snapshot(const char *AName, int AIndex) {
  auto data = std::make_unique<TDrayData>(AName);
  TLineSetup line = DemoLine();
  line.NoiseShiftDb = 3.0 * AIndex;
  FillFromSimulatedRouter(*data, vp17a, true, line);
  return data;
}

const char *const CaptureTimes[] = {"2026-12-01T10:00:00Z", "2026-12-01T11:00:00Z", "2026-12-01T12:00:00Z"};

QStringList Listed(const TfrmMain &AForm) {
  QStringList names;
  for (int i = 0; i < AForm.pnlInputs->lbxStatistics->count(); ++i)
    names << AForm.pnlInputs->lbxStatistics->item(i)->text();
  return names;
}

// The series of a chart by name, none when it has no such series.
QCPAbstractPlottable *Series(TToneChart *AChart, const QString &AName) {
  for (int i = 0; i < AChart->plottableCount(); ++i)
    if (AChart->plottable(i)->name() == AName)
      return AChart->plottable(i);
  return nullptr;
}

QStringList SeriesNames(TToneChart *AChart) {
  QStringList names;
  for (int i = 0; i < AChart->plottableCount(); ++i)
    if (!AChart->plottable(i)->name().isEmpty())
      names << AChart->plottable(i)->name();
  return names;
}

int OverlayCount(TToneChart *AChart) {
  int count = 0;
  for (int i = 0; i < AChart->plottableCount(); ++i) {
    int direction = 0;
    TOverlayRole role{};
    count += TChartOverlays::OverlayOf(AChart->plottable(i), direction, role);
  }
  return count;
}

double ValueAt(QCPAbstractPlottable *ASeries, double AKey) {
  if (auto *graph = qobject_cast<QCPGraph *>(ASeries)) {
    const auto point = graph->data()->findBegin(AKey, false);
    return point != graph->data()->constEnd() && point->key == AKey ? point->value : qQNaN();
  }
  if (auto *bars = qobject_cast<QCPBars *>(ASeries)) {
    const auto point = bars->data()->findBegin(AKey, false);
    return point != bars->data()->constEnd() && point->key == AKey ? point->value : qQNaN();
  }
  return qQNaN();
}

// The reference's entry reads in italics.
bool ShownAsReference(const TfrmMain &AForm, const char *AName) {
  const QList<QListWidgetItem *> items =
      AForm.pnlInputs->lbxStatistics->findItems(QString::fromLatin1(AName), Qt::MatchExactly);
  return items.size() == 1 && items[0]->font().italic();
}

void Select(TfrmMain &AForm, const char *AName) {
  const QList<QListWidgetItem *> items =
      AForm.pnlInputs->lbxStatistics->findItems(QString::fromLatin1(AName), Qt::MatchExactly);
  QCOMPARE(items.size(), 1);
  AForm.pnlInputs->lbxStatistics->setCurrentItem(items[0]);
}

void SendMouse(QWidget *AWidget, QEvent::Type AType, QPoint APos, Qt::MouseButtons AButtons) {
  QMouseEvent event(AType, QPointF(APos), AWidget->mapToGlobal(QPointF(APos)), Qt::LeftButton, AButtons,
                    Qt::NoModifier);
  QApplication::sendEvent(AWidget, &event);
}

// Without captures the charts and the waterfall had ticks at 1970 and the
// charts empty legend boxes: now no axis labels a time and no legend shows,
// before a history is opened and after one was.
void ShowsNoTimeAndNoLegend(TTimelinePage &ATimeline) {
  TWaterfallChart *waterfall = ATimeline.pnlWaterfall->chartWaterfall;
  ATimeline.plot->replot();
  waterfall->replot();
  QList<QCPAxis *> axes = {waterfall->xAxis, waterfall->yAxis};
  for (int i = 0; i < 4; ++i) {
    QVERIFY(!ATimeline.Legend(i)->visible());
    axes << ATimeline.Rects[i]->axes();
  }
  for (const QCPAxis *axis : axes)
    if (axis->visible() && axis->tickLabels())
      QVERIFY2(!axis->tickVectorLabels().join(' ').contains(QStringLiteral("1970")), qPrintable(axis->label()));
}

}  // namespace

class THistoryWindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir FFolder;
  TRecordingErrorDisplay FErrors;
  TRecordingTopicViewer FHelp;
  TFileDialogAnswers FDialogs;
  std::vector<std::unique_ptr<TDrayData>> FCaptured;

  // Three captures of router "r" an hour apart and a failure in between; a
  // test that adds to them names a file of its own.
  std::string Database(const QString &AName = QStringLiteral("line.tgdb")) {
    const std::string file = FFolder.filePath(AName).toStdString();
    if (QFile::exists(QString::fromStdString(file)))
      return file;
    THistoryStore store(file, THistoryStore::TOpen::CreateIfMissing);
    for (int i = 0; i < 3; ++i) {
      FCaptured.push_back(Snapshot("r", i));
      store.AddSnapshot(*FCaptured.back(), CaptureTimes[i], "r");
      if (i == 0)
        store.AddFailure("2026-12-01T10:30:00Z", "r", "Unable to connect");
    }
    return file;
  }

  TMainServices Services() { return TMainServices{&FErrors, &FHelp, &FDialogs}; }

  // The highest downstream SNR the given captures had at ATone.
  double HighestSNR(std::initializer_list<int> ACaptures, int ATone) {
    double highest = -1e9;
    for (const int i : ACaptures)
      highest = std::max(highest, StatAtTone(*FCaptured[std::size_t(i)], TDrayKind::SNR, TDirection::Downstream, ATone)
                                      .value_or(qQNaN()));
    return highest;
  }

private slots:
  void init() {
    FErrors = {};
    FDialogs = {};
  }

  void OpenHistoryFillsTheListTimelineAndEnvelope() {
    TfrmMain form(QStringList{}, Services());
    FDialogs.OpenHistory.push_back(Database());
    form.acnOpenHistory->trigger();
    QVERIFY(FErrors.Messages.empty());
    QCOMPARE(Listed(form), (QStringList{"2026-12-01 10:00:00 r", "2026-12-01 11:00:00 r", "2026-12-01 12:00:00 r"}));
    QVERIFY2(!form.pnlInputs->cbxRouter->isVisibleTo(&form), "one router: no choice to make");
    // Captures read with bins, kept in the history: marked for the bins only.
    QCOMPARE(form.pnlInputs->lbxStatistics->item(0)->toolTip(),
             QStringLiteral("Holds bins: bit loading, gain and SNR per tone"));
    // The newest capture is the one shown.
    QCOMPARE(form.pnlInputs->lbxStatistics->currentRow(), 2);
    TTimelinePage &timeline = *form.pgcMain->tbsTimeline;
    QVERIFY(timeline.lblSummary->text().startsWith(QStringLiteral("4 captures (1 failed)")));
    QCOMPARE(timeline.Rects[0]->graphs().size(), 5);  // actual and attainable per direction, failures

    TToneChart *snr = form.pgcMain->chartSNR;
    QCPAbstractPlottable *band = Series(snr, QStringLiteral("DS range of 3 captures"));
    QVERIFY(band);
    const int tone = 600;  // a downstream tone of 17A
    QCOMPARE(ValueAt(band, tone), HighestSNR({0, 1, 2}, tone));
    QVERIFY(Series(form.pgcMain->chartBitLoading, QStringLiteral("US range of 3 captures")));
  }

  // A watch goes on adding captures while the window has the history open:
  // they join the list and the timeline without a reload, and what the user
  // chose and removed stays so. Reload reads the history anew.
  void AGrowingHistoryIsFollowed() {
    const std::string file = Database(QStringLiteral("growing.tgdb"));
    TfrmMain form(QStringList{}, Services());
    form.OpenHistory(file);
    form.pnlInputs->lbxStatistics->setCurrentRow(1);
    TDrayData *chosen = form.GetSelectedDrayData();
    QVERIFY(chosen);
    form.pnlInputs->lbxStatistics->setCurrentRow(0);
    form.acnRemove->trigger();
    form.pnlInputs->lbxStatistics->setCurrentRow(0);
    QCOMPARE(form.GetSelectedDrayData(), chosen);
    {
      THistoryStore watch(file, THistoryStore::TOpen::CreateIfMissing);
      watch.AddSnapshot(*Snapshot("r", 3), "2026-12-01T12:00:00Z", "r");
      watch.AddSnapshot(*Snapshot("r", 4), "2026-12-01T13:00:00Z", "r");
    }
    const QStringList grown{"2026-12-01 11:00:00 r", "2026-12-01 12:00:00 r", "2026-12-01 12:00:00#002 r",
                            "2026-12-01 13:00:00 r"};
    QTRY_COMPARE_WITH_TIMEOUT(Listed(form), grown, 30000);
    QCOMPARE(form.GetSelectedDrayData(), chosen);
    QCOMPARE(form.pnlInputs->lbxStatistics->currentRow(), 0);
    QVERIFY(form.pgcMain->tbsTimeline->lblSummary->text().startsWith(QStringLiteral("6 captures (1 failed)")));
    QVERIFY(form.lblStatus->text().endsWith(QStringLiteral(": 6 captures")));
    QVERIFY(FErrors.Messages.empty());

    form.UpdateActions();
    QVERIFY(form.acnReloadHistory->isEnabled());
    form.acnReloadHistory->trigger();
    QCOMPARE(Listed(form), QStringList{"2026-12-01 10:00:00 r"} + grown);
  }

  // Two routers watched into one database, one of them by its snapshot
  // files: a choice beside the list keeps the list, the timeline and the
  // waterfall to one router's captures.
  void ARouterChoiceKeepsTheHistoryToOneRouter() {
    const std::string file = FFolder.filePath(QStringLiteral("two.tgdb")).toStdString();
    {
      THistoryStore store(file, THistoryStore::TOpen::CreateIfMissing);
      for (int i = 0; i < 3; ++i)
        store.AddSnapshot(*Snapshot("r", i), CaptureTimes[i], "r");
      store.AddSnapshot(*Snapshot("x", 5), "2026-12-01T10:00:00Z", "20261201-100000-Other.draydata");
    }
    TfrmMain form(QStringList{}, Services());
    form.OpenHistory(file);
    QComboBox *choice = form.pnlInputs->cbxRouter;
    QVERIFY(choice->isVisibleTo(&form));
    QStringList routers;
    for (int i = 0; i < choice->count(); ++i)
      routers << choice->itemText(i);
    QCOMPARE(routers, (QStringList{"All routers", "Other", "r"}));
    QCOMPARE(Listed(form).size(), 4);
    TTimelinePage &timeline = *form.pgcMain->tbsTimeline;
    QVERIFY(timeline.lblSummary->text().startsWith(QStringLiteral("4 captures")));

    choice->setCurrentIndex(1);
    QCOMPARE(Listed(form), QStringList{"2026-12-01 10:00:00 Other"});
    QCOMPARE(form.GetSelectedDrayData()->Name(), std::string("2026-12-01 10:00:00 Other"));
    QVERIFY(timeline.lblSummary->text().startsWith(QStringLiteral("1 captures")));
    QVERIFY(form.lblStatus->text().endsWith(QStringLiteral("Other's in the list")));

    choice->setCurrentIndex(2);
    QCOMPARE(Listed(form), (QStringList{"2026-12-01 10:00:00 r", "2026-12-01 11:00:00 r", "2026-12-01 12:00:00 r"}));
    QVERIFY(timeline.lblSummary->text().startsWith(QStringLiteral("3 captures")));
    QVERIFY(FErrors.Messages.empty());
  }

  // The names offered for a history capture's files follow the entry: its
  // time (local, as every such name is) and router.
  void NamesOfferedFollowTheEntry() {
    TfrmMain form(QStringList{}, Services());
    form.OpenHistory(Database());
    form.pnlInputs->edRouterName->setText(QStringLiteral("Field"));
    const QString stem = QDateTime::fromSecsSinceEpoch(*ParseUtcTime(CaptureTimes[2])).toString(
                             QStringLiteral("yyyyMMdd-HHmmss")) +
                         QStringLiteral("-r");
    FDialogs.SaveStatistics = {std::nullopt};
    form.UpdateActions();
    form.acnSaveStatToFile->trigger();
    QCOMPARE(QString::fromStdString(FDialogs.Proposed), stem + QStringLiteral(".draydata"));
    FDialogs.SaveExport = {std::nullopt};
    form.acnExportSnapshot->trigger();
    QCOMPARE(QString::fromStdString(FDialogs.ProposedExport), stem + QStringLiteral(".csv"));

    // A snapshot named as its file: exported under that name; saved under
    // the name made now from the clock and the router-name field.
    form.DrayDataList().Add(std::make_unique<TDrayData>("20250307-091502-DrayTek.draydata"));
    FDialogs.SaveExport = {std::nullopt};
    form.acnExportSnapshot->trigger();
    QCOMPARE(FDialogs.ProposedExport, std::string("20250307-091502-DrayTek.csv"));
    FDialogs.SaveStatistics = {std::nullopt};
    form.acnSaveStatToFile->trigger();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}-Field\\.draydata$"))
                 .match(QString::fromStdString(FDialogs.Proposed))
                 .hasMatch(),
             FDialogs.Proposed.c_str());
  }

  // The captures' events (the line down between the first two, the margin
  // falling with the noise) as lines across each timeline chart at their
  // times, and listed on the Line page for the router shown.
  void EventsOnTheTimelineAndTheLinePage() {
    TfrmMain form(QStringList{}, Services());
    QVERIFY(form.pgcMain->tbsLine->lbxEvents->item(0)->text().startsWith(QStringLiteral("Open a history")));
    form.OpenHistory(Database());
    const std::vector<TLineEvent> events = THistoryStore(Database(), THistoryStore::TOpen::ReadOnly).Events();
    QVERIFY(events.size() >= 2);
    QCOMPARE(events[0].Sentence, std::string("Line down at 10:30 for 30 min (1 capture failed): Unable to connect"));
    TTimelinePage &timeline = *form.pgcMain->tbsTimeline;
    QCOMPARE(timeline.EventMarks()->Events(), events);
    std::vector<double> lineTimes;
    for (int i = 0; i < timeline.plot->itemCount(); ++i)
      if (auto *line = qobject_cast<QCPItemStraightLine *>(timeline.plot->item(i)))
        lineTimes.push_back(line->point1->coords().x());
    QCOMPARE(lineTimes.size(), events.size() * 4);
    QCOMPARE(lineTimes.front(), double(*ParseUtcTime("2026-12-01T10:30:00Z")));

    QListWidget *listed = form.pgcMain->tbsLine->lbxEvents;
    QCOMPARE(std::size_t(listed->count()), events.size());
    QCOMPARE(listed->item(0)->text().toStdString(), events[0].Sentence);
    QCOMPARE(listed->item(0)->data(Qt::UserRole).toString(), QStringLiteral("line_down"));
  }

  // Bins read only every few captures: the bit-loading band stays when the
  // capture shown has none, and each band counts the captures it is drawn
  // from.
  void EnvelopeOfCapturesWithBinsNowAndThen() {
    QTemporaryDir folder;
    const std::string file = folder.filePath(QStringLiteral("bins-now-and-then.tgdb")).toStdString();
    TDrayData withBins("r");
    {
      THistoryStore store(file, THistoryStore::TOpen::CreateIfMissing);
      for (int i = 0; i < 3; ++i) {
        TDrayData data("r");
        TLineSetup line = DemoLine();
        line.NoiseShiftDb = 3.0 * i;
        FillFromSimulatedRouter(i == 1 ? withBins : data, vp17a, i == 1, line);
        store.AddSnapshot(i == 1 ? withBins : data, CaptureTimes[i], "r");
      }
    }
    TfrmMain form(QStringList{}, Services());
    form.OpenHistory(file);
    QVERIFY(FErrors.Messages.empty());
    QCOMPARE(form.pnlInputs->lbxStatistics->currentRow(), 2);  // the newest, without bins
    TMainPages &pages = *form.pgcMain;
    for (const char *name : {"US range of 3 captures", "DS range of 3 captures"})
      QVERIFY2(Series(pages.chartSNR, QLatin1String(name)), name);
    QCOMPARE(SeriesNames(pages.chartBitLoading), (QStringList{"US range of 1 capture", "DS range of 1 capture"}));
    QCPAbstractPlottable *band = Series(pages.chartBitLoading, QStringLiteral("DS range of 1 capture"));
    const int tone = 600;  // a downstream tone of 17A
    QVERIFY(withBins.ShowBinStatsDS()[tone].ToneBits > 0);
    QCOMPARE(ValueAt(band, tone), double(withBins.ShowBinStatsDS()[tone].ToneBits));
  }

  // A drag across the timeline chooses the captures of the envelope; a
  // double-click takes all of them again.
  void DraggedRangeNarrowsTheEnvelope() {
    TfrmMain form(QStringList{}, Services());
    form.resize(1200, 800);
    form.show();
    form.OpenHistory(Database());
    TTimelinePage &timeline = *form.pgcMain->tbsTimeline;
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    timeline.plot->replot();
    QCPAxis *axis = timeline.Rects[0]->axis(QCPAxis::atBottom);
    const int y = int(timeline.Rects[0]->center().y());
    const QPoint from(int(axis->coordToPixel(double(*ParseUtcTime("2026-12-01T10:45:00Z")))), y);
    const QPoint to(int(axis->coordToPixel(double(*ParseUtcTime("2026-12-01T12:30:00Z")))), y);
    SendMouse(timeline.plot, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(timeline.plot, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    SendMouse(timeline.plot, QEvent::MouseMove, to, Qt::LeftButton);
    SendMouse(timeline.plot, QEvent::MouseButtonRelease, to, Qt::NoButton);
    QVERIFY(timeline.Range());
    TToneChart *snr = form.pgcMain->chartSNR;
    QCPAbstractPlottable *band = Series(snr, QStringLiteral("DS range of 2 captures"));
    QVERIFY2(band, qPrintable(SeriesNames(snr).join(QStringLiteral(", "))));
    QCOMPARE(ValueAt(band, 600), HighestSNR({1, 2}, 600));
    QTest::mouseDClick(timeline.plot, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(!timeline.Range());
    QVERIFY(Series(snr, QStringLiteral("DS range of 3 captures")));
  }

  // Opening a history again draws its timeline anew: each chart's legend
  // names its own series only, and the page draws.
  void TimelineShownAgainKeepsNoLegendOfTheSeriesBefore() {
    TfrmMain form(QStringList{}, Services());
    form.OpenHistory(Database());
    form.OpenHistory(Database());
    TTimelinePage &timeline = *form.pgcMain->tbsTimeline;
    for (int i = 0; i < 4; ++i)
      QCOMPARE(timeline.Legend(i)->itemCount(), int(timeline.Rects[i]->graphs().size()));
    timeline.plot->replot();
  }

  // Each chart's legend stands beside it, off its data, and lists its
  // series; a chart without series shows no legend at all.
  void TimelineLegendsStandBesideTheCharts() {
    TfrmMain form(QStringList{}, Services());
    form.resize(1200, 800);
    form.show();
    form.OpenHistory(Database());
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TTimelinePage &timeline = *form.pgcMain->tbsTimeline;
    timeline.plot->replot();
    for (int i = 0; i < 4; ++i) {
      const QCPLegend *legend = timeline.Legend(i);
      QCOMPARE(legend->visible(), legend->itemCount() > 0);
      QVERIFY2(!legend->outerRect().intersects(timeline.Rects[i]->rect()), qPrintable(QString::number(i)));
      QVERIFY(legend->outerRect().left() >= timeline.Rects[i]->rect().right());
    }
    QVERIFY(timeline.Legend(0)->visible());
  }

  // The cursor over a capture tells its figures in that chart; over the
  // failed capture's cross, why it failed, with the event drawn there.
  void TimelineTellsWhatIsUnderTheCursor() {
    TfrmMain form(QStringList{}, Services());
    form.resize(1200, 800);
    form.show();
    form.OpenHistory(Database());
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TTimelinePage &timeline = *form.pgcMain->tbsTimeline;
    timeline.plot->replot();
    auto at = [&](int ARect, const char *ATime) {
      const QCPAxisRect *rect = timeline.Rects[ARect];
      return QPoint(int(std::lround(rect->axis(QCPAxis::atBottom)->coordToPixel(double(*ParseUtcTime(ATime))))),
                    int(rect->center().y()));
    };
    const QPoint eleven = at(1, "2026-12-01T11:00:00Z");
    const QString margin = timeline.HoverTextAt(eleven);
    const QStringList lines = margin.split(QLatin1Char('\n'));
    const QString events = timeline.EventMarks()->SentencesAt(eleven.x());
    QCOMPARE(lines.size(), 3 + (events.isEmpty() ? 0 : int(events.count(QLatin1Char('\n'))) + 1));
    QCOMPARE(lines[0], QStringLiteral("2026-12-01 11:00:00 UTC"));
    QVERIFY2(lines[1].startsWith(QStringLiteral("US: ")) && lines[1].endsWith(QStringLiteral(" dB")), qPrintable(margin));
    QVERIFY2(lines[2].startsWith(QStringLiteral("DS: ")) && lines[2].endsWith(QStringLiteral(" dB")), qPrintable(margin));
    QVERIFY(timeline.HoverTextAt(at(0, "2026-12-01T12:00:00Z")).contains(QStringLiteral("\nDS actual: ")));

    const QString failed = timeline.HoverTextAt(at(0, "2026-12-01T10:30:00Z"));
    QVERIFY2(failed.startsWith(QStringLiteral("Capture failed at 2026-12-01 10:30:00 UTC: Unable to connect\n")),
             qPrintable(failed));
    QVERIFY2(failed.endsWith(QStringLiteral("\nLine down at 10:30 for 30 min (1 capture failed): Unable to connect")),
             qPrintable(failed));
    // Between captures the cursor tells no figures.
    const QPoint between = at(1, "2026-12-01T11:30:00Z");
    QCOMPARE(timeline.HoverTextAt(between), timeline.EventMarks()->SentencesAt(between.x()));

    // The cursor arrives from elsewhere, as a real hover does, with no
    // button held from an earlier test.
    QTest::mouseClick(timeline.plot, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(timeline.plot, at(1, "2026-12-01T11:30:00Z"));
    QTest::mouseMove(timeline.plot, at(0, "2026-12-01T10:30:00Z"));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 20000);
    QCOMPARE(QToolTip::text(), failed);
  }

  // "Dark charts" darkens the timeline too, with the same direction colours.
  void TimelineFollowsDarkCharts() {
    TfrmMain form(QStringList{}, Services());
    form.OpenHistory(Database());
    TTimelinePage &timeline = *form.pgcMain->tbsTimeline;
    QCPGraph *downstream = nullptr;
    for (QCPGraph *graph : timeline.Rects[1]->graphs())
      if (graph->name() == QStringLiteral("DS"))
        downstream = graph;
    QVERIFY(downstream);
    const QColor light = downstream->pen().color();
    form.acnDarkCharts->trigger();
    TChartLook dark;
    dark.Dark = true;
    QCOMPARE(downstream->pen().color(), dark.DSColor());
    QVERIFY(light != dark.DSColor());
    QCOMPARE(timeline.Rects[1]->axis(QCPAxis::atLeft)->tickLabelColor().lightness() > 128, true);
    form.acnDarkCharts->trigger();
    QCOMPARE(downstream->pen().color(), light);
  }

  // As desktop users open files: named on the command line or dropped.
  void DatabaseOnTheCommandLineOpensAsHistory() {
    TfrmMain form({QString::fromStdString(Database())}, Services());
    QVERIFY(FErrors.Messages.empty() && FErrors.Reports.empty());
    QCOMPARE(Listed(form).size(), 3);
    QVERIFY(form.History());
  }

  // A database that watch has only just made: nothing to list or chart.
  void EmptyHistory() {
    const std::string file = FFolder.filePath(QStringLiteral("empty.tgdb")).toStdString();
    { THistoryStore store(file, THistoryStore::TOpen::CreateIfMissing); }
    TfrmMain form(QStringList{}, Services());
    form.OpenHistory(file);
    QVERIFY(FErrors.Messages.empty());
    QVERIFY(Listed(form).isEmpty());
    QCOMPARE(form.pgcMain->tbsTimeline->lblSummary->text(), QStringLiteral("The history holds no captures yet."));
    QVERIFY(form.History());
    ShowsNoTimeAndNoLegend(*form.pgcMain->tbsTimeline);
  }

  void TimelineWithoutHistory() {
    TfrmMain form(QStringList{}, Services());
    form.resize(1200, 800);
    ShowsNoTimeAndNoLegend(*form.pgcMain->tbsTimeline);
    if (QTest::currentTestFailed())
      return;
    form.OpenHistory(Database());
    QVERIFY(form.pgcMain->tbsTimeline->Legend(0)->visible());
    form.pgcMain->tbsTimeline->ShowTimeline(nullptr);
    ShowsNoTimeAndNoLegend(*form.pgcMain->tbsTimeline);
  }

  void OtherFilesAreRefused_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QString() << QStringLiteral("Cannot open history");
    QTest::newRow("empty") << QStringLiteral("empty") << QStringLiteral("is not a Tonegraph history database");
    QTest::newRow("text") << QStringLiteral("not a database at all, just text")
                          << QStringLiteral("is not a Tonegraph history database");
    QTest::newRow("other database") << QStringLiteral("sqlite") << QStringLiteral("is not a Tonegraph history database");
  }

  void OtherFilesAreRefused() {
    QFETCH(QString, content);
    QFETCH(QString, message);
    const QString file = FFolder.filePath(QStringLiteral("other-") + QTest::currentDataTag());
    if (content == QStringLiteral("sqlite")) {
      SQLite::Database other(file.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      other.exec("CREATE TABLE notes (text TEXT)");
    } else if (!content.isEmpty()) {
      QFile text(file);
      QVERIFY(text.open(QIODevice::WriteOnly));
      text.write(content == QStringLiteral("empty") ? QByteArray() : content.toUtf8());
    }
    const std::string bytes = ReadBytes(file.toStdString());
    TfrmMain form(QStringList{}, Services());
    form.DrayDataList().Add(Snapshot("kept", 0));
    form.OpenHistory(file.toStdString());
    QCOMPARE(ReadBytes(file.toStdString()), bytes);  // the window only reads
    QCOMPARE(FErrors.Messages.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(FErrors.Messages[0]).contains(message), FErrors.Messages[0].c_str());
    QCOMPARE(Listed(form), QStringList{QStringLiteral("kept")});
    QVERIFY(!form.History());
    QVERIFY(!QFile::exists(file) || !content.isEmpty());  // nothing created in its place
  }

  // A database where the user may not write, named on the command line as
  // a desktop opens it: the list and the timeline as anywhere else.
  void ReadOnlyFolderOpensAndShows() {
    TTempFolder folder;
    const std::string file = folder.Path("line.tgdb");
    {
      THistoryStore store(file, THistoryStore::TOpen::CreateIfMissing);
      store.AddSnapshot(*Snapshot("r", 0), CaptureTimes[0], "r");
      store.AddFailure(CaptureTimes[1], "r", "Unable to connect");
      store.AddSnapshot(*Snapshot("r", 1), CaptureTimes[2], "r", "no answer to \"vdsl showbins up\"");
    }
    const std::string listing = folder.Listing();
    const std::string shown = InAReadOnlyFolder(folder.Folder(), [&] {
      TfrmMain form({QString::fromStdString(file)}, Services());
      std::string text = Listed(form).join(QStringLiteral(", ")).toStdString();
      for (const std::string &message : FErrors.Messages)
        text += " / " + message;
      return text + " / " + form.pgcMain->tbsTimeline->lblSummary->text().toStdString();
    });
    QCOMPARE(shown.substr(0, shown.find(" / ")), std::string("2026-12-01 10:00:00 r, 2026-12-01 12:00:00 r"));
    QVERIFY2(shown.find(" / 3 captures (1 failed)") != std::string::npos, shown.c_str());
    QCOMPARE(folder.Listing(), listing);
  }

  void ComparisonDrawsTheReferenceAndTheDifference() {
    TfrmMain form(QStringList{}, Services());
    TDrayData *before = form.DrayDataList().Items(form.DrayDataList().Add(Snapshot("before", 0)));
    TDrayData *after = form.DrayDataList().Items(form.DrayDataList().Add(Snapshot("after", 2)));
    form.pnlInputs->lbxStatistics->setCurrentRow(0);  // "after", the list is by name
    QCOMPARE(form.GetSelectedDrayData(), after);
    form.UpdateActions();
    QVERIFY(form.acnCompareWith->isEnabled());
    QVERIFY(!form.acnDifference->isEnabled());

    form.CompareWith(before);
    const TToneDifference difference = DiffTones(*before, *after);
    QVERIFY(!difference.LostBits[1].empty());
    TMainPages &pages = *form.pgcMain;
    QCOMPARE(SeriesNames(pages.chartHLog), (QStringList{"US", "DS", "US before", "DS before"}));
    const QString lost = QStringLiteral("DS before: %1 tones gained bits, %2 lost")
                             .arg(difference.GainedBits[1].size())
                             .arg(difference.LostBits[1].size());
    QVERIFY2(Series(pages.chartBitLoading, lost), qPrintable(SeriesNames(pages.chartBitLoading).join(", ")));
    QVERIFY(pages.chartBinSNRDS->plottableCount() == 2);
    QVERIFY(ShownAsReference(form, "before"));

    form.UpdateActions();
    form.acnDifference->trigger();
    const int tone = difference.LostBits[1].front();
    QCPAbstractPlottable *bits = Series(pages.chartBitLoading, QStringLiteral("DS: ") + lost.mid(11));
    QVERIFY(bits);
    QCOMPARE(ValueAt(bits, tone), double(after->ShowBinStatsDS()[tone].ToneBits - before->ShowBinStatsDS()[tone].ToneBits));
    QVERIFY(ValueAt(bits, tone) < 0);
    QCPAbstractPlottable *qln = Series(pages.chartQLN, QStringLiteral("DS \u2212 before"));
    QVERIFY(qln);
    const double qlnChange = *StatAtTone(*after, TDrayKind::QLN, TDirection::Downstream, 600) -
                             *StatAtTone(*before, TDrayKind::QLN, TDirection::Downstream, 600);
    QVERIFY(qlnChange > 0);  // the noise floor rose
    QCOMPARE(ValueAt(qln, 600), qlnChange);

    form.StopComparing();
    QCOMPARE(SeriesNames(pages.chartHLog), (QStringList{"US", "DS"}));
    QCOMPARE(OverlayCount(pages.chartBitLoading), 0);
    QVERIFY(!form.acnDifference->isChecked());
    QVERIFY(!ShownAsReference(form, "before"));
  }

  // Bits are counted, and differences drawn, only where both snapshots have
  // a bins listing; otherwise the bins charts say so.
  void ComparisonWithoutBinsOnOneSide() {
    TfrmMain form(QStringList{}, Services());
    auto bare = std::make_unique<TDrayData>("before");
    FillFromSimulatedRouter(*bare, vp17a, false, DemoLine());
    TDrayData *before = form.DrayDataList().Items(form.DrayDataList().Add(std::move(bare)));
    form.DrayDataList().Add(Snapshot("after", 2));
    form.pnlInputs->lbxStatistics->setCurrentRow(0);
    form.CompareWith(before);
    TMainPages &pages = *form.pgcMain;
    QCOMPARE(SeriesNames(pages.chartHLog), (QStringList{"US", "DS", "US before", "DS before"}));
    // The legend names the side without bins rather than count nothing.
    QCOMPARE(SeriesNames(pages.chartBitLoading), (QStringList{"US", "DS", "US before: no bins in the reference",
                                                              "DS before: no bins in the reference"}));
    form.UpdateActions();
    form.acnDifference->trigger();
    QVERIFY(form.acnDifference->isChecked());
    for (TToneChart *chart : {pages.chartBitLoading, pages.chartGain, pages.chartBinSNRUS, pages.chartBinSNRDS}) {
      QCOMPARE(chart->Notice(), QStringLiteral("No bins data in the reference"));
      QCOMPARE(OverlayCount(chart), 0);
    }
    QVERIFY(Series(pages.chartQLN, QStringLiteral("DS \u2212 before")));
  }

  // Beside a reference with a long name the bit-loading legend's entries
  // ("US <name>: 21 tones gained bits, 340 lost") stay whole inside the
  // chart, where two a row were cut off at its right edge; a snapshot
  // without bins says so above the plot, off the reference's lines.
  void ComparisonLegendAndNoticeStayOffTheData() {
    TfrmMain form(QStringList{}, Services());
    form.resize(1000, 700);
    const char *const longName = "2026-12-01 10:00:00 the router in the hall";
    TDrayData *first = form.DrayDataList().Items(form.DrayDataList().Add(Snapshot(longName, 0)));
    form.DrayDataList().Add(Snapshot("after", 2));
    auto bare = std::make_unique<TDrayData>("without bins");
    FillFromSimulatedRouter(*bare, vp17a, false, DemoLine());
    form.DrayDataList().Add(std::move(bare));
    TMainPages &pages = *form.pgcMain;
    pages.setCurrentWidget(pages.tbsInput);
    pages.PageControl1->setCurrentIndex(0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TToneChart *bits = pages.chartBitLoading;
    QVERIFY(bits->isVisible());

    Select(form, "after");
    form.CompareWith(first);
    bits->replot();
    QCOMPARE(bits->legend->itemCount(), 4);
    for (int i = 0; i < bits->legend->itemCount(); ++i)
      QVERIFY2(QRectF(bits->viewport()).contains(bits->legend->item(i)->outerRect()),
               qPrintable(QStringLiteral("%1 ends at %2 of %3")
                              .arg(static_cast<QCPPlottableLegendItem *>(bits->legend->item(i))->plottable()->name())
                              .arg(bits->legend->item(i)->outerRect().right())
                              .arg(bits->viewport().width())));

    Select(form, "without bins");
    form.CompareWith(first);
    QCOMPARE(bits->Notice(), QString::fromUtf8(rsNoBinsData));
    QVERIFY(OverlayCount(bits) > 0);
    bits->replot();
    const QCPItemText *notice = nullptr;
    for (int i = 0; i < bits->itemCount(); ++i)
      if (auto *text = qobject_cast<QCPItemText *>(bits->item(i)); text && text->text() == bits->Notice())
        notice = text;
    QVERIFY(notice);
    const QRectF shown(notice->topLeft->pixelPosition(), notice->bottomRight->pixelPosition());
    QVERIFY2(!shown.intersects(bits->axisRect()->rect()),
             qPrintable(QStringLiteral("at %1,%2").arg(shown.left()).arg(shown.top())));
    QVERIFY(QRectF(bits->viewport()).contains(shown));
  }

  // Ctrl+click picks the reference without changing what is shown; the
  // reference leaving the list ends the comparison.
  void CtrlClickPicksTheReference() {
    TfrmMain form(QStringList{}, Services());
    form.resize(1200, 800);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TDrayData *first = form.DrayDataList().Items(form.DrayDataList().Add(Snapshot("a", 0)));
    TDrayData *second = form.DrayDataList().Items(form.DrayDataList().Add(Snapshot("b", 1)));
    QListWidget *list = form.pnlInputs->lbxStatistics;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
    QCOMPARE(form.GetSelectedDrayData(), second);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(0)).center());
    QCOMPARE(form.Reference(), first);
    QCOMPARE(form.GetSelectedDrayData(), second);
    QVERIFY(Series(form.pgcMain->chartSNR, QStringLiteral("DS a")));

    form.DrayDataList().Remove(first);
    QCOMPARE(form.Reference(), nullptr);
    form.lbxStatisticsClick();
    QCOMPARE(OverlayCount(form.pgcMain->chartSNR), 0);
  }
};

QTEST_MAIN(THistoryWindowTest)
#include "tst_History.moc"
