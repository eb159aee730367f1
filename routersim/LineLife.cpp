#include "LineLife.h"

namespace {

constexpr double ChangedTapM = 20;
constexpr TLineDisturber ChangedStation{10.12, 25};
constexpr double ChangedNoiseDb = 5;

TLineSetup Changed(const TLineSetup &ALine) {
  TLineSetup Line = ALine;
  Line.TapLengthM = ALine.TapLengthM > 0 ? 0 : ChangedTapM;
  Line.Disturbers.push_back(ChangedStation);
  Line.NoiseShiftDb += ChangedNoiseDb;
  return Line;
}

// The connections before AConnection since the last resync, and after it
// how many had a burst.
TShowtimeState ShowtimeAt(const TLineLifeOptions &ALife, int AConnection) {
  const int Since = ALife.ResyncEvery > 0 ? (AConnection - 1) % ALife.ResyncEvery : AConnection - 1;
  const int First = AConnection - Since;
  TShowtimeState State;
  State.Seconds = static_cast<std::int64_t>(SecondsPerConnection) * (Since + 1);
  State.CRC = 2 * (Since + 1);
  if (ALife.BurstEvery > 0)
    State.CRC += BurstCRCErrors * (AConnection / ALife.BurstEvery - (First - 1) / ALife.BurstEvery);
  return State;
}

} // namespace

TLineMoment LineMomentAt(const TLineLifeOptions &ALife, const TLineSetup &ALine, int AConnection) {
  TLineMoment Moment;
  Moment.Line = ALife.ChangeEvery > 0 && (AConnection - 1) / ALife.ChangeEvery % 2 == 1 ? Changed(ALine) : ALine;
  if (ALife.Lives())
    Moment.Showtime = ShowtimeAt(ALife, AConnection);
  if (ALife.ResyncEvery > 0 && ALife.DownFor > 0)
    Moment.Down = (AConnection - 1) % ALife.ResyncEvery >= ALife.ResyncEvery - ALife.DownFor;
  return Moment;
}

const char *CheckLineLife(const TLineLifeOptions &ALife) {
  if (ALife.DownFor > 0 && ALife.ResyncEvery <= ALife.DownFor)
    return "--down-for needs --resync-every above it: the line comes back with a resync";
  return "";
}
