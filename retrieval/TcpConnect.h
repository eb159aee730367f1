#pragma once
// Opening the TCP connection to the router, shared by the Telnet and the SSH
// transport: IPv4, a time limit of our own, and a way for the user to give
// the attempt up while it waits.

#include <cstdint>
#include <functional>
#include <string>

// Asked while a connect waits; true gives the attempt up.
using TConnectStop = std::function<bool()>;

// A connected socket (blocking, close-on-exec). Raises ETelnetError with the
// system's text when no address answers in ATimeoutMs, EConnectStopped as
// soon as AStopped says so.
int OpenTcpConnection(const std::string &AHost, std::uint16_t APort, std::uint32_t ATimeoutMs,
                      const TConnectStop &AStopped);
