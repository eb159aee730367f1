#pragma once
// OpenSSH's own sshd, started unprivileged where it can be, on a loopback
// port with its own configuration, host key and authorized keys, and a
// ForceCommand that holds the simulated router's dialogue on standard input
// and output. Stopped when the object goes.

#include <sys/types.h>

#include <string>

#include "TestFiles.h"

class TOpenSshServer {
public:
  // Empty when this machine can run the test; else why it cannot.
  static std::string Missing();

  // Makes the keys and the configuration in AFolder and starts sshd, whose
  // forced command is ACommand. Port() is 0 when it did not come up.
  TOpenSshServer(const TTempFolder &AFolder, const std::string &ACommand);
  ~TOpenSshServer();
  TOpenSshServer(const TOpenSshServer &) = delete;
  TOpenSshServer &operator=(const TOpenSshServer &) = delete;

  int Port() const { return FPort; }
  // The private key the server lets in, without passphrase.
  const std::string &Identity() const { return FIdentity; }
  // What ssh-keygen -l says of the host key: "256 SHA256:... (ED25519)".
  const std::string &HostKeyPrint() const { return FHostKeyPrint; }
  // What sshd has said so far.
  std::string Log() const;

private:
  bool Start(int APort);

  const TTempFolder &FFolder;
  std::string FCommand;
  std::string FIdentity;
  std::string FHostKeyPrint;
  pid_t FPid = -1;
  int FPort = 0;
};

// The name of the user this test runs as.
std::string CurrentUser();
