#pragma once
// The window's side of the figure texts: the figures as the command line
// writes them, for labels and tables, and the labels of the chart marks.

#include <optional>
#include <string>

#include <QString>

#include "AnalysisMarks.h"
#include "FigureText.h"

// AText of the figure texts, for a label or a table cell.
inline QString Shown(const std::string &AText) { return QString::fromStdString(AText); }
