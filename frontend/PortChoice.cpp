#include "PortChoice.h"

#include "Configuration.h"

int TPortChoice::DefaultPort(bool ASsh) { return ASsh ? DefaultSshPort : DefaultTelnetPort; }

std::optional<int> TPortChoice::PortFor(bool ASsh) const {
  if (FTyped)
    return std::nullopt;
  return DefaultPort(ASsh);
}
