// A failure that no event handler caught ends that event only: it is shown by
// the general error report and the program goes on.

#include <QtTest>

#include <QAbstractButton>
#include <QMessageBox>

#include "Application.h"
#include "MessageBoxErrorDisplay.h"
#include "Exceptions.h"
#include "UiTestSupport.h"

namespace {

class TFailingObject : public QObject {
public:
  const char *Message = "";
  int Handled = 0;
  bool event(QEvent *AEvent) override {
    if (AEvent->type() != QEvent::User)
      return QObject::event(AEvent);
    ++Handled;
    throw EDrayDataError(Message);
  }
};

}  // namespace

class TApplicationTest : public QObject {
  Q_OBJECT

private slots:
  void UncaughtFailureReachesTheGeneralReport_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full stop added") << "Not a valida 'DrayData' file" << "Not a valida 'DrayData' file.";
    QTest::newRow("kept") << "Stream read error." << "Stream read error.";
  }

  void UncaughtFailureReachesTheGeneralReport() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    TRecordingErrorDisplay errors;
    static_cast<TApplication *>(qApp)->SetErrorDisplay(&errors);
    TFailingObject failing;
    const QByteArray text = message.toUtf8();
    failing.Message = text.constData();
    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&failing, &first);
    QCOMPARE(errors.Reports, std::vector<std::string>{shown.toStdString()});
    QVERIFY(errors.Messages.empty());
    // Still running: the next event is handled (and reported) as well.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(failing.Handled, 2);
    QCOMPARE(errors.Reports.size(), std::size_t(2));
    static_cast<TApplication *>(qApp)->SetErrorDisplay(nullptr);
  }

  // Both error displays are titled alike; each closes with its own button.
  void ErrorBoxesShareOneTitleStyle_data() {
    QTest::addColumn<bool>("report");
    QTest::addColumn<int>("button");
    QTest::newRow("error message") << false << int(QMessageBox::Close);
    QTest::newRow("general error report") << true << int(QMessageBox::Ok);
  }

  void ErrorBoxesShareOneTitleStyle() {
    QFETCH(bool, report);
    QFETCH(int, button);
    QString title;
    QString text;
    bool hadButton = false;
    // The box runs its own loop; this looks for it from inside that loop.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box)
        return;
      title = box->windowTitle();
      text = box->text();
      QAbstractButton *close = box->button(static_cast<QMessageBox::StandardButton>(button));
      hadButton = close != nullptr;
      close ? close->click() : box->reject();
    });
    poll.start(10);
    TMessageBoxErrorDisplay display;
    if (report)
      display.ShowErrorReport("127.0.0.1:23: Connection refused.");
    else
      display.ShowErrorMessage("127.0.0.1:23: Invalid login");
    poll.stop();
    QCOMPARE(title, QStringLiteral("Tonegraph: Error"));
    QVERIFY(hadButton);
    QVERIFY(text.startsWith(QLatin1String("127.0.0.1:23: ")));
  }

  void TitleIsTonegraph() {
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Tonegraph"));
  }

  // A display name set on the application is appended by the toolkit to
  // every window title on Linux ("Error - Tonegraph"); unset, it follows the
  // application name, and captions read as the windows give them.
  void CaptionsGetNoApplicationSuffix() {
    QCoreApplication::setApplicationName(QStringLiteral("Probe"));
    const QString followed = QApplication::applicationDisplayName();
    QCoreApplication::setApplicationName(QStringLiteral("Tonegraph"));
    QCOMPARE(followed, QStringLiteral("Probe"));
  }
};

int main(int argc, char **argv) {
  TApplication app(argc, argv);
  TApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_Application.moc"
