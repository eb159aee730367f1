#pragma once
// The algorithms we offer an SSH server, and what to tell the user when the
// server offers none of them.

#include <optional>
#include <string>
#include <string_view>

// Comma lists as libssh takes them; the legacy ones include the defaults.
std::string KeyExchangeAlgorithms(bool ALegacy);
std::string HostKeyAlgorithms(bool ALegacy);
// Whether an algorithm is one we refuse as old unless told otherwise.
bool IsLegacyAlgorithm(std::string_view AName);

struct TNoCommonAlgorithm {
  std::string Message;
  // The server offers old algorithms that we did not: allowing them helps.
  bool LegacyOffered = false;
};

// From libssh's text of a failed negotiation ("kex error : no match for
// method kex algos: server [...], client [...]"), our message naming what
// the server offers; none when the text says something else.
// ALegacyAllowed: the old algorithms were offered too.
std::optional<TNoCommonAlgorithm> NoCommonAlgorithm(std::string_view ALibsshError, bool ALegacyAllowed);
