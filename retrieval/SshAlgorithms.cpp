#include "SshAlgorithms.h"

#include <array>
#include <vector>

namespace {

const char *const DefaultKeyExchange = "curve25519-sha256,curve25519-sha256@libssh.org,ecdh-sha2-nistp256,"
                                       "ecdh-sha2-nistp384,ecdh-sha2-nistp521,diffie-hellman-group18-sha512,"
                                       "diffie-hellman-group16-sha512,diffie-hellman-group-exchange-sha256,"
                                       "diffie-hellman-group14-sha256";
const char *const LegacyKeyExchange = "diffie-hellman-group14-sha1,diffie-hellman-group-exchange-sha1,"
                                      "diffie-hellman-group1-sha1";
const char *const DefaultHostKeys = "ssh-ed25519,ecdsa-sha2-nistp521,ecdsa-sha2-nistp384,ecdsa-sha2-nistp256,"
                                    "rsa-sha2-512,rsa-sha2-256";
// ssh-rsa is RSA signed with SHA-1.
const char *const LegacyHostKeys = "ssh-rsa";

constexpr std::array<std::string_view, 4> LegacyNames = {"diffie-hellman-group14-sha1",
                                                         "diffie-hellman-group-exchange-sha1",
                                                         "diffie-hellman-group1-sha1", "ssh-rsa"};

std::string Joined(const char *ADefault, const char *ALegacy, bool AWithLegacy) {
  return AWithLegacy ? std::string(ADefault) + "," + ALegacy : ADefault;
}

std::vector<std::string_view> Split(std::string_view AList) {
  std::vector<std::string_view> Names;
  while (!AList.empty()) {
    const std::size_t Comma = std::min(AList.find(','), AList.size());
    if (Comma > 0)
      Names.push_back(AList.substr(0, Comma));
    AList.remove_prefix(std::min(Comma + 1, AList.size()));
  }
  return Names;
}

// libssh's names of the negotiated methods, in our words.
std::string MethodWords(std::string_view AMethod) {
  if (AMethod == "kex algos")
    return "key exchange";
  if (AMethod == "server host key algo")
    return "host key";
  if (AMethod.substr(0, 10) == "encryption")
    return "encryption";
  if (AMethod.substr(0, 3) == "mac")
    return "message authentication";
  if (AMethod.substr(0, 11) == "compression")
    return "compression";
  return std::string(AMethod);
}

} // namespace

std::string KeyExchangeAlgorithms(bool ALegacy) { return Joined(DefaultKeyExchange, LegacyKeyExchange, ALegacy); }

std::string HostKeyAlgorithms(bool ALegacy) { return Joined(DefaultHostKeys, LegacyHostKeys, ALegacy); }

bool IsLegacyAlgorithm(std::string_view AName) {
  for (std::string_view Legacy : LegacyNames)
    if (AName == Legacy)
      return true;
  return false;
}

std::optional<TNoCommonAlgorithm> NoCommonAlgorithm(std::string_view ALibsshError, bool ALegacyAllowed) {
  const std::string_view Lead = "no match for method ";
  const std::size_t Start = ALibsshError.find(Lead);
  if (Start == std::string_view::npos)
    return std::nullopt;
  std::string_view Rest = ALibsshError.substr(Start + Lead.size());
  const std::size_t Colon = Rest.find(": server [");
  if (Colon == std::string_view::npos)
    return std::nullopt;
  const std::string Method = MethodWords(Rest.substr(0, Colon));
  Rest.remove_prefix(Colon + 10);
  const std::string_view Offered = Rest.substr(0, std::min(Rest.find(']'), Rest.size()));
  std::string Legacy;
  for (std::string_view Name : Split(Offered))
    if (IsLegacyAlgorithm(Name))
      Legacy += (Legacy.empty() ? "" : ", ") + std::string(Name);
  if (!Legacy.empty() && !ALegacyAllowed)
    return TNoCommonAlgorithm{"The router offers only old SSH algorithms for its " + Method + " (" + Legacy +
                                  "), which are weak and refused unless legacy SSH algorithms are allowed",
                              true};
  return TNoCommonAlgorithm{
      "No SSH algorithm in common with the router for its " + Method + "; it offers: " + std::string(Offered), false};
}
