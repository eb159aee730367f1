// The menu bar and the window's keys, and what the window remembers: the
// menus hold the window's own actions with their shortcuts and follow the
// one enabling rule; the keys run the right actions; Shift+F10 opens the
// focused control's pop-up menu; place, size, page and the Line page's
// splitter come back, on a screen that is there; the caption names what is
// open; the charts start dark on a dark desktop until the user chooses.
//
// Two screens side by side, so that a window can be left on the second and
// lose it: the test's own offscreen screens, set before the application.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "ChartLookSettings.h"
#include "FileDialogAnswers.h"
#include "InputPanel.h"
#include "LinePage.h"
#include "MainPages.h"
#include "ToneChart.h"
#include "UiTestSupport.h"
#include "UserSettings.h"
#include "WindowReader.h"
#include "fmMain.h"

namespace {

const QRect FirstScreen(0, 0, 1920, 1080);
const QRect SecondScreen(1920, 0, 1600, 1200);

QAction *ActionNamed(QMenu *AMenu, const QString &AName) {
  for (QAction *action : AMenu->actions()) {
    if (action->objectName() == AName)
      return action;
    if (action->menu())
      if (QAction *inner = ActionNamed(action->menu(), AName))
        return inner;
  }
  return nullptr;
}

} // namespace

class TWindowMenusTest : public QObject {
  Q_OBJECT

  QTemporaryDir FSettings;
  TRecordingErrorDisplay FErrors;
  TRecordingTopicViewer FHelp;
  TFileDialogAnswers FDialogs;
  std::unique_ptr<TfrmMain> FForm;

  std::unique_ptr<TfrmMain> NewForm() {
    return std::make_unique<TfrmMain>(QStringList{}, TMainServices{&FErrors, &FHelp, &FDialogs});
  }

  void ShowForm() {
    FForm->show();
    QApplication::setActiveWindow(FForm.get());
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
  }

  void FillFields() {
    FForm->pnlInputs->edRouter->setText(QStringLiteral("127.0.0.1"));
    FForm->pnlInputs->edUser->setText(QStringLiteral("admin"));
  }

private slots:
  void initTestCase() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FSettings.path());
    QCOMPARE(QGuiApplication::screens().size(), 2);
  }

  void init() {
    UserSettings().clear();
    FErrors = {};
    FHelp = {};
    FDialogs = {};
    FForm = NewForm();
  }

  void cleanup() {
    FForm.reset();
    QTRY_COMPARE_WITH_TIMEOUT(TWindowReader::LiveCount(), 0, 60000);
  }

  void MenusHoldTheWindowsActionsWithTheirKeys_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Load statistics") << "mnuFile" << "acnLoadStatFromFile" << QKeySequence("Ctrl+O");
    QTest::newRow("Save statistics") << "mnuFile" << "acnSaveStatToFile" << QKeySequence("Ctrl+S");
    QTest::newRow("Open history") << "mnuFile" << "acnOpenHistory" << QKeySequence();
    QTest::newRow("Reload history") << "mnuFile" << "acnReloadHistory" << QKeySequence();
    QTest::newRow("Export snapshot") << "mnuFile" << "acnExportSnapshot" << QKeySequence();
    QTest::newRow("Export chart") << "mnuFile" << "acnChartExport" << QKeySequence();
    QTest::newRow("Quit") << "mnuFile" << "acnQuit" << QKeySequence("Ctrl+Q");
    QTest::newRow("Band plan") << "mnuView" << "chkBandPlan" << QKeySequence();
    QTest::newRow("MHz axis") << "mnuView" << "chkFrequencyAxis" << QKeySequence();
    QTest::newRow("Dark charts") << "mnuView" << "chkDarkCharts" << QKeySequence();
    QTest::newRow("Difference") << "mnuView" << "chkDifference" << QKeySequence();
    QTest::newRow("Retrieve") << "mnuRetrieve" << "acnRetrieveData" << QKeySequence("F5");
    QTest::newRow("Stop") << "mnuRetrieve" << "acnStopRetrieval" << QKeySequence("Esc");
    QTest::newRow("Contents") << "mnuHelp" << "acnHelpContents" << QKeySequence();
    QTest::newRow("Help on this page") << "mnuHelp" << "acnHelpTopic" << QKeySequence("F1");
    QTest::newRow("About") << "mnuHelp" << "acnAbout" << QKeySequence();
  }

  void MenusHoldTheWindowsActionsWithTheirKeys() {
    QFETCH(QString, menu);
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    auto *bar = FForm->findChild<QMenu *>(menu);
    QVERIFY(bar);
    QVERIFY(FForm->menuBar()->actions().contains(bar->menuAction()));
    QAction *item = ActionNamed(bar, action);
    QVERIFY2(item, qPrintable(action));
    // The very action of the buttons and pop-up menus, not a copy.
    QCOMPARE(item, FForm->findChild<QAction *>(action));
    QCOMPARE(item->shortcut(), keys);
  }

  void MenuBarOrderAndSharedItems() {
    QStringList titles;
    for (QAction *menu : FForm->menuBar()->actions())
      titles << menu->text();
    QCOMPARE(titles, (QStringList{"&File", "&View", "&Retrieve", "&Help"}));
    QVERIFY(FForm->mnuStatListBox->actions().contains(FForm->acnOpenHistory));
    QVERIFY(FForm->mnuCharts->actions().contains(FForm->acnDarkCharts));
    QVERIFY(FForm->mnuFile->actions().contains(FForm->mnuRecentFiles->menuAction()));
  }

  // The menu item, the button and the pop-up menu item are one action: they
  // are enabled together, by the rule, as the window's state changes.
  void ItemsFollowTheEnablingRule() {
    ShowForm();
    const auto check = [this](const char *AWhen, bool ARetrieve, bool ASave) {
      FForm->UpdateActions();
      QVERIFY2(FForm->acnRetrieveData->isEnabled() == ARetrieve, AWhen);
      QVERIFY2(FForm->pnlInputs->btnGetData->isEnabled() == ARetrieve, AWhen);
      QVERIFY2(FForm->acnSaveStatToFile->isEnabled() == ASave, AWhen);
      QVERIFY2(FForm->pnlInputs->btnSaveStatsToFile->isEnabled() == ASave, AWhen);
    };
    check("at start", false, false);
    FillFields();
    check("fields filled", true, false);
    FForm->DrayDataList().Add(Snapshot("a", vp17a));
    check("an entry selected", true, true);
    FForm->pnlInputs->edUser->clear();
    check("user emptied", false, true);
    // Export from the menu bar: the chart of the page on show, none on Router.
    FForm->mnuFile->popup(FForm->mapToGlobal(QPoint(10, 10)));
    FForm->mnuFile->hide();
    FForm->UpdateActions();
    QVERIFY(!FForm->acnChartExport->isEnabled());
    FForm->pgcMain->setCurrentWidget(FForm->pgcMain->tbsQLN);
    FForm->mnuFile->popup(FForm->mapToGlobal(QPoint(10, 10)));
    FForm->mnuFile->hide();
    FForm->UpdateActions();
    QVERIFY(FForm->acnChartExport->isEnabled());
    QCOMPARE(FForm->PageChart(), FForm->pgcMain->chartQLN);
  }

  void KeysRunTheirActions_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("action");
    QTest::newRow("Ctrl+O") << QKeySequence("Ctrl+O") << "acnLoadStatFromFile";
    QTest::newRow("Ctrl+S") << QKeySequence("Ctrl+S") << "acnSaveStatToFile";
    QTest::newRow("F5") << QKeySequence("F5") << "acnRetrieveData";
    QTest::newRow("F1") << QKeySequence("F1") << "acnHelpTopic";
    QTest::newRow("Ctrl+Q") << QKeySequence("Ctrl+Q") << "acnQuit";
  }

  // Pressed in the status text, far from any button: the keys are the
  // window's. Each runs its action only (nothing else is triggered).
  void KeysRunTheirActions() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, action);
    ShowForm();
    FForm->DrayDataList().Add(Snapshot("a", vp17a));
    // F5 starts a retrieval from a router on loopback that refuses it.
    FillFields();
    FForm->UpdateActions();  // as the window does when it next waits
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (QAction *each : FForm->findChildren<QAction *>())
      if (!each->objectName().isEmpty())
        spies.emplace_back(each->objectName(), std::make_unique<QSignalSpy>(each, &QAction::triggered));
    FForm->pgcMain->memStats->setFocus();
    QTest::keySequence(FForm->pgcMain->memStats, keys);
    for (const auto &[name, spy] : spies)
      QVERIFY2(spy->count() == (name == action ? 1 : 0), qPrintable(name));
    if (action == "acnQuit")
      QVERIFY(!FForm->isVisible());
    if (action == "acnHelpTopic")
      QCOMPARE(FHelp.Topics, std::vector<int>{2002});
  }

  // Shift+F10 and the menu key open the pop-up menu of the focused list or
  // chart, as a right click does.
  void ShiftF10OpensTheFocusedControlsMenu_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("list, Shift+F10") << "lbxStatistics" << QKeySequence("Shift+F10");
    QTest::newRow("list, menu key") << "lbxStatistics" << QKeySequence(Qt::Key_Menu);
    QTest::newRow("chart, Shift+F10") << "chartSNR" << QKeySequence("Shift+F10");
  }

  void ShiftF10OpensTheFocusedControlsMenu() {
    QFETCH(QString, control);
    QFETCH(QKeySequence, keys);
    ShowForm();
    FForm->DrayDataList().Add(Snapshot("a", vp17a));
    auto *target = FForm->findChild<QWidget *>(control);
    QMenu *menu = control == "lbxStatistics" ? FForm->mnuStatListBox : FForm->mnuCharts;
    if (qobject_cast<TToneChart *>(target))
      FForm->pgcMain->setCurrentWidget(FForm->pgcMain->tbsSNR);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY(!menu->isVisible());
    QTest::keySequence(target, keys);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(target->rect().contains(target->mapFromGlobal(menu->pos())));
    menu->hide();
    if (menu == FForm->mnuCharts) {
      FForm->UpdateActions();
      QVERIFY(FForm->acnChartExport->isEnabled());  // this chart is the one to export
    }
  }

  void WindowComesBackAsItWasLeft() {
    ShowForm();
    const QRect placed(SecondScreen.x() + 100, 150, 1200, 800);
    FForm->setGeometry(placed);
    FForm->pgcMain->setCurrentWidget(FForm->pgcMain->tbsLine);
    QSplitter *splitter = FForm->pgcMain->tbsLine->splLine;
    QTRY_VERIFY(splitter->width() > 600);
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    splitter->setSizes({total / 4, total - total / 4});
    // The page's scroll bar comes with the next layout and narrows both.
    QApplication::processEvents();
    const QList<int> sizes = splitter->sizes();
    QVERIFY(FForm->close());

    FForm = NewForm();
    QCOMPARE(FForm->geometry(), placed);
    QCOMPARE(FForm->pgcMain->currentWidget(), static_cast<QWidget *>(FForm->pgcMain->tbsLine));
    ShowForm();
    QCOMPARE(FForm->screen()->geometry(), SecondScreen);
    QTRY_COMPARE(FForm->pgcMain->tbsLine->splLine->sizes(), sizes);
  }

  // Left on a screen that is gone (or any place off every screen), the
  // window opens on the first screen, as large as it was.
  void WindowOffEveryScreenComesOntoOne() {
    {
      QSettings stored = UserSettings();
      stored.setValue(QStringLiteral("Window/Geometry"), QRect(6000, -3000, 1200, 800));
    }
    FForm = NewForm();
    const QRect geometry = FForm->geometry();
    QCOMPARE(geometry.size(), QSize(1200, 800));
    QVERIFY2(FirstScreen.contains(geometry), qPrintable(QStringLiteral("%1,%2").arg(geometry.x()).arg(geometry.y())));
    QVERIFY(geometry.top() >= FirstScreen.top() + 32);  // room for the title bar
  }

  void CaptionNamesTheSelectedEntry() {
    QCOMPARE(FForm->windowTitle(), QStringLiteral("Tonegraph"));
    FForm->DrayDataList().Add(Snapshot("20250102-080000-MyRouter.draydata", vp17a));
    FForm->UpdateActions();
    QCOMPARE(FForm->windowTitle(), QStringLiteral("20250102-080000-MyRouter.draydata \u2014 Tonegraph"));
    FForm->acnRemoveAll->trigger();
    FForm->UpdateActions();
    QCOMPARE(FForm->windowTitle(), QStringLiteral("Tonegraph"));
  }

  // A dark desktop starts the charts dark; choosing the band plan is no
  // choice of dark or light; choosing "Dark charts" is, and is kept.
  void DarkChartsFollowTheDesktopUntilChosen() {
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    QApplication::setPalette(dark);
    FForm = NewForm();
    QVERIFY(FForm->acnDarkCharts->isChecked());
    QVERIFY(FForm->pgcMain->chartHLog->Dark());
    FForm->acnBandPlan->trigger();
    QApplication::setPalette(light);
    FForm = NewForm();
    QVERIFY2(!FForm->acnDarkCharts->isChecked(), "the band plan choice kept dark");
    QVERIFY(!FForm->acnBandPlan->isChecked());
    FForm->acnDarkCharts->trigger();
    QApplication::setPalette(light);
    FForm = NewForm();
    QVERIFY(FForm->acnDarkCharts->isChecked());
    QApplication::setPalette(dark);
    FForm->acnDarkCharts->trigger();
    FForm = NewForm();
    QVERIFY(!FForm->acnDarkCharts->isChecked());
    QApplication::setPalette(light);
  }
};

// Two offscreen screens, the first the primary, before the application.
int main(int argc, char **argv) {
  QTemporaryDir config;
  const QString file = config.filePath(QStringLiteral("screens.json"));
  QFile json(file);
  if (!json.open(QIODevice::WriteOnly))
    return 1;
  const auto screen = [](const char *AName, const QRect &ARect) {
    return QStringLiteral("{\"name\": \"%1\", \"x\": %2, \"y\": %3, \"width\": %4, \"height\": %5}")
        .arg(QString::fromLatin1(AName))
        .arg(ARect.x())
        .arg(ARect.y())
        .arg(ARect.width())
        .arg(ARect.height());
  };
  json.write(QStringLiteral("{\"screens\": [%1, %2]}")
                 .arg(screen("First", FirstScreen), screen("Second", SecondScreen))
                 .toUtf8());
  json.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toUtf8());
  QApplication app(argc, argv);
  TWindowMenusTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_WindowMenus.moc"
