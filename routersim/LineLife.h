#pragma once
// A simulated line that lives: it resyncs, goes down, changes and takes
// bursts of errors on a schedule counted in connections, so that a history
// of a watch on it holds every kind of event at known places. Each
// connection finds the line SecondsPerConnection later than the one before.

#include <cstdint>

#include "LineSetup.h"

struct TLineLifeOptions {
  int ResyncEvery = 0;  // every Nth connection finds the line trained again, its counters from zero
  int DownFor = 0;      // the last N connections before each resync are closed at once: the router is down
  int ChangeEvery = 0;  // every N connections the line turns into its changed self, and back
  int BurstEvery = 0;   // every Nth connection finds BurstCRCErrors more CRC errors
  bool operator==(const TLineLifeOptions &) const = default;
  bool Lives() const { return ResyncEvery > 0 || ChangeEvery > 0 || BurstEvery > 0; }
};

inline constexpr int SecondsPerConnection = 900;
inline constexpr std::int64_t BurstCRCErrors = 5000;

// The Showtime counters the router reports.
struct TShowtimeState {
  std::int64_t Seconds = 145464;
  std::int64_t CRC = 0;
  bool operator==(const TShowtimeState &) const = default;
};

struct TLineMoment {
  bool Down = false;
  TLineSetup Line;
  TShowtimeState Showtime;
};

// The line at the AConnection-th connection (from 1). Changed, it has the
// tap it lacked (20 m) or lacks the one it had, a station at 10.12 MHz (30 m
// amateur band) and 5 dB more crosstalk, which takes the margin to 1 dB and
// the rates down.
TLineMoment LineMomentAt(const TLineLifeOptions &ALife, const TLineSetup &ALine, int AConnection);

// "" when the schedule can be kept, else why not ("--down-for needs
// --resync-every above it").
const char *CheckLineLife(const TLineLifeOptions &ALife);
