#pragma once
// The "Line" page: what the analysis of the selected snapshot says about the
// line. The router's own figures and those counted from the tables, per
// direction, in one table; the error counters since showtime and the
// attenuation of each band; the loop's length; bridged taps and radio
// disturbers; findings in plain words with their severity; and, with a
// history open, the latest events of the snapshot's router. While a
// reference is compared with, each figure stands three times: the
// reference's (A), the shown snapshot's (B) and the change from A to B. It
// only shows analyses and events; it computes nothing but the changes.

#include <string>
#include <vector>

#include <QWidget>

#include "DrayKindState.h"
#include "LineEvent.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QSplitter;
class QTableWidget;
struct TLineAnalysis;

class TLinePage : public QWidget {
  Q_OBJECT
public:
  explicit TLinePage(QWidget *AParent = nullptr);

  // None empties the page: every figure a dash, no taps, disturbers or
  // findings.
  // AReference: the analysis of the snapshot compared with, or none.
  void ShowAnalysis(const TLineAnalysis *AAnalysis, const TLineAnalysis *AReference = nullptr,
                    const std::string &AReferenceName = {});
  // The events to list, oldest first; AHistoryOpen tells "none" from "no
  // history to ask".
  void ShowEvents(const std::vector<TLineEvent> &AEvents, bool AHistoryOpen);
  // How many of the latest events the page lists.
  static constexpr std::size_t EventCount = 10;

  // Rows of tblFigures, one column per direction in the order of the
  // shared direction list (upstream first, as everywhere).
  enum TFigureRow {
    frActualRate, frAttainableRate, frSNRMargin, frAttenuation, frLineRate, frTonesInUse, frTotalBits,
    frMaxBits, frSNRMean, frSNRMin, frRowCount
  };
  static constexpr int ColumnOf(TDirection ADirection) { return static_cast<int>(IndexOf(ADirection)); }
  static constexpr int USColumn = static_cast<int>(IndexOf(TDirection::Upstream));
  static constexpr int DSColumn = static_cast<int>(IndexOf(TDirection::Downstream));
  // While comparing, each direction (each end, each attenuation) takes three
  // columns in this order.
  enum TCompareColumn { ccReference, ccShown, ccChange, ccCount };
  static constexpr int CompareColumn(int ASide, TCompareColumn APart) { return ASide * ccCount + APart; }
  // Rows of tblCounters, columns near end and far end.
  enum TCounterRow { crElapsedTime, crCRC, crFEC, crES, crSES, crUAS, crRowCount };
  static constexpr int NearColumn = 0;
  static constexpr int FarColumn = 1;
  // Columns of tblBands, one row per band as the router lists them.
  static constexpr int LATNColumn = 0;
  static constexpr int SATNColumn = 1;

  QLabel *lblState = nullptr;
  QLabel *lblProfile = nullptr;
  QLabel *lblKl0 = nullptr;
  QLabel *lblLength = nullptr;
  // "A: ... B: ...", shown only while comparing.
  QLabel *lblCompared = nullptr;
  QTableWidget *tblFigures = nullptr;
  QTableWidget *tblCounters = nullptr;
  QTableWidget *tblBands = nullptr;
  QTableWidget *tblTaps = nullptr;        // length, first notch, depth
  QTableWidget *tblDisturbers = nullptr;  // frequency, tone, rise, band
  QListWidget *lbxFindings = nullptr;     // the severity as the item's icon and tooltip
  QListWidget *lbxEvents = nullptr;       // the sentence; time and severity as the tooltip
  // The page scrolls when the window is too small for it; the splitter
  // shares its width between the figures and the findings.
  QScrollArea *scrLine = nullptr;
  QSplitter *splLine = nullptr;

private:
  QGroupBox *CreateLineBox();
  QGroupBox *CreateFiguresBox();
  QGroupBox *CreateCountersBox();
  QGroupBox *CreateBandsBox();
  QGroupBox *CreateTapsBox();
  QGroupBox *CreateDisturbersBox();
  QGroupBox *CreateFindingsBox();
  QGroupBox *CreateEventsBox();
  void ShowLine(const TLineAnalysis *AAnalysis);
  void ShowFigures(const TLineAnalysis *AAnalysis, const TLineAnalysis *AReference);
  void ShowCounters(const TLineAnalysis *AAnalysis, const TLineAnalysis *AReference);
  void ShowBands(const TLineAnalysis *AAnalysis, const TLineAnalysis *AReference);
  void ShowTaps(const TLineAnalysis *AAnalysis);
  void ShowDisturbers(const TLineAnalysis *AAnalysis);
  void ShowFindings(const TLineAnalysis *AAnalysis);
};
