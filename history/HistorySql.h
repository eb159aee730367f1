#pragma once
// What the parts of the history store share about its tables.

#include <cstddef>
#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

// Far above any snapshot the reader can build (a 35B line with bins is about
// 370 KB) and as large as a snapshot file may be: a frame that says more is
// broken, and is not unpacked.
constexpr std::size_t SnapshotLimit = 64u << 20;
// The longest value a history holds: a snapshot's frame, which compression
// can make a little longer than the snapshot itself. SQLite refuses anything
// longer, whatever a file claims.
constexpr std::size_t ValueLimit = SnapshotLimit + (SnapshotLimit >> 7) + (1u << 16);

// The bytes of a BLOB column; empty for null.
inline std::string BlobOf(const SQLite::Column &AColumn) {
  return AColumn.isNull() ? std::string()
                          : std::string(static_cast<const char *>(AColumn.getBlob()),
                                        static_cast<std::size_t>(AColumn.getBytes()));
}

// Both ends of a time range in AColumn, each absent for no bound.
inline std::string RangeCondition(const std::optional<std::string> &AFrom, const std::optional<std::string> &ATo,
                                  const std::string &AColumn = "c.time") {
  std::string Condition;
  if (AFrom)
    Condition += " AND " + AColumn + " >= :from";
  if (ATo)
    Condition += " AND " + AColumn + " <= :to";
  return Condition;
}

inline void BindRange(SQLite::Statement &AStatement, const std::optional<std::string> &AFrom,
                      const std::optional<std::string> &ATo) {
  if (AFrom)
    AStatement.bind(":from", *AFrom);
  if (ATo)
    AStatement.bind(":to", *ATo);
}

// One router's captures only, when ARouter is given: router_of is this
// program's own function of a capture's name (RouterOfCaptureName).
inline std::string RouterCondition(const std::optional<std::string> &ARouter, const std::string &AColumn = "c.name") {
  return ARouter ? " AND router_of(" + AColumn + ") = :router" : std::string();
}

inline void BindRouter(SQLite::Statement &AStatement, const std::optional<std::string> &ARouter) {
  if (ARouter)
    AStatement.bind(":router", *ARouter);
}

// A snapshot: its bytes as a Zstandard frame, with base_id the capture whose
// snapshot it was compressed against (itself full, null base), size what it
// decodes to.
inline std::string SnapshotSchema(const std::string &ATable = "snapshot") {
  return "CREATE TABLE " + ATable +
         " (capture_id INTEGER PRIMARY KEY REFERENCES capture (id), base_id INTEGER, size INTEGER NOT NULL, "
         "bytes BLOB NOT NULL);\n"
         "CREATE INDEX " + ATable + "_base ON " + ATable + " (base_id) WHERE base_id IS NOT NULL;\n";
}

// A snapshot before they were compressed (schemas 1 and 2): the file's bytes.
inline std::string WholeSnapshotSchema() {
  return "CREATE TABLE snapshot (capture_id INTEGER PRIMARY KEY REFERENCES capture (id), bytes BLOB NOT NULL);\n";
}

// The per-tone series of a capture: each BLOB a Zstandard frame of the
// values (16-bit SNR per group, a byte of bits per tone).
inline std::string ToneSchema(const std::string &ATable = "tones") {
  return "CREATE TABLE " + ATable +
         " (capture_id INTEGER PRIMARY KEY REFERENCES capture (id), profile TEXT NOT NULL,\n"
         "  snr_group_us INTEGER, snr_group_ds INTEGER, snr_us BLOB, snr_ds BLOB, bits_us BLOB, bits_ds BLOB);\n";
}

// What a capture revealed about the line, against the captures of the same
// router before it; time is when it happened, kind and severity by name.
inline std::string EventSchema(const std::string &ATable = "event") {
  return "CREATE TABLE " + ATable +
         " (id INTEGER PRIMARY KEY, capture_id INTEGER NOT NULL REFERENCES capture (id), time TEXT NOT NULL,\n"
         "  name TEXT NOT NULL, kind TEXT NOT NULL, severity TEXT NOT NULL, sentence TEXT NOT NULL);\n"
         "CREATE INDEX " + ATable + "_time ON " + ATable + " (time);\n";
}
