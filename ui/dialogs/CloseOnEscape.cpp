#include "CloseOnEscape.h"

#include <QShortcut>
#include <QWidget>

void CloseOnEscape(QWidget *AWindow) {
  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), AWindow);
  escape->setContext(Qt::WindowShortcut);
  QObject::connect(escape, &QShortcut::activated, AWindow, &QWidget::close);
}
