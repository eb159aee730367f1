#include "WindowState.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QWidget>

#include "UserSettings.h"
#include "WindowPlacement.h"

namespace {

const QString GeometryKey = QStringLiteral("Window/Geometry");
const QString MaximizedKey = QStringLiteral("Window/Maximized");
const QString PageKey = QStringLiteral("Window/Page");
const QString SplitterKey = QStringLiteral("Window/LineSplitter");

TScreenRect ScreenRect(const QRect &ARect) { return {ARect.x(), ARect.y(), ARect.width(), ARect.height()}; }

std::vector<TScreenRect> AvailableScreens() {
  std::vector<TScreenRect> screens;
  if (QScreen *primary = QGuiApplication::primaryScreen())
    screens.push_back(ScreenRect(primary->availableGeometry()));
  for (QScreen *screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen())
      screens.push_back(ScreenRect(screen->availableGeometry()));
  return screens;
}

void RestoreGeometry(QWidget *AWindow, const QRect &ASaved) {
  const int title = TWindowState::TitleBarAllowance;
  const TScreenRect placed =
      PlaceWindow({ASaved.x(), ASaved.y() - title, ASaved.width(), ASaved.height() + title}, AvailableScreens(),
                  AWindow->minimumWidth(), AWindow->minimumHeight() + title);
  AWindow->setGeometry(placed.X, placed.Y + title, placed.Width, placed.Height - title);
}

} // namespace

void TWindowState::Restore(QWidget *AWindow, QTabWidget *APages, QSplitter *ASplitter) {
  const QSettings stored = UserSettings();
  const QRect geometry = stored.value(GeometryKey).toRect();
  if (geometry.isValid())
    RestoreGeometry(AWindow, geometry);
  if (stored.value(MaximizedKey, false).toBool())
    AWindow->setWindowState(AWindow->windowState() | Qt::WindowMaximized);
  // By name: a page added or moved in a later version still finds its place.
  const QString page = stored.value(PageKey).toString();
  for (int i = 0; i < APages->count() && !page.isEmpty(); ++i)
    if (APages->widget(i)->objectName() == page)
      APages->setCurrentIndex(i);
  if (stored.contains(SplitterKey))
    ASplitter->restoreState(stored.value(SplitterKey).toByteArray());
}

void TWindowState::Save(const QWidget *AWindow, const QTabWidget *APages, const QSplitter *ASplitter) {
  QSettings stored = UserSettings();
  stored.setValue(GeometryKey, AWindow->normalGeometry());
  stored.setValue(MaximizedKey, AWindow->isMaximized());
  stored.setValue(PageKey, APages->currentWidget()->objectName());
  stored.setValue(SplitterKey, ASplitter->saveState());
}
