#include "RouterTransport.h"

#include "RetrievalExceptions.h"

void CheckRouterAddress(const std::string &AHost, std::uint16_t APort) {
  if (AHost.empty())
    throw ETelnetError("A Host is required");
  if (APort == 0)
    throw ETelnetError("A Port is required");
}

std::string RouterAddress(const std::string &AHost, std::uint16_t APort) {
  return AHost + ":" + std::to_string(APort);
}
