#include "TcpConnect.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "RetrievalExceptions.h"

namespace {

// How often a connect that waits asks whether the user gave it up: well
// within the half second a stop may take.
constexpr int StopCheckMs = 50;

std::string ErrorText(int AError) { return std::strerror(AError); }

std::vector<sockaddr_in> ResolveIPv4(const std::string &AHost, std::uint16_t APort) {
  sockaddr_in Address{};
  Address.sin_family = AF_INET;
  Address.sin_port = htons(APort);
  if (inet_pton(AF_INET, AHost.c_str(), &Address.sin_addr) == 1)
    return {Address};
  addrinfo Hints{};
  Hints.ai_family = AF_INET;
  Hints.ai_socktype = SOCK_STREAM;
  addrinfo *Found = nullptr;
  const int Status = getaddrinfo(AHost.c_str(), nullptr, &Hints, &Found);
  if (Status != 0)
    throw ETelnetError(Status == EAI_SYSTEM ? ErrorText(errno) : gai_strerror(Status));
  std::vector<sockaddr_in> Addresses;
  for (addrinfo *Entry = Found; Entry; Entry = Entry->ai_next) {
    sockaddr_in One;
    std::memcpy(&One, Entry->ai_addr, sizeof One);
    One.sin_port = htons(APort);
    Addresses.push_back(One);
  }
  freeaddrinfo(Found);
  return Addresses;
}

// Waits for a connect under way; 0, ETIMEDOUT, or the socket's error.
int AwaitConnect(int ASocket, std::uint32_t ATimeoutMs, const TConnectStop &AStopped) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeoutMs);
  for (;;) {
    const long long Left =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count();
    if (Left <= 0)
      return ETIMEDOUT;
    pollfd Wait{ASocket, POLLOUT, 0};
    const int Ready = poll(&Wait, 1, static_cast<int>(std::min<long long>(Left, StopCheckMs)));
    if (Ready < 0 && errno != EINTR)
      return errno;
    if (Ready > 0) {
      int Error = 0;
      socklen_t Size = sizeof Error;
      return getsockopt(ASocket, SOL_SOCKET, SO_ERROR, &Error, &Size) == 0 ? Error : errno;
    }
    if (AStopped && AStopped())
      throw EConnectStopped("Connection attempt stopped");
  }
}

// A blocking connect that the peer never answers would take the system's
// two minutes, and nobody could stop it; waiting ourselves lets us give up
// sooner, or at once when asked. Returns 0 or errno.
int ConnectWithin(int ASocket, const sockaddr_in &AAddress, std::uint32_t ATimeoutMs, const TConnectStop &AStopped) {
  const int Flags = fcntl(ASocket, F_GETFL);
  fcntl(ASocket, F_SETFL, Flags | O_NONBLOCK);
  int Error = 0;
  if (connect(ASocket, reinterpret_cast<const sockaddr *>(&AAddress), sizeof AAddress) != 0) {
    Error = errno;
    if (Error == EINPROGRESS)
      Error = AwaitConnect(ASocket, ATimeoutMs, AStopped);
  }
  fcntl(ASocket, F_SETFL, Flags);
  return Error;
}

} // namespace

int OpenTcpConnection(const std::string &AHost, std::uint16_t APort, std::uint32_t ATimeoutMs,
                      const TConnectStop &AStopped) {
  int Error = 0;
  for (const sockaddr_in &Address : ResolveIPv4(AHost, APort)) {
    const int Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Socket < 0)
      throw ETelnetError(ErrorText(errno));
    try {
      Error = ConnectWithin(Socket, Address, ATimeoutMs, AStopped);
    } catch (...) {
      close(Socket);
      throw;
    }
    if (Error == 0)
      return Socket;
    close(Socket);
  }
  throw ETelnetError(ErrorText(Error ? Error : EHOSTUNREACH));
}
