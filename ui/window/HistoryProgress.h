#pragma once
// The progress of a long read of a history: shown only when the work lasts
// longer than a moment; cancelling stops it.

#include <QProgressDialog>

class THistoryProgress {
public:
  THistoryProgress(QWidget *AParent, const QString &AText, int ACount)
      : FDialog(AText, QStringLiteral("Cancel"), 0, ACount, AParent) {
    ++FShowing;
    FDialog.setWindowTitle(QStringLiteral("History"));
    FDialog.setWindowModality(Qt::WindowModal);
    FDialog.setMinimumDuration(500);
    FDialog.setValue(0);
  }
  ~THistoryProgress() { --FShowing; }
  THistoryProgress(const THistoryProgress &) = delete;
  THistoryProgress &operator=(const THistoryProgress &) = delete;
  // Whether a read of the history is under way: its dialog lets other
  // events in, which must not change the history under it.
  static bool Showing() { return FShowing > 0; }
  // False once the user has cancelled.
  bool Step() {
    FDialog.setValue(++FDone);
    return !FDialog.wasCanceled();
  }

private:
  QProgressDialog FDialog;
  int FDone = 0;
  static inline int FShowing = 0;
};
