#pragma once
// What the main window remembers in the user's settings between runs: its
// place and size (or that it was maximised), the page on show and the
// sizes of the Line page's splitter. Restored where a screen still shows it.

class QSplitter;
class QTabWidget;
class QWidget;

class TWindowState {
public:
  static void Restore(QWidget *AWindow, QTabWidget *APages, QSplitter *ASplitter);
  static void Save(const QWidget *AWindow, const QTabWidget *APages, const QSplitter *ASplitter);

  // Room kept above the window's client area for the title bar that the
  // desktop puts there, so that a window placed at a screen's top can still
  // be dragged.
  static constexpr int TitleBarAllowance = 32;
};
