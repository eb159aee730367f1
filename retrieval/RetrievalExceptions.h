#pragma once
// Failures of the retrieval layer, in the system's own words.

#include "Exceptions.h"
#include "SshRefusal.h"

// The Telnet connection could not be opened: "A Host is required",
// "A Port is required", or the operating system's socket error text.
class ETelnetError : public ETonegraphError {
public:
  using ETonegraphError::ETonegraphError;
};

// The user gave the connect up while it waited: no failure, a stop.
class EConnectStopped : public ETonegraphError {
public:
  using ETonegraphError::ETonegraphError;
};

// The reader's own logon failures; Execute turns them into its error flag.
class EDrayTelnetReader : public ETonegraphError {
public:
  using ETonegraphError::ETonegraphError;
};

// The SSH connection could not be opened or used: host, port, the network,
// or libssh's own failure. The message is ours, libssh's text quoted in it.
class ESshError : public ETonegraphError {
public:
  using ETonegraphError::ETonegraphError;
};

// The SSH server or our host key check refused the connection. Not a failure
// of the run but a refusal, which the outcome carries with its kind.
class ESshRefused : public ETonegraphError {
public:
  ESshRefused(TSshRefusal AKind, const std::string &AMessage, TSshHostKey AHostKey = {},
              bool ALegacyOffered = false)
      : ETonegraphError(AMessage), FKind(AKind), FHostKey(std::move(AHostKey)), FLegacyOffered(ALegacyOffered) {}
  TSshRefusal Kind() const { return FKind; }
  const TSshHostKey &HostKey() const { return FHostKey; }
  bool LegacyOffered() const { return FLegacyOffered; }

private:
  TSshRefusal FKind;
  TSshHostKey FHostKey;
  bool FLegacyOffered;
};
