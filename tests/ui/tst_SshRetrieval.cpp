// A retrieval over SSH started from the window against the simulated router
// on loopback: the Telnet/SSH choice and the port that follows it, the
// question about an unknown host key and what its answer leaves behind, a
// changed key refused, and the choice kept in a configuration file.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "HostKeyQuestion.h"
#include "InputPanel.h"
#include "KnownHosts.h"
#include "RouterSim.h"
#include "UiTestSupport.h"
#include "UpDown.h"
#include "WindowReader.h"
#include "fmMain.h"

namespace {

constexpr int RunLimitMs = 60000;

// Answers as told and notes what it was asked about.
class TRecordingHostKeyQuestion : public IHostKeyQuestion {
public:
  bool Answer = false;
  std::vector<TSshHostKey> Asked;
  bool TrustHostKey(const TSshHostKey &AKey) override {
    Asked.push_back(AKey);
    return Answer;
  }
};

}  // namespace

class TSshRetrievalTest : public QObject {
  Q_OBJECT

  TRecordingErrorDisplay FErrors;
  TRecordingTopicViewer FHelp;
  TRecordingHostKeyQuestion FQuestion;
  std::unique_ptr<QTemporaryDir> FHome;
  std::unique_ptr<TRouterSim> FSim;
  std::unique_ptr<TfrmMain> FForm;

  TInputPanel &Panel() const { return *FForm->pnlInputs; }

  void StartSim(TRouterSimOptions AOptions) {
    AOptions.Ssh = true;
    FSim = std::make_unique<TRouterSim>(AOptions);
    FSim->Start();
  }

  // As the user does: SSH chosen, then the port typed over the one that
  // followed the choice.
  void FillFields() {
    Panel().edRouter->setText(QStringLiteral("127.0.0.1"));
    Panel().cbxTransport->setCurrentIndex(1);
    Panel().edRouterPort->selectAll();
    QTest::keyClicks(Panel().edRouterPort, QString::number(FSim->Port()));
    Panel().edUser->setText(QStringLiteral("admin"));
    Panel().edPassword->setText(QStringLiteral("admin"));
  }

  QStringList Entries() const {
    QStringList texts;
    for (int i = 0; i < Panel().lbxStatistics->count(); ++i)
      texts << Panel().lbxStatistics->item(i)->text();
    return texts;
  }

  void RetrieveAndWait() {
    FForm->UpdateActions();
    QVERIFY(Panel().btnGetData->isEnabled());
    Panel().btnGetData->click();
    QTRY_VERIFY_WITH_TIMEOUT(!FForm->ReaderRunning(), RunLimitMs);
  }

  QString OwnKnownHosts() const { return QString::fromStdString(OwnKnownHostsFile()); }

private slots:
  void init() {
    // Tonegraph's own known-hosts file and the user's OpenSSH one both live
    // in this test's home.
    FHome = std::make_unique<QTemporaryDir>();
    qputenv("HOME", FHome->path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (FHome->path() + QStringLiteral("/config")).toUtf8());
    FErrors = {};
    FQuestion = {};
    FForm = std::make_unique<TfrmMain>(QStringList{}, TMainServices{&FErrors, &FHelp, nullptr, &FQuestion});
    FForm->SetRetrievalTimeouts({3000, 3000});
    FForm->show();
  }

  void cleanup() {
    FForm.reset();
    QTRY_COMPARE_WITH_TIMEOUT(TWindowReader::LiveCount(), 0, RunLimitMs);
    FSim.reset();
  }

  void PortFollowsTheChoiceUntilTyped() {
    QCOMPARE(Panel().edRouterPort->text(), QStringLiteral("23"));
    Panel().cbxTransport->setCurrentIndex(1);
    QCOMPARE(Panel().edRouterPort->text(), QStringLiteral("22"));
    Panel().cbxTransport->setCurrentIndex(0);
    QCOMPARE(Panel().edRouterPort->text(), QStringLiteral("23"));
    Panel().edRouterPort->selectAll();
    QTest::keyClicks(Panel().edRouterPort, QStringLiteral("2323"));
    Panel().cbxTransport->setCurrentIndex(1);
    QCOMPARE(Panel().udTelnetPort->Position(), 2323);
  }

  void UnknownKeyIsAskedAboutOnceThenTrusted() {
    StartSim({});
    FillFields();
    FQuestion.Answer = true;
    RetrieveAndWait();
    // The run after the answer starts by itself.
    QTRY_COMPARE_WITH_TIMEOUT(Entries().size(), 1, RunLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!FForm->ReaderRunning(), RunLimitMs);
    QCOMPARE(FQuestion.Asked.size(), std::size_t(1));
    const TSshHostKey &Key = FQuestion.Asked.front();
    QCOMPARE(Key.Port, FSim->Port());
    QCOMPARE(QString::fromStdString(Key.Fingerprint), QString::fromStdString(Sha256Fingerprint(Key.Base64)));
    const std::string Question = HostKeyQuestionText(Key);
    QVERIFY(Question.find("ssh-ed25519 " + Key.Fingerprint) != std::string::npos);
    QVERIFY2(FErrors.Messages.empty() && FErrors.Reports.empty(), "no error expected");
    QCOMPARE(QString::fromStdString(ReadKnownHosts()), QString::fromStdString(KnownHostLine(Key) + "\n"));

    RetrieveAndWait();
    QCOMPARE(Entries().size(), 2);
    QCOMPARE(FQuestion.Asked.size(), std::size_t(1));
  }

  void UntrustedKeyLeavesNothingBehind() {
    StartSim({});
    FillFields();
    FQuestion.Answer = false;
    RetrieveAndWait();
    QCOMPARE(FQuestion.Asked.size(), std::size_t(1));
    QVERIFY(Entries().isEmpty());
    QVERIFY(FErrors.Messages.empty() && FErrors.Reports.empty());
    QVERIFY(!QFile::exists(OwnKnownHosts()));
  }

  // The router shows a new key to every connection after the first: the run
  // that follows the trusted answer meets another key than the one trusted.
  void KeyChangedAfterTheAnswerIsRefusedWithBothFingerprints() {
    TRouterSimOptions Options;
    Options.ChangeHostKey = true;
    StartSim(Options);
    FillFields();
    FQuestion.Answer = true;
    RetrieveAndWait();
    QTRY_COMPARE_WITH_TIMEOUT(FErrors.Messages.size(), std::size_t(1), RunLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!FForm->ReaderRunning(), RunLimitMs);
    QCOMPARE(FQuestion.Asked.size(), std::size_t(1));
    const std::string &Message = FErrors.Messages.front();
    QVERIFY2(Message.find("has changed: it was " + FQuestion.Asked.front().Fingerprint + ", it is now ssh-ed25519 SHA256:") !=
                 std::string::npos,
             Message.c_str());
    QVERIFY2(Message.find("remove line 1 of " + OwnKnownHostsFile()) != std::string::npos, Message.c_str());
    QVERIFY(Entries().isEmpty());
  }

  void TheChoiceIsSavedAndLoaded() {
    Panel().cbxTransport->setCurrentIndex(1);
    const QString file = FHome->path() + QStringLiteral("/ssh.conf");
    FForm->SaveConfiguration(file.toStdString());
    Panel().cbxTransport->setCurrentIndex(0);
    QCOMPARE(Panel().edRouterPort->text(), QStringLiteral("23"));
    FForm->LoadConfiguration(file.toStdString());
    QVERIFY(Panel().SshChosen());
    QCOMPARE(Panel().edRouterPort->text(), QStringLiteral("22"));
    // Loaded with its transport's default port, the field follows again.
    Panel().cbxTransport->setCurrentIndex(0);
    QCOMPARE(Panel().edRouterPort->text(), QStringLiteral("23"));
  }

private:
  std::string ReadKnownHosts() const {
    QFile file(OwnKnownHosts());
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  }
};

QTEST_MAIN(TSshRetrievalTest)
#include "tst_SshRetrieval.moc"
