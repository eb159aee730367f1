#pragma once
// Known-hosts files in OpenSSH's format, read and written by us: one line per
// host key, "HOSTS TYPE BASE64 [COMMENT]", where HOSTS is a comma list of
// names, "[name]:port" for other ports than 22, patterns with * and ?,
// negations with !, or one name hashed as "|1|SALT|HMAC". Lines with a
// marker (@cert-authority, @revoked) are not ours to judge and are passed by.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SshRefusal.h"

struct TKnownHostLine {
  std::string Hosts;
  std::string Type;
  std::string Base64;
};

// None for blank lines, comments, marked lines and lines without a key.
std::optional<TKnownHostLine> ParseKnownHostLine(std::string_view ALine);
// How a known-hosts line names the router: "host", or "[host]:port".
std::string KnownHostName(std::string_view AHost, std::uint16_t APort);
// Whether the HOSTS field of a line names AName (as KnownHostName gives it).
bool KnownHostsMatch(std::string_view AHosts, std::string_view AName);
// "SHA256:" and the unpadded base64 of the key blob's SHA-256, as ssh-keygen
// -l prints it; empty when ABase64 is no base64.
std::string Sha256Fingerprint(std::string_view ABase64);

enum class THostKeyState { Known, Unknown, Changed };

struct THostKeyCheck {
  THostKeyState State = THostKeyState::Unknown;
  // For a changed key: where the other key stands, and its fingerprint.
  std::string File;
  int Line = 0;
  std::string OldFingerprint;
};

// The line RememberHostKey writes for AKey, without its line break.
std::string KnownHostLine(const TSshHostKey &AKey);

// Looks the key up in the files in order; files that do not exist count as
// empty. A line for the same host and key type with another key makes it
// changed, whatever other lines say.
THostKeyCheck CheckKnownHost(const std::vector<std::string> &AFiles, const TSshHostKey &AKey);
// Appends the key's line, creating the file and its folder when needed.
// Raises EFCreateError when it cannot.
void RememberHostKey(const std::string &AFile, const TSshHostKey &AKey);

// Tonegraph's own file: $XDG_CONFIG_HOME/tonegraph/known_hosts, or
// ~/.config/tonegraph/known_hosts; and the user's OpenSSH one.
std::string OwnKnownHostsFile();
std::string UserKnownHostsFile();

// A known-hosts line longer than this is passed by unread.
inline constexpr std::size_t MaxKnownHostLine = 64 * 1024;
