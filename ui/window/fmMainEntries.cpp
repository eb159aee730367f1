// The marks of the snapshot list's entries: the reference of a comparison
// reads in italics; an icon shows a snapshot that holds bins (bars) and one
// not saved yet (a ring); the tool tip says what each mark means. The
// entry's text stays the snapshot's name.

#include <QListWidget>
#include <QPainter>
#include <QPixmap>

#include "DrayData.h"
#include "InputPanel.h"
#include "fmMain.h"

namespace {

// Bars of bit loading and a ring, in the list's text colour; blank where a
// mark is not, so that every name starts at the same place.
QIcon EntryIcon(const QListWidget &AList, bool ABins, bool AUnsaved) {
  constexpr int Size = 12;
  QPixmap pixmap(2 * Size, Size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = AList.palette().color(QPalette::Text);
  if (ABins) {
    const int heights[] = {5, 9, 12, 7};
    for (int bar = 0; bar < 4; ++bar)
      painter.fillRect(bar * 3, Size - heights[bar], 2, heights[bar], colour);
  }
  if (AUnsaved) {
    painter.setPen(QPen(colour, 1.5));
    painter.drawEllipse(QRectF(Size + 2.5, 2.5, Size - 5, Size - 5));
  }
  return QIcon(pixmap);
}

}  // namespace

void TfrmMain::StyleEntry(int ARow) {
  QListWidget *list = pnlInputs->lbxStatistics;
  QListWidgetItem *item = list->item(ARow);
  if (!item || ARow >= FSnapshotList.Count())
    return;
  const TSnapshotList::TEntry &entry = FSnapshotList.Entries()[std::size_t(ARow)];
  const bool reference = Reference() && entry.Snapshot == Reference();
  QFont font = list->font();
  font.setItalic(reference);
  item->setFont(font);
  item->setIcon(EntryIcon(*list, HoldsBins(*entry.Snapshot), !entry.Saved));
  QStringList note;
  if (reference)
    note << QStringLiteral("The reference the charts compare with");
  if (const std::string marks = EntryNote(entry); !marks.empty())
    note << QString::fromStdString(marks);
  item->setToolTip(note.join(QLatin1Char('\n')));
}

void TfrmMain::MarkEntrySaved(const TDrayData *ASnapshot, bool ASaved) {
  const int row = FSnapshotList.SetSaved(ASnapshot, ASaved);
  if (row != TSnapshotList::NoRow)
    StyleEntry(row);
}
