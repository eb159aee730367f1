// A history file may come from anywhere: one with our application id can
// still hold views, triggers or values no capture ever made, and SQLite runs
// whatever a schema asks. The store opens every file as untrusted, and takes
// only the tables and indexes this program makes.
#include "HistoryStore.h"

#include <array>
#include <set>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "HistoryError.h"
#include "HistorySql.h"
#include "HistoryTime.h"

namespace {

// What a statement may cost, in SQLite's own steps (counted up to INT_MAX):
// a year of captures every 30 s read whole takes about fifty million; a read
// forty times that is no history's doing, and is cut short.
constexpr int StepBudget = 2'000'000'000;
constexpr int StepsBetweenChecks = 100000;

int OverBudget(void *ADatabase) {
  auto *const Database = static_cast<sqlite3 *>(ADatabase);
  for (sqlite3_stmt *Statement = sqlite3_next_stmt(Database, nullptr); Statement;
       Statement = sqlite3_next_stmt(Database, Statement))
    if (sqlite3_stmt_busy(Statement) && sqlite3_stmt_status(Statement, SQLITE_STMTSTATUS_VM_STEP, 0) >= StepBudget)
      return 1;
  return 0;
}

// An object of a schema as SQLite keeps it: type, name, table, statement.
using TSchemaObject = std::array<std::string, 4>;

std::set<TSchemaObject> ObjectsOf(SQLite::Database &ADatabase) {
  std::set<TSchemaObject> Objects;
  SQLite::Statement Query(ADatabase, "SELECT type, name, tbl_name, sql FROM sqlite_schema");
  while (Query.executeStep())
    Objects.insert({Query.getColumn(0).getString(), Query.getColumn(1).getString(), Query.getColumn(2).getString(),
                    Query.getColumn(3).getString()});
  return Objects;
}

// What AStatements make, as SQLite stores it (it keeps a statement's text
// nearly, not exactly, as written).
std::set<TSchemaObject> ObjectsMadeBy(const std::string &AStatements) {
  SQLite::Database Scratch(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  Scratch.exec(AStatements);
  return ObjectsOf(Scratch);
}

}  // namespace

void THistoryStore::OpenDatabase(const std::string &AName, int AFlags) {
  FDatabase = std::make_unique<SQLite::Database>(AName, AFlags);
  FDatabase->setBusyTimeout(10000);
  Distrust();
  CreateRouterFunction();
}

namespace {

void RouterOf(sqlite3_context *AContext, int, sqlite3_value **AValues) {
  const unsigned char *const Name = sqlite3_value_text(AValues[0]);
  if (!Name) {
    sqlite3_result_null(AContext);
    return;
  }
  const std::string Router = RouterOfCaptureName(reinterpret_cast<const char *>(Name));
  sqlite3_result_text(AContext, Router.c_str(), static_cast<int>(Router.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Only our statements may call it, never a schema of a file from elsewhere.
void THistoryStore::CreateRouterFunction() {
  const int Result = sqlite3_create_function_v2(FDatabase->getHandle(), "router_of", 1,
                                                SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                                RouterOf, nullptr, nullptr, nullptr);
  if (Result != SQLITE_OK)
    throw SQLite::Exception(FDatabase->getHandle(), Result);
}

// SQLite's own advice for database files from elsewhere: no writing of the
// schema by statements, no functions with side effects run from a schema,
// no value longer than a snapshot, and a bound on the work of a statement.
void THistoryStore::Distrust() {
  sqlite3 *const Database = FDatabase->getHandle();
  sqlite3_db_config(Database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(Database, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(Database, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_limit(Database, SQLITE_LIMIT_LENGTH, static_cast<int>(ValueLimit));
  sqlite3_progress_handler(Database, StepsBetweenChecks, OverBudget, Database);
  FDatabase->exec("PRAGMA trusted_schema = OFF");
}

// Checked before anything else is read or written: an older history against
// what its version made, so that no upgrade runs over anything else. A
// capture table upgraded from an older schema carries its added columns as
// SQLite appended them.
void THistoryStore::CheckSchemaObjects(int AVersion) const {
  std::set<TSchemaObject> Made = ObjectsMadeBy(SchemaOf(AVersion));
  for (int From = 1; From < AVersion; ++From)
    for (const TSchemaObject &Object : ObjectsMadeBy(SchemaOf(From) + SchemaUpgrade(From, AVersion)))
      if (Object[1] == "capture")
        Made.insert(Object);
  for (const TSchemaObject &Object : ObjectsOf(*FDatabase))
    if (!Made.contains(Object))
      throw EHistoryError("\"" + FFileName + "\" is not a Tonegraph history database: its " + Object[0] + " \"" +
                          Object[1] + "\" is not one that Tonegraph makes");
}
