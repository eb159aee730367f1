#pragma once
// The simulated router's SSH side, on libssh's server API: a host key, the
// logon, a shell on a terminal, and the shell's bytes passed to and from the
// router's dialogue, which runs as over Telnet but without Telnet's framing.

#include <functional>
#include <string>

#include "RouterSimOptions.h"

// The router's private host key, as text that libssh reads back.
class TRouterHostKey {
public:
  // Loaded from AOptions.HostKeyFile, or made (and saved there when a file
  // is named). RSA when only the old algorithms are offered, else Ed25519.
  // Raises ETonegraphError when the file cannot be read or written.
  explicit TRouterHostKey(const TRouterSimOptions &AOptions);
  const std::string &Text() const { return FText; }
  // Another key of the same kind, never saved.
  std::string Fresh() const;

private:
  bool FRsa;
  std::string FText;
};

// Serves one SSH connection on ASocket (taken over and closed) with the host
// key AKeyText. Once the client has a shell, ADialogue runs on its own
// thread with a socket that carries the shell's bytes, and owns that socket.
// Returns when both have ended, or at once when AStopFd becomes readable.
void ServeSsh(int ASocket, int AStopFd, const TRouterSimOptions &AOptions, const std::string &AKeyText,
              const std::function<void(int ASocket)> &ADialogue);
