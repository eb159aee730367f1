#pragma once
// The client side of one SSH connection to the router's command line, on
// libssh: checks the router's host key against the known-hosts files, logs
// on with a key and/or the password, opens a shell on a terminal, and then
// hands the reader the shell's bytes as the Telnet client hands it its data.
// libssh wants one thread at a time on a session: every call on it is made
// under FLock, and the lock is never held while waiting for the network.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "RouterTransport.h"
#include "SshOptions.h"
#include "SshRefusal.h"

struct ssh_session_struct;
struct ssh_channel_struct;

class TSshClient : public TRouterTransport {
public:
  explicit TSshClient(TSshOptions AOptions);
  ~TSshClient() override;
  TSshClient(const TSshClient &) = delete;
  TSshClient &operator=(const TSshClient &) = delete;

  void SetHost(std::string AHost) { FHost = std::move(AHost); }
  void SetPort(std::uint16_t APort) { FPort = APort; }
  void SetLogon(std::string AUser, std::string APassword);
  // For the connect, the key exchange and each step of the logon.
  void SetConnectTimeoutMs(std::uint32_t AValue) { FConnectTimeoutMs = AValue; }
  void SetWriteTimeoutMs(std::uint32_t AValue) override { FWriteTimeoutMs = AValue; }

  void SetDataHandler(TDataHandler AHandler) override { FHandler = std::move(AHandler); }
  // Raises ESshRefused when the host key or the logon is refused, or no
  // algorithm is common; ETelnetError, as over Telnet, for an empty host,
  // port zero or a TCP connection that cannot be opened; EConnectStopped as
  // the connect stop asks; ESshError when SSH itself cannot be had.
  void Connect() override;
  bool Connected() const override { return FOpen.load(); }
  void Disconnect() override;
  void SendString(std::string_view AText) override;
  bool Authenticated() const override { return true; }

  // Every chunk handed on at most this big.
  static constexpr std::size_t MaxDelivery = 64 * 1024;

private:
  void OpenSession();
  void VerifyHostKey();
  TSshHostKey ServerHostKey();
  void Authenticate();
  bool TryIdentity();
  bool TryKeyboardInteractive();
  void OpenShell();
  [[noreturn]] void RaiseSessionError(const std::string &AWhat);
  void ReceiveLoop();
  bool ReceiveSome(std::string &AData);
  void Wake();
  void GiveUpConnection();
  void FreeSession();

  TSshOptions FOptions;
  std::string FHost;
  std::uint16_t FPort = 22;
  std::string FUser;
  std::string FPassword;
  std::uint32_t FConnectTimeoutMs = 10000;
  std::uint32_t FWriteTimeoutMs = 10000;
  TDataHandler FHandler;
  std::mutex FLock;
  ssh_session_struct *FSession = nullptr;
  ssh_channel_struct *FChannel = nullptr;
  int FWakeFd = -1;
  std::atomic<bool> FOpen{false};
  std::atomic<bool> FStopping{false};
  std::thread FReceiver;
  std::atomic<std::thread::id> FReceiverId{};
};
