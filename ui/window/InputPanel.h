#pragma once
// The input panel along the window's right edge: connection fields, options,
// the profile label, the command buttons and the list of snapshots.

#include <QWidget>

#include "PortChoice.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TUpDown;

class TInputPanel : public QWidget {
  Q_OBJECT
public:
  explicit TInputPanel(QWidget *AParent = nullptr);

  static constexpr int PanelWidth = 282;

  bool SshChosen() const;
  // Without the port following: a configuration file sets both.
  void SetSshChosen(bool ASsh);
  // A configuration file has set the port and the choice.
  void ConfigurationLoaded();

  QLineEdit *edRouter = nullptr;
  QLineEdit *edRouterPort = nullptr;
  TUpDown *udTelnetPort = nullptr;
  // Telnet (0) or SSH (1).
  QComboBox *cbxTransport = nullptr;
  // Which router's captures of an open history the list, the timeline and
  // the waterfall show; there only when the history holds several routers.
  QComboBox *cbxRouter = nullptr;
  QLineEdit *edUser = nullptr;
  QLineEdit *edPassword = nullptr;
  QLineEdit *edRouterName = nullptr;
  QCheckBox *chkShowBins = nullptr;
  QCheckBox *chkSNRBug = nullptr;
  QCheckBox *chkLegacySsh = nullptr;
  QLabel *lblProfileName = nullptr;
  QPushButton *btnLoadConfiguration = nullptr;
  QPushButton *btnSaveCfg = nullptr;
  QPushButton *btnGetData = nullptr;
  QPushButton *btnLoadDataFromFile = nullptr;
  QListWidget *lbxStatistics = nullptr;
  QPushButton *btnLoadStatisticsFromFile = nullptr;
  QPushButton *btnSaveStatsToFile = nullptr;

private:
  QWidget *CreateConnectionFrame();
  QWidget *CreateStatisticsFrame();
  void CreateFields();
  void CreateOptions();
  void CreateButtons();
  void SetTabOrder();
  void SetHelpContexts();
  void cbxTransportChange();

  TPortChoice FPortChoice;
};
