#include "UnansweredListener.h"

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Loopback(std::uint16_t APort) {
  sockaddr_in Address{};
  Address.sin_family = AF_INET;
  Address.sin_port = htons(APort);
  Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return Address;
}

// For a listener, TCP_INFO gives the connections waiting to be accepted.
unsigned QueuedConnections(int AListen) {
  tcp_info Info{};
  socklen_t Size = sizeof Info;
  return getsockopt(AListen, IPPROTO_TCP, TCP_INFO, &Info, &Size) == 0 ? Info.tcpi_unacked : 0;
}

} // namespace

// A backlog of 0 holds one connection; once the kernel has queued it, the
// queue is full. The queue is read, not guessed: each wait polls what the
// listener reports, up to a deadline.
TUnansweredListener::TUnansweredListener() {
  FListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in Address = Loopback(0);
  socklen_t Size = sizeof Address;
  if (FListen < 0 || bind(FListen, reinterpret_cast<sockaddr *>(&Address), sizeof Address) != 0 ||
      listen(FListen, 0) != 0 || getsockname(FListen, reinterpret_cast<sockaddr *>(&Address), &Size) != 0)
    return;
  FPort = ntohs(Address.sin_port);
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!FFull && std::chrono::steady_clock::now() < Deadline) {
    if (FFillers.size() < 4) {
      const int Filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      const sockaddr_in Target = Loopback(FPort);
      connect(Filler, reinterpret_cast<const sockaddr *>(&Target), sizeof Target);
      FFillers.push_back(Filler);
    }
    FFull = QueuedConnections(FListen) >= 1;
    if (!FFull)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TUnansweredListener::~TUnansweredListener() {
  for (const int Filler : FFillers)
    close(Filler);
  if (FListen >= 0)
    close(FListen);
}
