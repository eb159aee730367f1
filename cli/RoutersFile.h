#pragma once
// The routers of a fleet watch (tonegraph-cli watch --routers FILE), in a
// text file that users write by hand: one section per router, its name in
// brackets, then "key = value" lines; "#" starts a comment line.
//
//   [office]
//   host = 192.168.1.1
//   user = admin
//   password-file = office.password
//   every = 1m
//
// Parsing is strict: anything the file does not say right is refused with
// the file's name and the line, before any router is polled.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Exceptions.h"

// What is wrong with a routers file: "routers.conf:7: unknown key "colour"".
class ERoutersFile : public ETonegraphError {
public:
  using ETonegraphError::ETonegraphError;
};

struct TFleetRouter {
  std::string Name;  // the name its captures are stored and labelled under
  int Line = 0;      // of its section, for messages
  std::string Host;
  std::optional<std::uint16_t> Port;  // none: the transport's own
  std::string User;
  std::string PasswordFile;  // as written: a relative path is relative to the routers file
  std::string RouterName = "DrayTek";  // the name in the router's prompt
  std::optional<std::chrono::milliseconds> Every;  // none: the watch's --every
  std::optional<int> BinsEvery;                    // none: the watch's --bins-every
  bool Ssh = false;
  bool AcceptNewHostKey = false;
  bool LegacySshAlgorithms = false;
  std::string KnownHosts;
  std::string Identity;

  bool operator==(const TFleetRouter &) const = default;
};

// The routers AText names, in the order written. AFileName is for messages.
// Raises ERoutersFile.
std::vector<TFleetRouter> ParseRoutersText(const std::string &AText, const std::string &AFileName);

// The routers as a file ParseRoutersText reads back as the same (lines aside).
std::string RoutersText(const std::vector<TFleetRouter> &ARouters);

// The file's text, refused past a size no hand-written file reaches.
std::string ReadRoutersFile(const std::string &AFileName);

// A relative path of a routers file taken as relative to the file's folder.
std::string BesideRoutersFile(const std::string &ARoutersFile, const std::string &APath);
