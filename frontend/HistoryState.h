#pragma once
// The history database the window has open: its captures, the snapshots of
// the latest ones joined to the snapshot list, and the range of time whose
// captures the charts' envelope covers.

#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Capture.h"
#include "LineEvent.h"
#include "Timeline.h"

class TDrayData;
class THistoryStore;
class TSnapshotList;
struct TToneEnvelope;

// Called before each step of a long read; false stops the read there.
using THistoryStep = std::function<bool()>;

// The snapshots an opened database brings to the list, oldest first.
struct THistoryJoin {
  std::vector<std::unique_ptr<TDrayData>> Snapshots;
  int Failures = 0;          // captures whose snapshot could not be read
  std::string FirstFailure;  // why the first of them could not
};

class THistoryState {
public:
  // The list holds whole snapshots; beyond the latest ones the timeline and
  // the envelope still cover every capture.
  static constexpr std::size_t ListLimit = 200;

  THistoryState();
  ~THistoryState();
  THistoryState(const THistoryState &) = delete;
  THistoryState &operator=(const THistoryState &) = delete;

  // Opens the database and reads its captures in place of the one open
  // before, with no range and no router chosen. On EHistoryError nothing
  // changes.
  void Open(const std::string &AFileName);
  // Reads the captures that another program (a watch) has added since the
  // last read, and their events; gives how many there were. Reads nothing
  // else: cheap enough to ask every second.
  std::size_t Follow();
  // The id of the latest capture read: ReadSnapshots after it takes only
  // what Follow brought.
  std::int64_t LastId() const { return FLastId; }
  // The routers whose captures the database holds, sorted.
  const std::vector<std::string> &Routers() const { return FRouters; }
  // Keeps the list, the timeline, the waterfall and the envelope to one
  // router's captures; none: every router's.
  void ChooseRouter(std::optional<std::string> ARouter) { FRouter = std::move(ARouter); }
  const std::optional<std::string> &Router() const { return FRouter; }
  // The name of a capture's list entry: HistoryEntryName with its place
  // among the captures of the same second and router, in the order stored.
  std::string EntryName(const TCapture &ACapture) const;
  const THistoryStore *Store() const { return FStore.get(); }
  const std::vector<TCapture> &Captures() const { return FCaptures; }
  // Every event of the database, in the order of time.
  const std::vector<TLineEvent> &Events() const { return FEvents; }
  // The latest ACount events of the router whose snapshot has the list entry
  // AEntryName, oldest first.
  std::vector<TLineEvent> LastEventsOf(const std::string &AEntryName, std::size_t ACount) const;
  // The successful captures whose snapshots the list takes (the latest
  // ListLimit), and those left out for being older.
  std::size_t Listed() const;
  std::size_t Unlisted() const;
  // The snapshots of the latest successful captures (of the router chosen)
  // whose entries the list does not hold yet, named as their entries read:
  // opening a database again brings only the captures made since. With
  // AAfter only captures stored after that one.
  THistoryJoin ReadSnapshots(const TSnapshotList &AList, const THistoryStep &AStep, std::int64_t AAfter = 0) const;
  std::string StatusText() const;

  void ChooseRange(std::optional<TTimeRange> ARange) { FRange = ARange; }
  const std::optional<TTimeRange> &Range() const { return FRange; }
  // How many captures of AProfile in the range the envelope reads.
  int EnvelopeCaptures(const std::string &AProfile) const;
  // None when no capture of AProfile lies in the range, or the read stopped.
  std::optional<TToneEnvelope> Envelope(const std::string &AProfile, const THistoryStep &AStep) const;

private:
  std::optional<std::string> From() const;
  std::optional<std::string> To() const;
  // Whether ACapture is of the router chosen, when one is.
  bool Chosen(const TCapture &ACapture) const;
  std::vector<const TCapture *> ListedCaptures() const;
  void AddRouterOf(const TCapture &ACapture);

  std::unique_ptr<THistoryStore> FStore;
  std::vector<TCapture> FCaptures;
  std::vector<TLineEvent> FEvents;
  std::optional<TTimeRange> FRange;
  std::int64_t FLastId = 0;
  std::vector<std::string> FRouters;
  std::optional<std::string> FRouter;
};

// A capture's entry in the list: its time as people read it, then the
// router: "2026-12-01 10:00:00 Vigor". The second and later capture of a
// router in one second carry their place after the seconds, three digits at
// least so that they sort in order: "2026-12-01 10:00:00#002 Vigor".
std::string HistoryEntryName(const TCapture &ACapture, int ASequence = 1);
// The router a capture's name, or a list entry's, names: "Vigor" of "Vigor",
// "20261201-100000-Vigor.draydata", "20261201-100000-Vigor",
// "2026-12-01 10:00:00 Vigor" and "2026-12-01 10:00:00#002 Vigor".
std::string RouterOfName(const std::string &AName);
// The capture's time a list entry of a history capture begins with; none
// for any other name.
std::optional<std::time_t> HistoryEntryTime(const std::string &AName);
