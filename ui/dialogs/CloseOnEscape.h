#pragma once
// Escape closes AWindow wherever its focus is, as it closes a dialog: for the
// windows that only show something (help, raw data).

class QWidget;

void CloseOnEscape(QWidget *AWindow);
