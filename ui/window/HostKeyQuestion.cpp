#include "HostKeyQuestion.h"

#include <QMessageBox>

#include "KnownHosts.h"
#include "MessageBoxErrorDisplay.h"

std::string HostKeyQuestionText(const TSshHostKey &AKey) {
  return "The router " + KnownHostName(AKey.Host, AKey.Port) +
         " shows an SSH host key that Tonegraph does not know yet:\n\n" + AKey.Type + " " + AKey.Fingerprint +
         "\n\nIf it is the key your router shows (on its own console, or with ssh-keygen -l), trust it: Tonegraph "
         "then remembers it and refuses any other key for this router. Trust this key?";
}

bool TMessageBoxHostKeyQuestion::TrustHostKey(const TSshHostKey &AKey) {
  QMessageBox box(QMessageBox::Question, MessageBoxTitle(QStringLiteral("Unknown SSH host key")),
                  QString::fromStdString(HostKeyQuestionText(AKey)), QMessageBox::Yes | QMessageBox::No, FParent);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}
