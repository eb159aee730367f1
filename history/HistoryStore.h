#pragma once
// A database file of captures (SQLite, WAL). Each capture is written in one
// transaction: a process killed at any moment leaves every completed capture
// and nothing half-written. Snapshots are stored compressed, most of them as
// what differs from an earlier full snapshot of the same line (its base), and
// come back byte for byte. The file carries this program's application id
// and a schema version, checked on open. What only reads opens it read-only:
// it then writes nothing into the file, and opens on read-only media too.
//
//   THistoryStore Store("line.tgdb", THistoryStore::TOpen::CreateIfMissing);
//   Store.AddSnapshot(Data, "2026-12-10T21:45:04Z");
//   for (const TCapture &Capture : Store.Captures()) ...

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Capture.h"
#include "EventDetection.h"
#include "LineEvent.h"
#include "ToneSeries.h"

namespace SQLite {
class Database;
class Column;
class Statement;
}
class TDrayData;
struct TRetentionPolicy;

class THistoryStore {
public:
  // ReadOnly: an existing history, never written, not even upgraded.
  // CreateIfMissing: made when missing, upgraded in place when older.
  enum class TOpen { ReadOnly, CreateIfMissing };
  // 2: captures may be partial (the column "partial").
  // 3: snapshots and per-tone series compressed, snapshots against a base.
  // 4: events, found as each capture is stored (and for the captures of an
  //    older database as it is upgraded).
  static constexpr int SchemaVersion = 4;
  // A full snapshot at least every FullEvery snapshots of a line, so that any
  // snapshot decodes from at most itself and one base.
  static constexpr int FullEvery = 32;

  // EHistoryError: "Cannot open history "%s". %s", ""%s" is not a Tonegraph
  // history database", ""%s" was written by a newer Tonegraph (schema %d)".
  THistoryStore(const std::string &AFileName, TOpen AOpen);
  ~THistoryStore();
  THistoryStore(const THistoryStore &) = delete;
  // Whether AFileName starts as every SQLite database does: worth opening as
  // a history (the store then tells a history from another program's file).
  static bool IsDatabaseFile(const std::string &AFileName);
  THistoryStore &operator=(const THistoryStore &) = delete;

  // A snapshot that was captured: its file bytes, key figures and per-tone
  // series; the name is the snapshot's. APartial says what a snapshot that
  // lacks something lacks, and why; empty for a complete one. Gives the
  // capture's id.
  std::int64_t AddSnapshot(const TDrayData &AData, const std::string &ATime);
  std::int64_t AddSnapshot(const TDrayData &AData, const std::string &ATime, const std::string &AName,
                           const std::string &APartial = {});
  // A capture that failed, with why.
  std::int64_t AddFailure(const std::string &ATime, const std::string &AName, const std::string &AError);

  // Which captures a reading takes: From and To bound the time, both
  // included; of those only the Last when given; only those stored after
  // the capture After (ids grow as captures are added); only those of the
  // Router (as RouterOfCaptureName tells it from the capture's name).
  struct TCaptureRange {
    std::optional<std::string> From, To;
    std::optional<std::int64_t> Last;
    std::optional<std::int64_t> After = std::nullopt;
    std::optional<std::string> Router = std::nullopt;
  };
  // In the order of their time, then of their ids; AFrom and ATo bound the
  // time, both included.
  std::vector<TCapture> Captures(const std::optional<std::string> &AFrom = {},
                                 const std::optional<std::string> &ATo = {}) const;
  // The same one by one, whatever their number, without holding them.
  void ForEachCapture(const TCaptureRange &ARange, const std::function<void(const TCapture &)> &AEach) const;
  // How many ForEachCapture would call back for.
  std::int64_t CaptureCount(const TCaptureRange &ARange) const;
  // The routers of the captures, as RouterOfCaptureName tells them, sorted.
  std::vector<std::string> Routers() const;
  // The profile of the latest successful capture in the range; empty for none.
  std::string LatestProfile(const std::optional<std::string> &AFrom, const std::optional<std::string> &ATo) const;
  // The events of the captures, in the order of their time, then of their
  // ids; AFrom and ATo bound the time, both included; ARouter keeps one
  // router's. None in a database older than events.
  std::vector<TLineEvent> Events(const std::optional<std::string> &AFrom = {},
                                 const std::optional<std::string> &ATo = {},
                                 const std::optional<std::string> &ARouter = {}) const;
  // The events that capture revealed.
  std::vector<TLineEvent> EventsOfCapture(std::int64_t AId) const;
  // The events of the captures stored after the capture AId.
  std::vector<TLineEvent> EventsAfterCapture(std::int64_t AId) const;
  // The bytes SaveToFile wrote for that capture. EHistoryError "No capture %d
  // with a snapshot in "%s"" for an id without one.
  std::string SnapshotBytes(std::int64_t AId) const;
  // The tone reads below take ARouter, when given, to keep that router's
  // captures only.
  // How many captures ForEachToneSeries would call back for.
  int ToneSeriesCount(const std::string &AProfile, const std::optional<std::string> &AFrom,
                      const std::optional<std::string> &ATo, const std::optional<std::string> &ARouter = {}) const;
  // Those captures' count and the times of the first and the last of them
  // (empty when there is none).
  struct TToneSpan {
    int Count = 0;
    std::string First, Last;
  };
  TToneSpan ToneSeriesSpan(const std::string &AProfile, const std::optional<std::string> &AFrom,
                           const std::optional<std::string> &ATo, const std::optional<std::string> &ARouter = {}) const;
  // The profile of the latest successful capture in the range that has
  // per-tone series; none when no capture there has.
  std::optional<std::string> LatestToneProfile(const std::optional<std::string> &AFrom,
                                               const std::optional<std::string> &ATo,
                                               const std::optional<std::string> &ARouter = {}) const;
  // Calls AEach with the per-tone series of every successful capture in the
  // range whose profile is AProfile.
  void ForEachToneSeries(const std::string &AProfile, const std::optional<std::string> &AFrom,
                         const std::optional<std::string> &ATo,
                         const std::function<void(const TToneSeries &)> &AEach,
                         const std::optional<std::string> &ARouter = {}) const;
  // The same, each with its capture's time.
  void ForEachTimedToneSeries(const std::string &AProfile, const std::optional<std::string> &AFrom,
                              const std::optional<std::string> &ATo,
                              const std::function<void(const std::string &ATime, const TToneSeries &)> &AEach,
                              const std::optional<std::string> &ARouter = {}) const;

  const std::string &FileName() const { return FFileName; }
  // "Upgraded history "%s" in place from schema %d to %d" when this open
  // did that; empty otherwise.
  const std::string &UpgradeNote() const { return FUpgradeNote; }

  // What a thinning by a retention policy dropped, or would drop.
  struct TThinned {
    std::int64_t Snapshots = 0, Dropped = 0, KeptAsBase = 0;
  };
  // Drops the snapshots (and their per-tone series) that APolicy does not
  // keep at ANow, never one still a base of a kept one, each small batch in
  // its own transaction; then gives the free pages back to the file system.
  // AGoOn is asked between batches; false leaves the rest for the next time.
  TThinned Thin(const TRetentionPolicy &APolicy, std::int64_t ANow, bool ADryRun,
                const std::function<bool()> &AGoOn = {});

private:
  struct THeader {
    int Application = 0, Version = 0, Tables = 0;
  };

  // The statements that make a new history of schema AVersion, and those
  // that take the tables of schema AFrom to ATo.
  static std::string SchemaOf(int AVersion);
  static std::string SchemaUpgrade(int AFrom, int ATo);
  void OpenDatabase(const std::string &AName, int AFlags);
  void CreateRouterFunction();
  void Distrust();
  void CheckSchemaObjects(int AVersion) const;
  void OpenForWriting(bool ANew);
  void OpenForReading();
  THeader ReadHeader() const;
  void CheckHeader(const THeader &AHeader) const;
  void CheckOrCreateSchema(bool AMayCreate);
  void UpgradeSchema();
  void UseWriteAheadLog();
  void RecodeStoredSnapshots();
  void RecodeToneSeries();
  void GiveFreePagesBack(const std::function<bool()> &AGoOn);
  std::int64_t InsertCapture(const TCapture &ACapture, const TLineMarks &AMarks);
  std::string CaptureQuery(const std::string &ACondition, const std::string &AOrder) const;
  static TEventCapture CaptureRow(SQLite::Statement &AQuery);
  TEventState EventStateBefore(const TCapture &ACapture) const;
  void InsertEvents(const std::vector<TLineEvent> &AEvents);
  void InsertEventsOf(const TEventCapture &ACapture);
  void MarkStoredCaptures();
  void FindEventsOfStoredCaptures();
  std::vector<TLineEvent> QueryEvents(const std::string &ACondition,
                                      const std::function<void(SQLite::Statement &)> &ABind) const;
  void InsertSnapshot(std::int64_t AId, const std::string &ABytes, const std::string &AName,
                      const std::string &AProfile);
  void InsertToneSeries(std::int64_t AId, const std::string &AProfile, const TToneSeries &ASeries);
  std::optional<std::int64_t> BaseFor(const std::string &AName, const std::string &AProfile) const;
  const std::string &FullSnapshot(std::int64_t AId) const;
  std::string DecodeSnapshot(std::int64_t AId, const std::optional<std::int64_t> &ABase, std::string_view AFrame,
                             std::int64_t ASize) const;
  std::string ToneBlob(std::int64_t AId, const SQLite::Column &AColumn) const;
  [[noreturn]] void FailToDecode(std::int64_t AId) const;
  [[noreturn]] void Fail(const std::exception &AError) const;

  std::string FFileName;
  std::unique_ptr<SQLite::Database> FDatabase;
  int FSchemaVersion = SchemaVersion;  // a read-only open reads older ones as they are
  std::string FUpgradeNote;
  // The base decoded last: the snapshots of a line share one for many captures.
  mutable std::int64_t FBaseId = 0;
  mutable std::string FBaseBytes;
};
