#pragma once
// A router address on 127.0.0.1 that never answers a connect: a listener
// whose accept queue is full and never accepted from, so the kernel drops
// every further SYN and a client's connect waits as it would for a host
// that is switched off.

#include <cstdint>
#include <vector>

class TUnansweredListener {
public:
  TUnansweredListener();
  ~TUnansweredListener();
  TUnansweredListener(const TUnansweredListener &) = delete;
  TUnansweredListener &operator=(const TUnansweredListener &) = delete;

  std::uint16_t Port() const { return FPort; }
  // The accept queue is full, as the listener itself reports it.
  bool Full() const { return FFull; }

private:
  int FListen = -1;
  std::uint16_t FPort = 0;
  std::vector<int> FFillers;
  bool FFull = false;
};
