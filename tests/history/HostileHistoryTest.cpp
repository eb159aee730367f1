// Histories that carry our application id but more than our tables: views
// that never end or return gigabytes, triggers that grow the file on every
// insert, tables and indexes of another shape. Each is made here from a real
// history and refused on opening, for reading and for writing alike, before
// anything in it runs, and is left as it was.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <string>

#include "HistoryError.h"
#include "HistoryStore.h"
#include "SimulatedSnapshot.h"
#include "TestFiles.h"

namespace {

// A view in place of the capture table, its rows from a recursive query; the
// columns as the table has them, so that a reader that took it would read it.
std::string CaptureViewStatement(SQLite::Database &ADatabase) {
  std::string Columns;
  SQLite::Statement Info(ADatabase, "PRAGMA table_info(capture)");
  while (Info.executeStep()) {
    const std::string Name = Info.getColumn(1).getString();
    Columns += Name == "id"     ? "n.i AS id"
               : Name == "time" ? ", '2026-12-10T12:00:00Z' AS time"
               : Name == "name" ? ", 'Vigor' AS name"
               : Name == "ok"   ? ", 0 AS ok"
                                : ", NULL AS " + Name;
  }
  return "DROP TABLE capture; CREATE VIEW capture AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
         "WHERE i < 100000) SELECT " +
         Columns + " FROM n";
}

// A history with one capture, or a copy of a fixture, changed by AChange.
std::string MakeHostile(const TTempFolder &AFolder, const std::string &AFixture,
                        const std::function<std::string(SQLite::Database &)> &AChange) {
  const std::string File = AFolder.Path("hostile.tgdb");
  if (AFixture.empty()) {
    TDrayData Data("Vigor");
    FillFromSimulatedRouter(Data, vp17a, false);
    THistoryStore Store(File, THistoryStore::TOpen::CreateIfMissing);
    Store.AddSnapshot(Data, "2026-12-10T12:00:00Z");
  } else {
    WriteBytes(File, ReadBytes(FixturePath(AFixture)));
  }
  SQLite::Database Database(File, SQLite::OPEN_READWRITE);
  Database.exec(AChange(Database));
  Database.exec("PRAGMA journal_mode = DELETE");
  return File;
}

std::function<std::string(SQLite::Database &)> Statement(const std::string &AStatement) {
  return [AStatement](SQLite::Database &) { return AStatement; };
}

}  // namespace

TEST(HostileHistory, EveryObjectThatIsNotOursIsRefusedBeforeItRuns) {
  const struct {
    const char *Name;
    const char *Fixture;
    std::function<std::string(SQLite::Database &)> Change;
    const char *Object;
  } Cases[] = {
      {"a capture view that counts on and on", "", CaptureViewStatement, "view \"capture\""},
      {"a tones view of huge blobs", "",
       Statement("DROP TABLE tones; CREATE VIEW tones AS SELECT id AS capture_id, profile, 1 AS snr_group_us, "
                 "1 AS snr_group_ds, zeroblob(100000) AS snr_us, zeroblob(100000) AS snr_ds, NULL AS bits_us, "
                 "NULL AS bits_ds FROM capture"),
       "view \"tones\""},
      {"a snapshot view of a huge blob", "",
       Statement("DROP TABLE snapshot; CREATE VIEW snapshot AS SELECT id AS capture_id, NULL AS base_id, "
                 "100000 AS size, zeroblob(100000) AS bytes FROM capture"),
       "view \"snapshot\""},
      {"a trigger that doubles the captures", "",
       Statement("CREATE TRIGGER grow AFTER INSERT ON capture BEGIN INSERT INTO capture (time, name, ok) "
                 "SELECT time, name, ok FROM capture; END"),
       "trigger \"grow\""},
      {"a table of another program", "", Statement("CREATE TABLE notes (x)"), "table \"notes\""},
      {"an index we never made", "", Statement("CREATE INDEX capture_name ON capture (name)"),
       "index \"capture_name\""},
      {"our table's name in another shape", "",
       Statement("DROP TABLE tones; CREATE TABLE tones (capture_id INTEGER PRIMARY KEY, profile TEXT, snr_us BLOB)"),
       "table \"tones\""},
      {"the compressed snapshot table in a first schema's file", "history-schema1.tgdb",
       Statement("DROP TABLE snapshot; CREATE TABLE snapshot (capture_id INTEGER PRIMARY KEY REFERENCES capture (id), "
                 "base_id INTEGER, size INTEGER NOT NULL, bytes BLOB NOT NULL)"),
       "table \"snapshot\""},
      {"a trigger in a second schema's file, before its upgrade", "history-schema2.tgdb",
       Statement("CREATE TRIGGER grow AFTER INSERT ON snapshot BEGIN DELETE FROM capture; END"),
       "trigger \"grow\""},
  };
  for (const auto &Case : Cases) {
    TTempFolder Folder;
    const std::string File = MakeHostile(Folder, Case.Fixture, Case.Change);
    const std::string Bytes = ReadBytes(File);
    for (const THistoryStore::TOpen Open : {THistoryStore::TOpen::ReadOnly, THistoryStore::TOpen::CreateIfMissing}) {
      try {
        THistoryStore Store(File, Open);
        ADD_FAILURE() << Case.Name << " opened";
      } catch (const EHistoryError &AError) {
        EXPECT_EQ(std::string(AError.what()), "\"" + File + "\" is not a Tonegraph history database: its " +
                                                  Case.Object + " is not one that Tonegraph makes")
            << Case.Name;
      }
      EXPECT_EQ(ReadBytes(File), Bytes) << Case.Name;
    }
  }
}
