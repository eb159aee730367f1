#pragma once
// The port field follows the Telnet/SSH choice (23 or 22) until the user
// types a port of his own. A port read from a configuration file counts as
// typed unless it is the default of the transport the file names.

#include <optional>

class TPortChoice {
public:
  static int DefaultPort(bool ASsh);
  void Typed() { FTyped = true; }
  void Loaded(int APort, bool ASsh) { FTyped = APort != DefaultPort(ASsh); }
  // The port to show once the choice is ASsh; none: the field stays.
  std::optional<int> PortFor(bool ASsh) const;

private:
  bool FTyped = false;
};
