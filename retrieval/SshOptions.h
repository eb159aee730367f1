#pragma once
// How a retrieval reaches the router over SSH, when it does.

#include <string>

struct TSshOptions {
  bool Enabled = false;
  // A private key file for public key authentication, tried before the
  // password; empty: the password alone.
  std::string Identity;
  // Our known-hosts file; empty: Tonegraph's own, with the user's OpenSSH
  // file read as well. A file named here is the only one read and written.
  std::string KnownHosts;
  // An unknown host key is remembered and accepted instead of refused.
  bool AcceptNewHostKey = false;
  // Also offer the old, weak key exchange and host key algorithms.
  bool LegacyAlgorithms = false;
};
