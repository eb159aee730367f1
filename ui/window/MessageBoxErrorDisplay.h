#pragma once
// The error displays as modal message boxes, centred on the screen.

#include <QString>

#include "ErrorDisplay.h"

class QWidget;

// Every message box of the program is titled alike: the application's
// title and what the box is about, "Tonegraph: Error".
QString MessageBoxTitle(const QString &ASubject);

class TMessageBoxErrorDisplay : public IErrorDisplay {
public:
  explicit TMessageBoxErrorDisplay(QWidget *AParent = nullptr) : FParent(AParent) {}
  void ShowErrorMessage(const std::string &AText) override;
  void ShowErrorReport(const std::string &AText) override;

private:
  QWidget *FParent;
};
