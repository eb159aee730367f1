// What of SSH's material we read ourselves: a known-hosts line and a host
// name (the input split at its first NUL byte), and libssh's text of a
// failed negotiation. Properties: a line that parses has a key whose
// fingerprint is a SHA-256 one; the line we would write for a host and that
// key parses back to the same key and names that host (what we write, we can
// read); a message about algorithms is never empty.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "KnownHosts.h"
#include "SshAlgorithms.h"

namespace {

void Require(bool ACondition) {
  if (!ACondition)
    std::abort();
}

// SHA256: and 32 bytes in unpadded base64.
constexpr std::size_t FingerprintSize = 7 + 43;

// A name we could have been given: no blanks, commas, patterns or brackets.
bool PlainName(std::string_view AName) {
  return !AName.empty() && AName.find_first_of(" \t\r\n,*?![]|#@") == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  const std::string_view Input(reinterpret_cast<const char *>(AData), ASize);
  const std::size_t Nul = Input.find('\0');
  const std::string_view Line = Input.substr(0, Nul);
  const std::string_view Name = Nul == std::string_view::npos ? std::string_view() : Input.substr(Nul + 1);

  if (const auto Parsed = ParseKnownHostLine(Line)) {
    Require(Sha256Fingerprint(Parsed->Base64).size() == FingerprintSize);
    KnownHostsMatch(Parsed->Hosts, Name);
    if (PlainName(Name)) {
      const TSshHostKey Key{std::string(Name), static_cast<std::uint16_t>(ASize), Parsed->Type, Parsed->Base64, ""};
      const auto Back = ParseKnownHostLine(KnownHostLine(Key));
      Require(Back && Back->Type == Key.Type && Back->Base64 == Key.Base64);
      Require(KnownHostsMatch(Back->Hosts, KnownHostName(Key.Host, Key.Port)));
    }
  }
  for (const bool Legacy : {false, true})
    if (const auto NoCommon = NoCommonAlgorithm(Input, Legacy))
      Require(!NoCommon->Message.empty());
  return 0;
}
