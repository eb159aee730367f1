// The main window's menu bar and its keys. Every item is one of the window's
// own actions, the same object as the button or pop-up menu item that runs
// it, so the one rule that enables it covers every place it stands.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "ActionBinding.h"
#include "DrayData.h"
#include "HistoryStore.h"
#include "InputPanel.h"
#include "MainPages.h"
#include "ToneChart.h"
#include "WindowPlacement.h"
#include "fmMain.h"

void TfrmMain::CreateMenuActions() {
  using S = TActionStates;
  acnQuit = NewAction("acnQuit", "Quit", "File", &S::Always, &TfrmMain::acnQuitExecute);
  acnQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  acnHelpTopic = NewAction("acnHelpTopic", "Help on this page", "Help", &S::Always, &TfrmMain::ShowHelpForFocus);
  acnHelpTopic->setShortcut(QKeySequence(Qt::Key_F1));
  acnHelpContents = NewAction("acnHelpContents", "Contents", "Help", &S::Always, &TfrmMain::btnHelpClick);
  acnAbout = NewAction("acnAbout", "About...", "Help", &S::Always, &TfrmMain::btnAboutClick);
  acnContextMenu = NewAction("acnContextMenu", "Context menu", "Help", &S::Always, &TfrmMain::OpenContextMenuOfFocus);
  acnContextMenu->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
  acnLoadStatFromFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  acnSaveStatToFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  acnRetrieveData->setShortcut(QKeySequence(Qt::Key_F5));
  // Their keys work wherever the focus is in the window, menu bar or not
  // (a menu bar hidden by the desktop takes its shortcuts with it).
  for (QAction *action : {acnQuit, acnHelpTopic, acnContextMenu, acnLoadStatFromFile, acnSaveStatToFile,
                          acnRetrieveData})
    addAction(action);
  BindButtonToAction(pgcMain->btnHelp, acnHelpContents, true);
  BindButtonToAction(pgcMain->btnAbout, acnAbout, true);
}

void TfrmMain::CreateMenuBar() {
  mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuFile->addActions({acnLoadStatFromFile, acnSaveStatToFile, acnOpenHistory, acnReloadHistory});
  mnuFile->addAction(mnuRecentFiles->menuAction());
  QMenu *exports = mnuFile->addMenu(QStringLiteral("Export"));
  exports->setObjectName(QStringLiteral("mnuExport"));
  exports->addActions({acnExportSnapshot, acnChartExport});
  mnuFile->addSeparator();
  mnuFile->addActions({acnLoadDataFromFile, acnLoadConfiguration, acnSaveConfiguration});
  mnuFile->addSeparator();
  mnuFile->addAction(acnQuit);
  // The recent files and the chart to export are those of the moment.
  connect(mnuFile, &QMenu::aboutToShow, this, [this] {
    FChartMenuComponent = PageChart();
    FillRecentFilesMenu();
  });

  mnuView = menuBar()->addMenu(QStringLiteral("&View"));
  mnuView->setObjectName(QStringLiteral("mnuView"));
  mnuView->addActions({acnBandPlan, acnFrequencyAxis, acnDarkCharts});
  mnuView->addSeparator();
  mnuView->addActions({acnCompareWith, acnDifference, acnStopComparing});

  mnuRetrieve = menuBar()->addMenu(QStringLiteral("&Retrieve"));
  mnuRetrieve->setObjectName(QStringLiteral("mnuRetrieve"));
  mnuRetrieve->addActions({acnRetrieveData, acnStopRetrieval});

  mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelp->addActions({acnHelpContents, acnHelpTopic});
  mnuHelp->addSeparator();
  mnuHelp->addAction(acnAbout);
}

TToneChart *TfrmMain::PageChart() const {
  if (auto *focused = qobject_cast<TToneChart *>(QApplication::focusWidget()); focused && focused->isVisible())
    return focused;
  for (TToneChart *chart : pgcMain->currentWidget()->findChildren<TToneChart *>())
    if (chart->isVisible())
      return chart;
  return nullptr;
}

void TfrmMain::acnQuitExecute() {
  close();
}

// The keyboard's request for the focused control's pop-up menu, where the
// desktop does not turn Shift+F10 into one itself: the list's at its
// current entry, a chart's in its middle.
void TfrmMain::OpenContextMenuOfFocus() {
  QWidget *target = QApplication::focusWidget();
  if (!target || target->window() != this)
    return;
  QPoint pos = target->rect().center();
  if (auto *list = qobject_cast<QListWidget *>(target)) {
    if (const QListWidgetItem *current = list->currentItem())
      pos = list->visualItemRect(current).center();
    target = list->viewport();
  }
  QContextMenuEvent request(QContextMenuEvent::Keyboard, pos, target->mapToGlobal(pos));
  QApplication::sendEvent(target, &request);
}

void TfrmMain::UpdateCaption() {
  const TDrayData *selected = GetSelectedDrayData();
  const std::string history = FHistory.Store() ? QFileInfo(QString::fromStdString(FHistory.Store()->FileName()))
                                                     .fileName()
                                                     .toStdString()
                                               : std::string();
  const QString caption = QString::fromStdString(WindowCaption(selected ? selected->Name() : "", history));
  if (caption != windowTitle())
    setWindowTitle(caption);
}
