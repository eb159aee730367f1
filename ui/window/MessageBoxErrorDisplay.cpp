#include "MessageBoxErrorDisplay.h"

#include <QApplication>
#include <QMessageBox>

QString MessageBoxTitle(const QString &ASubject) {
  return QApplication::applicationDisplayName() + QStringLiteral(": ") + ASubject;
}

// Both displays are error boxes and say so alike; they differ in their button.
void TMessageBoxErrorDisplay::ShowErrorMessage(const std::string &AText) {
  QMessageBox box(QMessageBox::Critical, MessageBoxTitle(QStringLiteral("Error")), QString::fromStdString(AText),
                  QMessageBox::Close, FParent);
  box.exec();
}

void TMessageBoxErrorDisplay::ShowErrorReport(const std::string &AText) {
  QMessageBox box(QMessageBox::Critical, MessageBoxTitle(QStringLiteral("Error")), QString::fromStdString(AText),
                  QMessageBox::Ok, FParent);
  box.exec();
}
