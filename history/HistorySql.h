#pragma once
// What the parts of the history store share about its tables.

#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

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

// A snapshot: its bytes as a Zstandard frame, with base_id the capture whose
// snapshot it was compressed against (itself full, null base), size what it
// decodes to.
inline std::string SnapshotSchema(const std::string &ATable = "snapshot") {
  return "CREATE TABLE " + ATable +
         " (capture_id INTEGER PRIMARY KEY REFERENCES capture (id), base_id INTEGER, size INTEGER NOT NULL, "
         "bytes BLOB NOT NULL);\n"
         "CREATE INDEX " + ATable + "_base ON " + ATable + " (base_id) WHERE base_id IS NOT NULL;\n";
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
