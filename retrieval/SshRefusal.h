#pragma once
// What an SSH connection can refuse before the router's dialogue begins, and
// the host key it was about, so that a front end can ask about an unknown key
// and remember the answer.

#include <cstdint>
#include <string>

enum class TSshRefusal {
  None,
  // The router refused every way we tried to log on; the reason names the
  // ways it accepts.
  AuthenticationRefused,
  // No known-hosts file knows the router's key.
  HostKeyUnknown,
  // A known-hosts file knows another key for the router: never accepted.
  HostKeyChanged,
  // No key exchange, host key or cipher algorithm both sides accept.
  NoCommonAlgorithm,
};

// "authentication refused", "host key unknown", ...
const char *SshRefusalName(TSshRefusal ARefusal);

struct TSshHostKey {
  std::string Host;
  std::uint16_t Port = 22;
  // As a known-hosts line names it: "ssh-ed25519", "ssh-rsa", ...
  std::string Type;
  // The key's blob in base64, as a known-hosts line holds it.
  std::string Base64;
  // "SHA256:" and the unpadded base64 hash, as ssh-keygen -l prints it.
  std::string Fingerprint;
};
