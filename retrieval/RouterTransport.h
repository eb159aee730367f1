#pragma once
// What the reader needs from a connection to the router: open it, send text,
// take the bytes the router sends on the transport's own receiving thread,
// close it. Telnet and SSH both give the reader the same plain byte stream;
// only what happens before the first byte differs.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "TcpConnect.h"

class TRouterTransport {
public:
  using TDataHandler = std::function<void(const std::string &ABuffer)>;

  virtual ~TRouterTransport() = default;

  // Called on the receiving thread with non-empty data; set before Connect.
  virtual void SetDataHandler(TDataHandler AHandler) = 0;
  // Raises an ETonegraphError descendant when the connection cannot be had.
  virtual void Connect() = 0;
  virtual bool Connected() const = 0;
  // Safe in any state; once it returns, no data handler call runs or follows.
  virtual void Disconnect() = 0;
  // Never raises: write errors only show up as a missing answer.
  virtual void SendString(std::string_view AText) = 0;
  virtual void SetWriteTimeoutMs(std::uint32_t AValue) = 0;
  // The transport itself has logged on (SSH): the router's own account and
  // password prompts are then not expected, only answered when they come.
  virtual bool Authenticated() const { return false; }
  // Asked while Connect waits for the network; once it says true, Connect
  // gives up at once with EConnectStopped. Set before Connect, by the thread
  // that connects.
  void SetConnectStop(TConnectStop AStopped) { FConnectStop = std::move(AStopped); }

protected:
  TConnectStop FConnectStop;
};

// "192.168.1.1:23": the router as messages about a run name it.
std::string RouterAddress(const std::string &AHost, std::uint16_t APort);

// Raises "A Host is required" or "A Port is required", whatever the transport.
void CheckRouterAddress(const std::string &AHost, std::uint16_t APort);
