#include "LinePage.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

#include "LineAnalysis.h"
#include "LineTexts.h"

namespace {

QTableWidget *NewTable(QWidget *AParent, const char *AName, const QStringList &AColumns) {
  auto *table = new QTableWidget(0, static_cast<int>(AColumns.size()), AParent);
  table->setObjectName(QString::fromLatin1(AName));
  table->setHorizontalHeaderLabels(AColumns);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  table->verticalHeader()->setVisible(false);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  return table;
}

QTableWidgetItem *Cell(const QString &AText) {
  auto *item = new QTableWidgetItem(AText);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// One row per entry, or one row that says there is none.
void FillRows(QTableWidget *ATable, const std::vector<QStringList> &ARows, const QString &ANone) {
  ATable->clearSpans();
  ATable->setRowCount(0);
  if (ARows.empty()) {
    ATable->setRowCount(1);
    auto *none = new QTableWidgetItem(ANone);
    none->setTextAlignment(Qt::AlignCenter);
    none->setForeground(ATable->palette().brush(QPalette::PlaceholderText));
    ATable->setItem(0, 0, none);
    ATable->setSpan(0, 0, 1, ATable->columnCount());
    return;
  }
  ATable->setRowCount(static_cast<int>(ARows.size()));
  for (int row = 0; row < ATable->rowCount(); ++row)
    for (int column = 0; column < ATable->columnCount(); ++column)
      ATable->setItem(row, column, Cell(ARows[static_cast<std::size_t>(row)].value(column)));
}

// Items to read, not to pick.
QListWidget *NewList(QWidget *AParent, const char *AName) {
  auto *list = new QListWidget(AParent);
  list->setObjectName(QString::fromLatin1(AName));
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setFocusPolicy(Qt::NoFocus);
  list->setWordWrap(true);
  return list;
}

QGroupBox *NewBox(QWidget *AParent, const char *ATitle, QWidget *AContent) {
  auto *box = new QGroupBox(QString::fromUtf8(ATitle), AParent);
  (new QVBoxLayout(box))->addWidget(AContent);
  return box;
}

template <typename T, typename F>
std::optional<double> Maybe(const std::optional<T> &AValue, F AField) {
  if (!AValue)
    return std::nullopt;
  return static_cast<double>(AField(*AValue));
}

// A figure as a number, so that two snapshots' figures can be subtracted,
// and the text each kind of figure is shown as.
using TFigureValue = std::optional<double>;
using TFigureFormat = std::string (*)(const TFigureValue &);

std::optional<std::int64_t> Whole(const TFigureValue &AValue) {
  return AValue ? std::optional<std::int64_t>(std::llround(*AValue)) : std::nullopt;
}
std::string RateFigure(const TFigureValue &AValue) { return RateText(Whole(AValue)); }
std::string DbFigure(const TFigureValue &AValue) { return DbText(AValue); }
std::string CountFigure(const TFigureValue &AValue) { return CountText(Whole(AValue)); }

template <typename T> TFigureValue Figure(const std::optional<T> &AValue) {
  return AValue ? TFigureValue(static_cast<double>(*AValue)) : std::nullopt;
}

// B - A in the figure's own words, a rise with its "+"; a dash unless both
// are there.
std::string ChangeText(const TFigureValue &AReference, const TFigureValue &AShown, TFigureFormat AFormat) {
  if (!AReference || !AShown)
    return NoFigureText;
  const double change = *AShown - *AReference;
  const std::string text = AFormat(change);
  const bool shownAsZero = std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
  return change > 0 && !shownAsZero ? "+" + text : text;
}

// One row of a table of figures with a column per side (direction, end,
// kind of attenuation).
struct TPairRow {
  QString Title;
  TFigureFormat Format;
  std::function<TFigureValue(const TLineAnalysis &, int ASide)> Value;
};

// The figures of AShown, or with a reference A, then B, then the change
// for each side.
void FillPairTable(QTableWidget *ATable, const QStringList &ASides, const std::vector<TPairRow> &ARows,
                   const TLineAnalysis &AShown, const TLineAnalysis *AReference) {
  const int parts = AReference ? TLinePage::ccCount : 1;
  QStringList headers;
  for (const QString &side : ASides)
    headers << (AReference ? QStringList{side + QStringLiteral(" A"), side + QStringLiteral(" B"),
                                         side + QStringLiteral(" change")}
                           : QStringList{side});
  ATable->clearSpans();
  ATable->setColumnCount(static_cast<int>(headers.size()));
  ATable->setHorizontalHeaderLabels(headers);
  // Three columns a side need their text's width: the page scrolls sideways
  // rather than cut them. One a side shares the width there is.
  ATable->horizontalHeader()->setSectionResizeMode(AReference ? QHeaderView::ResizeToContents
                                                              : QHeaderView::Stretch);
  ATable->setSizePolicy(AReference ? QSizePolicy::Minimum : QSizePolicy::Preferred, QSizePolicy::Fixed);
  ATable->setRowCount(static_cast<int>(ARows.size()));
  QStringList titles;
  for (int row = 0; row < ATable->rowCount(); ++row) {
    const TPairRow &figure = ARows[static_cast<std::size_t>(row)];
    titles << figure.Title;
    for (int side = 0; side < ASides.size(); ++side) {
      const TFigureValue shown = figure.Value(AShown, side);
      if (!AReference) {
        ATable->setItem(row, side, Cell(Shown(figure.Format(shown))));
        continue;
      }
      const TFigureValue reference = figure.Value(*AReference, side);
      ATable->setItem(row, side * parts + TLinePage::ccReference, Cell(Shown(figure.Format(reference))));
      ATable->setItem(row, side * parts + TLinePage::ccShown, Cell(Shown(figure.Format(shown))));
      ATable->setItem(row, side * parts + TLinePage::ccChange,
                      Cell(Shown(ChangeText(reference, shown, figure.Format))));
    }
  }
  ATable->setVerticalHeaderLabels(titles);
}

QStringList DirectionTitles() {
  QStringList titles;
  for (const TDirection direction : DrayDirections)
    titles << QString::fromLatin1(DirectionTitle(direction));
  return titles;
}

// As tall as its rows: the figures read as one block, and the page, not the
// table, scrolls when the window is small.
void FitRows(QTableWidget *ATable) {
  ATable->verticalHeader()->setVisible(true);
  ATable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ATable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ATable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  ATable->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

}  // namespace

TLinePage::TLinePage(QWidget *AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("tbsLine"));
  scrLine = new QScrollArea(this);
  scrLine->setObjectName(QStringLiteral("scrLine"));
  scrLine->setWidgetResizable(true);
  scrLine->setFrameShape(QFrame::NoFrame);
  splLine = new QSplitter(Qt::Horizontal);
  splLine->setObjectName(QStringLiteral("splLine"));
  splLine->setChildrenCollapsible(false);
  auto *left = new QWidget(splLine);
  auto *leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(CreateLineBox());
  leftLayout->addWidget(CreateFiguresBox());
  leftLayout->addWidget(CreateCountersBox());
  leftLayout->addWidget(CreateEventsBox(), 1);
  auto *right = new QWidget(splLine);
  auto *rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(CreateBandsBox());
  rightLayout->addWidget(CreateTapsBox(), 1);
  rightLayout->addWidget(CreateDisturbersBox(), 2);
  rightLayout->addWidget(CreateFindingsBox(), 2);
  splLine->setStretchFactor(0, 1);
  splLine->setStretchFactor(1, 1);
  scrLine->setWidget(splLine);
  lblCompared = new QLabel(this);
  lblCompared->setObjectName(QStringLiteral("lblCompared"));
  lblCompared->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblCompared->setWordWrap(true);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lblCompared);
  layout->addWidget(scrLine, 1);
  ShowAnalysis(nullptr);
  ShowEvents({}, false);
}

QGroupBox *TLinePage::CreateLineBox() {
  auto *box = new QGroupBox(QStringLiteral("Line"), this);
  auto *form = new QFormLayout(box);
  const std::pair<QLabel **, const char *> rows[] = {{&lblState, "State:"},
                                                     {&lblProfile, "Profile:"},
                                                     {&lblKl0, "Loss at 1 MHz (kl0):"},
                                                     {&lblLength, "Estimated length:"}};
  for (const auto &[label, caption] : rows) {
    *label = new QLabel(box);
    (*label)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QString::fromUtf8(caption), *label);
  }
  lblState->setObjectName(QStringLiteral("lblState"));
  lblProfile->setObjectName(QStringLiteral("lblProfile"));
  lblKl0->setObjectName(QStringLiteral("lblKl0"));
  lblLength->setObjectName(QStringLiteral("lblLength"));
  return box;
}

QGroupBox *TLinePage::CreateFiguresBox() {
  tblFigures = NewTable(this, "tblFigures", DirectionTitles());
  FitRows(tblFigures);
  return NewBox(this, "Figures", tblFigures);
}

QGroupBox *TLinePage::CreateCountersBox() {
  tblCounters = NewTable(this, "tblCounters", {QStringLiteral("Near end"), QStringLiteral("Far end")});
  FitRows(tblCounters);
  return NewBox(this, "Errors since showtime", tblCounters);
}

QGroupBox *TLinePage::CreateBandsBox() {
  tblBands = NewTable(this, "tblBands", {QStringLiteral("LATN"), QStringLiteral("SATN")});
  FitRows(tblBands);
  return NewBox(this, "Attenuation per band", tblBands);
}

// Lists and open tables keep room for a few lines however small the window:
// below that the page scrolls instead.
constexpr int ListMinimumHeight = 96;

namespace {

// As wide as their headers and cells, so that no column is cut; the page
// scrolls sideways on a small window.
void FitColumns(QTableWidget *ATable) {
  ATable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  ATable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  ATable->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  ATable->setMinimumHeight(ListMinimumHeight);
}

}  // namespace

QGroupBox *TLinePage::CreateTapsBox() {
  tblTaps = NewTable(this, "tblTaps", {QStringLiteral("Length"), QStringLiteral("First notch"),
                                       QStringLiteral("Notch depth")});
  FitColumns(tblTaps);
  return NewBox(this, "Bridged taps", tblTaps);
}

QGroupBox *TLinePage::CreateDisturbersBox() {
  tblDisturbers = NewTable(this, "tblDisturbers", {QStringLiteral("Frequency"), QStringLiteral("Tone"),
                                                   QStringLiteral("Above floor"), QStringLiteral("Radio band")});
  FitColumns(tblDisturbers);
  return NewBox(this, "Radio disturbers", tblDisturbers);
}

QGroupBox *TLinePage::CreateFindingsBox() {
  lbxFindings = NewList(this, "lbxFindings");
  lbxFindings->setMinimumHeight(ListMinimumHeight);
  return NewBox(this, "Findings", lbxFindings);
}

QGroupBox *TLinePage::CreateEventsBox() {
  lbxEvents = NewList(this, "lbxEvents");
  lbxEvents->setMinimumHeight(ListMinimumHeight);
  return NewBox(this, "Latest events of this router", lbxEvents);
}

void TLinePage::ShowEvents(const std::vector<TLineEvent> &AEvents, bool AHistoryOpen) {
  lbxEvents->clear();
  for (const TLineEvent &event : AEvents) {
    auto *item = new QListWidgetItem(QString::fromStdString(event.Sentence), lbxEvents);
    const QStyle::StandardPixmap icon = event.Severity == TEventSeverity::Critical ? QStyle::SP_MessageBoxCritical
                                        : event.Severity == TEventSeverity::Warning ? QStyle::SP_MessageBoxWarning
                                                                                    : QStyle::SP_MessageBoxInformation;
    item->setIcon(style()->standardIcon(icon));
    item->setToolTip(QStringLiteral("%1, %2").arg(QString::fromStdString(event.Time),
                                                  QString::fromLatin1(EventSeverityName(event.Severity))));
    item->setData(Qt::UserRole, QString::fromLatin1(EventKindName(event.Kind)));
  }
  if (AEvents.empty()) {
    auto *none = new QListWidgetItem(AHistoryOpen ? QStringLiteral("No events of this router in the history")
                                                  : QStringLiteral("Open a history to see what happened to the line"),
                                     lbxEvents);
    none->setForeground(lbxEvents->palette().brush(QPalette::PlaceholderText));
  }
}

void TLinePage::ShowAnalysis(const TLineAnalysis *AAnalysis, const TLineAnalysis *AReference,
                             const std::string &AReferenceName) {
  // A reference is compared with a snapshot on show, never with nothing.
  if (!AAnalysis)
    AReference = nullptr;
  lblCompared->setVisible(AReference != nullptr);
  lblCompared->setText(AReference ? QStringLiteral("Compared: A is %1, B the snapshot shown; change is B \u2212 A")
                                        .arg(QString::fromStdString(AReferenceName))
                                  : QString());
  ShowLine(AAnalysis);
  ShowFigures(AAnalysis, AReference);
  ShowCounters(AAnalysis, AReference);
  ShowBands(AAnalysis, AReference);
  ShowTaps(AAnalysis);
  ShowDisturbers(AAnalysis);
  ShowFindings(AAnalysis);
}

void TLinePage::ShowLine(const TLineAnalysis *AAnalysis) {
  if (!AAnalysis) {
    for (QLabel *label : {lblState, lblProfile, lblKl0, lblLength})
      label->setText(Shown(NoFigureText));
    return;
  }
  const TLoopFigures &loop = AAnalysis->Loop;
  lblState->setText(Shown(PlainText(AAnalysis->Reported.State)));
  lblProfile->setText(QString::fromLatin1(ProfileName(AAnalysis->Profile)));
  lblKl0->setText(Shown(EstimateText(loop.Kl0Db, loop.Kl0UncertaintyDb, "%.1f", " dB")));
  lblLength->setText(loop.LengthM ? QStringLiteral("%1 (%2 mm cable, %3 dB/km at 1 MHz)")
                                        .arg(Shown(EstimateText(loop.LengthM, loop.LengthUncertaintyM, "%.0f", " m")))
                                        .arg(loop.GaugeMm, 0, 'f', 1)
                                        .arg(loop.DbPerKmAt1MHz, 0, 'f', 1)
                                  : Shown(NoFigureText));
  // Groups at the router's floor are no measurement: say how many were left out.
  lblKl0->setToolTip(QStringLiteral("%1 HLog groups at the router's floor left out").arg(loop.UnmeasuredGroups));
}

void TLinePage::ShowFigures(const TLineAnalysis *AAnalysis, const TLineAnalysis *AReference) {
  static const TLineAnalysis none;
  // The order of TFigureRow.
  const auto reported = [](auto TReportedFigures::*AField) {
    return [AField](const TLineAnalysis &A, int ASide) { return Figure((A.Reported.*AField)[DrayDirections[std::size_t(ASide)]]); };
  };
  const auto bits = [](auto TBitFigures::*AField) {
    return [AField](const TLineAnalysis &A, int ASide) {
      return Maybe(A.Bits[DrayDirections[std::size_t(ASide)]], [AField](const TBitFigures &B) { return B.*AField; });
    };
  };
  const auto snr = [](auto TSNRFigures::*AField) {
    return [AField](const TLineAnalysis &A, int ASide) {
      return Maybe(A.SNR[DrayDirections[std::size_t(ASide)]], [AField](const TSNRFigures &S) { return S.*AField; });
    };
  };
  const std::vector<TPairRow> rows = {
      {QStringLiteral("Actual rate"), RateFigure, reported(&TReportedFigures::ActualRate)},
      {QStringLiteral("Attainable rate"), RateFigure, reported(&TReportedFigures::AttainableRate)},
      {QStringLiteral("SNR margin"), DbFigure, reported(&TReportedFigures::SNRMargin)},
      {QStringLiteral("Attenuation"), DbFigure, reported(&TReportedFigures::Attenuation)},
      {QStringLiteral("Line rate from bits"), RateFigure, bits(&TBitFigures::LineRate)},
      {QStringLiteral("Tones in use"), CountFigure, bits(&TBitFigures::TonesInUse)},
      {QStringLiteral("Bits per symbol"), CountFigure, bits(&TBitFigures::TotalBits)},
      {QStringLiteral("Most bits on a tone"), CountFigure, bits(&TBitFigures::MaxBits)},
      {QStringLiteral("Mean SNR"), DbFigure, snr(&TSNRFigures::Mean)},
      {QStringLiteral("Lowest SNR"), DbFigure, snr(&TSNRFigures::Min)},
  };
  FillPairTable(tblFigures, DirectionTitles(), rows, AAnalysis ? *AAnalysis : none, AReference);
}

// The counters as the command line's analyze names them.
void TLinePage::ShowCounters(const TLineAnalysis *AAnalysis, const TLineAnalysis *AReference) {
  static const TLineAnalysis none;
  const auto counter = [](TCounterPair TShowtimeCounters::*ACounter) {
    return [ACounter](const TLineAnalysis &A, int ASide) {
      const TCounterPair &pair = A.Reported.Counters.*ACounter;
      return Figure(ASide == NearColumn ? pair.Near : pair.Far);
    };
  };
  const std::vector<TPairRow> rows = {
      {QStringLiteral("ElapsedTime (s)"), CountFigure, counter(&TShowtimeCounters::ElapsedTime)},
      {QStringLiteral("CRC"), CountFigure, counter(&TShowtimeCounters::CRC)},
      {QStringLiteral("FEC"), CountFigure, counter(&TShowtimeCounters::FEC)},
      {QStringLiteral("ES"), CountFigure, counter(&TShowtimeCounters::ES)},
      {QStringLiteral("SES"), CountFigure, counter(&TShowtimeCounters::SES)},
      {QStringLiteral("UAS"), CountFigure, counter(&TShowtimeCounters::UAS)},
  };
  FillPairTable(tblCounters, {QStringLiteral("Near end"), QStringLiteral("Far end")}, rows,
                AAnalysis ? *AAnalysis : none, AReference);
}

// One row per band the shown snapshot lists, in the router's order, then
// those only the reference lists; bands are matched by name.
void TLinePage::ShowBands(const TLineAnalysis *AAnalysis, const TLineAnalysis *AReference) {
  std::vector<std::string> names;
  for (const TLineAnalysis *analysis : {AAnalysis, AReference})
    if (analysis)
      for (const TBandAttenuation &band : analysis->Reported.Bands)
        if (std::find(names.begin(), names.end(), band.Name) == names.end())
          names.push_back(band.Name);
  std::vector<TPairRow> rows;
  for (const std::string &name : names)
    rows.push_back({QString::fromStdString(name), DbFigure, [name](const TLineAnalysis &A, int ASide) {
                      for (const TBandAttenuation &band : A.Reported.Bands)
                        if (band.Name == name)
                          return ASide == LATNColumn ? band.LATN : band.SATN;
                      return TFigureValue();
                    }});
  static const TLineAnalysis none;
  FillPairTable(tblBands, {QStringLiteral("LATN"), QStringLiteral("SATN")}, rows, AAnalysis ? *AAnalysis : none,
                AReference);
  if (rows.empty()) {
    FillRows(tblBands, {}, AAnalysis ? QStringLiteral("No band figures in the router's status text")
                                     : Shown(NoFigureText));
    tblBands->setVerticalHeaderLabels({QString()});
  }
}

void TLinePage::ShowTaps(const TLineAnalysis *AAnalysis) {
  std::vector<QStringList> rows;
  if (AAnalysis)
    for (const TBridgedTap &tap : AAnalysis->BridgedTaps)
      rows.push_back({Shown(LengthText(tap.LengthM)), Shown(FrequencyText(tap.FirstNotchHz)), Shown(DbText(tap.DepthDb))});
  FillRows(tblTaps, rows, AAnalysis ? QStringLiteral("No bridged tap found") : Shown(NoFigureText));
}

void TLinePage::ShowDisturbers(const TLineAnalysis *AAnalysis) {
  std::vector<QStringList> rows;
  if (AAnalysis)
    for (const TDisturber &disturber : AAnalysis->Disturbers)
      rows.push_back({Shown(FrequencyText(disturber.FrequencyHz)), QString::number(disturber.Tone),
                      Shown(DbText(disturber.RiseDb)), Shown(PlainText(disturber.Band))});
  FillRows(tblDisturbers, rows, AAnalysis ? QStringLiteral("No radio disturber found") : Shown(NoFigureText));
}

void TLinePage::ShowFindings(const TLineAnalysis *AAnalysis) {
  lbxFindings->clear();
  if (!AAnalysis)
    return;
  for (const TFinding &finding : AAnalysis->Findings) {
    const bool warning = finding.Severity == TSeverity::Warning;
    auto *item = new QListWidgetItem(QString::fromStdString(finding.Text), lbxFindings);
    item->setIcon(style()->standardIcon(warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation));
    item->setToolTip(warning ? QStringLiteral("Warning") : QStringLiteral("For information"));
    item->setData(Qt::UserRole, QString::fromLatin1(SeverityName(finding.Severity)));
  }
  if (AAnalysis->Findings.empty())
    new QListWidgetItem(QStringLiteral("Nothing to report"), lbxFindings);
}
