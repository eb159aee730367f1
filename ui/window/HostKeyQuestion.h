#pragma once
// Asking the user whether to trust a router's SSH host key that no
// known-hosts file knows. The window asks with a message box; tests answer
// without showing anything modal.

#include <string>

#include "SshRefusal.h"

class IHostKeyQuestion {
public:
  virtual ~IHostKeyQuestion() = default;
  // True: trust the key and remember it.
  virtual bool TrustHostKey(const TSshHostKey &AKey) = 0;
};

// What the question says: the router, the key's type and its fingerprint as
// ssh-keygen -l prints it, so that the user can compare it with the router's.
std::string HostKeyQuestionText(const TSshHostKey &AKey);

class QWidget;

class TMessageBoxHostKeyQuestion : public IHostKeyQuestion {
public:
  explicit TMessageBoxHostKeyQuestion(QWidget *AParent = nullptr) : FParent(AParent) {}
  bool TrustHostKey(const TSshHostKey &AKey) override;

private:
  QWidget *FParent;
};
