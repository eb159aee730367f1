#include "HistoryStore.h"

#include <cctype>
#include <cerrno>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "DrayData.h"
#include "HistoryError.h"
#include "HistorySql.h"
#include "LineAnalysis.h"
#include "LineMarks.h"

namespace {

// "TGhd": set by this program on every history database it creates.
constexpr std::int32_t ApplicationId = 0x54476864;

// The key figures as columns, one table so that the schema, the insert and
// the read can never disagree.
using TIntField = std::optional<std::int64_t> &(*)(TCaptureFigures &);
using TRealField = std::optional<double> &(*)(TCaptureFigures &);

struct TIntColumn {
  const char *Name;
  TIntField Field;
};
struct TRealColumn {
  const char *Name;
  TRealField Field;
};

const TIntColumn IntColumns[] = {
    {"us_actual_rate", [](TCaptureFigures &F) -> auto & { return F.ActualRate.US; }},
    {"ds_actual_rate", [](TCaptureFigures &F) -> auto & { return F.ActualRate.DS; }},
    {"us_attainable_rate", [](TCaptureFigures &F) -> auto & { return F.AttainableRate.US; }},
    {"ds_attainable_rate", [](TCaptureFigures &F) -> auto & { return F.AttainableRate.DS; }},
    {"us_line_rate", [](TCaptureFigures &F) -> auto & { return F.LineRate.US; }},
    {"ds_line_rate", [](TCaptureFigures &F) -> auto & { return F.LineRate.DS; }},
    {"elapsed_near", [](TCaptureFigures &F) -> auto & { return F.Counters.ElapsedTime.Near; }},
    {"elapsed_far", [](TCaptureFigures &F) -> auto & { return F.Counters.ElapsedTime.Far; }},
    {"crc_near", [](TCaptureFigures &F) -> auto & { return F.Counters.CRC.Near; }},
    {"crc_far", [](TCaptureFigures &F) -> auto & { return F.Counters.CRC.Far; }},
    {"fec_near", [](TCaptureFigures &F) -> auto & { return F.Counters.FEC.Near; }},
    {"fec_far", [](TCaptureFigures &F) -> auto & { return F.Counters.FEC.Far; }},
    {"es_near", [](TCaptureFigures &F) -> auto & { return F.Counters.ES.Near; }},
    {"es_far", [](TCaptureFigures &F) -> auto & { return F.Counters.ES.Far; }},
    {"ses_near", [](TCaptureFigures &F) -> auto & { return F.Counters.SES.Near; }},
    {"ses_far", [](TCaptureFigures &F) -> auto & { return F.Counters.SES.Far; }},
    {"uas_near", [](TCaptureFigures &F) -> auto & { return F.Counters.UAS.Near; }},
    {"uas_far", [](TCaptureFigures &F) -> auto & { return F.Counters.UAS.Far; }},
};
const TRealColumn RealColumns[] = {
    {"us_snr_margin", [](TCaptureFigures &F) -> auto & { return F.SNRMargin.US; }},
    {"ds_snr_margin", [](TCaptureFigures &F) -> auto & { return F.SNRMargin.DS; }},
    {"us_attenuation", [](TCaptureFigures &F) -> auto & { return F.Attenuation.US; }},
    {"ds_attenuation", [](TCaptureFigures &F) -> auto & { return F.Attenuation.DS; }},
};

std::string FigureColumnList() {
  std::string List;
  for (const TIntColumn &Column : IntColumns)
    List += std::string(", ") + Column.Name;
  for (const TRealColumn &Column : RealColumns)
    List += std::string(", ") + Column.Name;
  return List;
}

// What schema 2 added to schema 1; null in a complete capture.
constexpr int PartialSchema = 2;
const char *const PartialColumn = "partial TEXT";
// Schema 3 stored snapshots and per-tone series compressed.
constexpr int CompressedSchema = 3;
// Schema 4 added the events, and what the line analysis of each capture
// found (null where it could not tell) for the next one to be compared with.
constexpr int EventsSchema = 4;
const char *const DisturbersColumn = "disturbers TEXT";
const char *const TapsColumn = "taps TEXT";

// The capture table as a database of that version was made with it.
std::string CaptureSchema(int AVersion) {
  std::string Figures;
  for (const TIntColumn &Column : IntColumns)
    Figures += std::string(",\n  ") + Column.Name + " INTEGER";
  for (const TRealColumn &Column : RealColumns)
    Figures += std::string(",\n  ") + Column.Name + " REAL";
  if (AVersion >= PartialSchema)
    Figures += std::string(",\n  ") + PartialColumn;
  if (AVersion >= EventsSchema)
    Figures += std::string(",\n  ") + DisturbersColumn + ",\n  " + TapsColumn;
  return "CREATE TABLE capture (\n  id INTEGER PRIMARY KEY,\n  time TEXT NOT NULL,\n  name TEXT NOT NULL,\n"
         "  profile TEXT,\n  ok INTEGER NOT NULL,\n  error TEXT" +
         Figures +
         ");\n"
         "CREATE INDEX capture_time ON capture (time);\n";
}

std::string Schema() { return CaptureSchema(EventsSchema) + SnapshotSchema() + ToneSchema() + EventSchema(); }

template <typename T> void BindOptional(SQLite::Statement &AStatement, int AIndex, const std::optional<T> &AValue) {
  if (AValue)
    AStatement.bind(AIndex, *AValue);
  else
    AStatement.bind(AIndex);
}

// SQLite's URI for a file that cannot change, every byte outside the plain
// ones escaped so that no name is read as a query or a fragment.
std::string ImmutableUri(const std::string &AFileName) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string Uri = "file://";
  for (const unsigned char C : std::filesystem::absolute(AFileName).string()) {
    if (std::isalnum(C) || C == '/' || C == '.' || C == '_' || C == '-' || C == '~')
      Uri += static_cast<char>(C);
    else
      Uri += {'%', Hex[C >> 4], Hex[C & 15]};
  }
  return Uri + "?immutable=1";
}

// SQLite's ways of saying that the -shm file could be neither opened nor
// made: CANTOPEN on read-only media, READONLY (CANTINIT, DIRECTORY) in a
// folder we may not write.
bool IsWithoutIndex(const SQLite::Exception &AError) {
  return AError.getErrorCode() == SQLITE_CANTOPEN || AError.getErrorCode() == SQLITE_READONLY;
}

bool IsNonEmptyFile(const std::string &AFileName) {
  std::error_code Error;
  const std::uintmax_t Size = std::filesystem::file_size(AFileName, Error);
  return !Error && Size > 0;
}

} // namespace

THistoryStore::THistoryStore(const std::string &AFileName, TOpen AOpen) : FFileName(AFileName) {
  std::error_code Error;
  const bool Exists = std::filesystem::exists(AFileName, Error);
  if (!Exists && AOpen == TOpen::ReadOnly)
    throw EHistoryError("Cannot open history \"" + AFileName + "\". No such file or directory");
  if (Exists && std::filesystem::is_directory(AFileName, Error))
    throw EHistoryError("Cannot open history \"" + AFileName + "\". Is a directory");
  try {
    if (AOpen == TOpen::ReadOnly)
      OpenForReading();
    else
      OpenForWriting(!Exists);
  } catch (const EHistoryError &) {
    throw;
  } catch (const SQLite::Exception &AError) {
    // A file SQLite cannot read at all is no database of ours either.
    if (AError.getErrorCode() == SQLITE_NOTADB)
      throw EHistoryError("\"" + AFileName + "\" is not a Tonegraph history database");
    throw EHistoryError("Cannot open history \"" + AFileName + "\". " + AError.what());
  }
}

THistoryStore::~THistoryStore() = default;

std::string THistoryStore::SchemaOf(int AVersion) {
  return CaptureSchema(AVersion) + (AVersion >= CompressedSchema ? SnapshotSchema() : WholeSnapshotSchema()) +
         ToneSchema() + (AVersion >= EventsSchema ? EventSchema() : std::string());
}

// What each upgrade adds to the capture table, and the tables it adds; the
// snapshots recoded and the events found are apart.
std::string THistoryStore::SchemaUpgrade(int AFrom, int ATo) {
  std::string Statements;
  if (AFrom < PartialSchema && ATo >= PartialSchema)
    Statements += std::string("ALTER TABLE capture ADD COLUMN ") + PartialColumn + ";\n";
  if (AFrom < EventsSchema && ATo >= EventsSchema)
    Statements += std::string("ALTER TABLE capture ADD COLUMN ") + DisturbersColumn + ";\n" +
                  "ALTER TABLE capture ADD COLUMN " + TapsColumn + ";\n" + EventSchema();
  return Statements;
}

// While another writer turns a new file to its journal mode, SQLite refuses
// at once rather than wait into a deadlock; once that writer is done (the
// next statement's wait for the file sees to it) the file is looked at again.
void THistoryStore::OpenForWriting(bool ANew) {
  OpenDatabase(FFileName, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  constexpr int Attempts = 5;
  for (int Attempt = 1;; ++Attempt) {
    try {
      CheckOrCreateSchema(ANew);
      return;
    } catch (const SQLite::Exception &AError) {
      if (AError.getErrorCode() != SQLITE_BUSY || Attempt == Attempts)
        throw;
    }
  }
}

// A reader of a database in WAL mode shares the writers' index in the file
// beside it ("-shm"), and makes that file when it is missing. Where it cannot
// (read-only media, a folder we may not write), no writer has the database
// open, or the file would be there: it cannot change while we read, and SQLite
// reads it as immutable. Captures in a log without its index would be left
// out unseen, so such a database is refused instead.
void THistoryStore::OpenForReading() {
  OpenDatabase(FFileName, SQLite::OPEN_READONLY);
  THeader Header;
  try {
    Header = ReadHeader();
  } catch (const SQLite::Exception &AError) {
    if (!IsWithoutIndex(AError))
      throw;
    if (IsNonEmptyFile(FFileName + "-wal"))
      throw EHistoryError("Cannot open history \"" + FFileName + "\". Its log \"" + FFileName +
                          "-wal\" cannot be read without \"" + FFileName + "-shm\", which cannot be made there");
    OpenDatabase(ImmutableUri(FFileName), SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    Header = ReadHeader();
  }
  CheckHeader(Header);
  CheckSchemaObjects(Header.Version);
  FSchemaVersion = Header.Version;
}

THistoryStore::THeader THistoryStore::ReadHeader() const {
  // In one statement, so that the three come from one state of the file: a
  // writer making the tables meanwhile must not be seen half way.
  SQLite::Statement Query(*FDatabase, "SELECT (SELECT application_id FROM pragma_application_id), "
                                      "(SELECT user_version FROM pragma_user_version), "
                                      "(SELECT count(*) FROM sqlite_master)");
  Query.executeStep();
  THeader Header;
  Header.Application = Query.getColumn(0).getInt();
  Header.Version = Query.getColumn(1).getInt();
  Header.Tables = Query.getColumn(2).getInt();
  return Header;
}

void THistoryStore::CheckHeader(const THeader &AHeader) const {
  if (AHeader.Application != ApplicationId)
    throw EHistoryError("\"" + FFileName + "\" is not a Tonegraph history database");
  if (AHeader.Version > SchemaVersion)
    throw EHistoryError("\"" + FFileName + "\" was written by a newer Tonegraph (schema " +
                        std::to_string(AHeader.Version) + ")");
}

void THistoryStore::CheckOrCreateSchema(bool AMayCreate) {
  THeader Header = ReadHeader();
  if (Header.Tables == 0 && Header.Application == 0 && (AMayCreate || Header.Version == 0)) {
    // Before the first table, or it takes a whole VACUUM to change.
    FDatabase->exec("PRAGMA auto_vacuum = INCREMENTAL");
    UseWriteAheadLog();
    // Two watches started at once on a new file both find it empty: the
    // first to hold the write lock makes the tables, the other finds them
    // when it looks again under the lock.
    SQLite::Transaction Transaction(*FDatabase, SQLite::TransactionBehavior::IMMEDIATE);
    Header = ReadHeader();
    if (Header.Tables == 0 && Header.Application == 0) {
      FDatabase->exec(Schema());
      FDatabase->exec("PRAGMA application_id = " + std::to_string(ApplicationId));
      FDatabase->exec("PRAGMA user_version = " + std::to_string(SchemaVersion));
      Transaction.commit();
      return;
    }
  }
  CheckHeader(Header);
  CheckSchemaObjects(Header.Version);
  UseWriteAheadLog();
  if (Header.Version < SchemaVersion)
    UpgradeSchema();
}

// In one transaction, so that a database is either of the old schema or of
// the new one; read again under the write lock, as another writer may have
// upgraded it meanwhile. The space the old snapshots took is given back
// after the commit: a process killed then leaves an upgraded database.
void THistoryStore::UpgradeSchema() {
  SQLite::Transaction Transaction(*FDatabase, SQLite::TransactionBehavior::IMMEDIATE);
  const int Old = FDatabase->execAndGet("PRAGMA user_version").getInt();
  if (Old >= SchemaVersion)
    return;
  FDatabase->exec(SchemaUpgrade(Old, SchemaVersion));
  if (Old < CompressedSchema)
    RecodeStoredSnapshots();
  if (Old < EventsSchema)
    FindEventsOfStoredCaptures();
  FDatabase->exec("PRAGMA user_version = " + std::to_string(SchemaVersion));
  Transaction.commit();
  FUpgradeNote = "Upgraded history \"" + FFileName + "\" in place from schema " + std::to_string(Old) + " to " +
                 std::to_string(SchemaVersion);
  // Incremental vacuum takes a whole VACUUM to switch on, once. The upgrade
  // stands without it (a reader may hold the file meanwhile); the file then
  // keeps its size until a VACUUM.
  try {
    FDatabase->exec("PRAGMA auto_vacuum = INCREMENTAL");
    FDatabase->exec("VACUUM");
  } catch (const SQLite::Exception &) {
  }
}

// A commit is on the disk when it returns: a capture reported as stored
// survives a crash of the machine, not only of the program.
void THistoryStore::UseWriteAheadLog() {
  FDatabase->exec("PRAGMA journal_mode = WAL");
  FDatabase->exec("PRAGMA synchronous = FULL");
}

// SQLite says "disk I/O error" for a disk that is full; the user is told
// what that means.
[[noreturn]] void THistoryStore::Fail(const std::exception &AError) const {
  const int Errno = errno;  // the failed write's, before anything else sets it
  std::string Reason = AError.what();
  const int SQLiteErrno = FDatabase ? sqlite3_system_errno(FDatabase->getHandle()) : 0;
  auto Full = [](int ACode) { return ACode == ENOSPC || ACode == EFBIG || ACode == EDQUOT; };
  if (Full(SQLiteErrno) || (Full(Errno) && std::string_view(Reason).find("I/O") != std::string_view::npos))
    Reason = "the disk is full (" + Reason + ")";
  if (const auto *Error = dynamic_cast<const SQLite::Exception *>(&AError)) {
    if (Error->getErrorCode() == SQLITE_INTERRUPT)
      Reason = "reading it took more work than any history of ours can need";
    else if (Error->getErrorCode() == SQLITE_TOOBIG)
      Reason = "it holds a value longer than any snapshot";
  }
  throw EHistoryError("History \"" + FFileName + "\": " + Reason);
}

std::int64_t THistoryStore::InsertCapture(const TCapture &ACapture, const TLineMarks &AMarks) {
  std::string Names = "time, name, profile, ok, error, partial, disturbers, taps" + FigureColumnList();
  std::string Values = "?, ?, ?, ?, ?, ?, ?, ?";
  for (std::size_t I = 0; I < std::size(IntColumns) + std::size(RealColumns); ++I)
    Values += ", ?";
  SQLite::Statement Insert(*FDatabase, "INSERT INTO capture (" + Names + ") VALUES (" + Values + ")");
  Insert.bind(1, ACapture.Time);
  Insert.bind(2, ACapture.Name);
  BindOptional(Insert, 3, ACapture.Profile.empty() ? std::nullopt : std::optional<std::string>(ACapture.Profile));
  Insert.bind(4, ACapture.Ok ? 1 : 0);
  BindOptional(Insert, 5, ACapture.Ok ? std::nullopt : std::optional<std::string>(ACapture.Error));
  BindOptional(Insert, 6, ACapture.Partial.empty() ? std::nullopt : std::optional<std::string>(ACapture.Partial));
  BindOptional(Insert, 7, DisturbersText(AMarks));
  BindOptional(Insert, 8, TapsText(AMarks));
  TCaptureFigures Figures = ACapture.Figures;
  int Index = 9;
  for (const TIntColumn &Column : IntColumns)
    BindOptional(Insert, Index++, Column.Field(Figures));
  for (const TRealColumn &Column : RealColumns)
    BindOptional(Insert, Index++, Column.Field(Figures));
  Insert.exec();
  return FDatabase->getLastInsertRowid();
}

std::int64_t THistoryStore::AddSnapshot(const TDrayData &AData, const std::string &ATime) {
  return AddSnapshot(AData, ATime, AData.Name());
}

std::int64_t THistoryStore::AddSnapshot(const TDrayData &AData, const std::string &ATime, const std::string &AName,
                                        const std::string &APartial) {
  TCapture Capture;
  Capture.Time = ATime;
  Capture.Name = AName;
  Capture.Profile = ProfileName(AData.VDSLProfile());
  Capture.Ok = true;
  Capture.Partial = APartial;
  const TLineAnalysis Analysis = AnalyzeLine(AData);
  Capture.Figures = CaptureFiguresOf(Analysis);
  const TLineMarks Marks = LineMarksOf(AData, Analysis);
  const std::string Bytes = AData.SaveToBytes();
  const TToneSeries Series = ToneSeriesOf(AData);
  try {
    SQLite::Transaction Transaction(*FDatabase);
    Capture.Id = InsertCapture(Capture, Marks);
    InsertSnapshot(Capture.Id, Bytes, Capture.Name, Capture.Profile);
    InsertToneSeries(Capture.Id, Capture.Profile, Series);
    InsertEventsOf({Capture, Marks});
    Transaction.commit();
    return Capture.Id;
  } catch (const SQLite::Exception &AError) {
    Fail(AError);
  }
}

std::int64_t THistoryStore::AddFailure(const std::string &ATime, const std::string &AName, const std::string &AError) {
  TCapture Capture;
  Capture.Time = ATime;
  Capture.Name = AName;
  Capture.Error = AError;
  try {
    SQLite::Transaction Transaction(*FDatabase);
    const std::int64_t Id = InsertCapture(Capture, {});
    Transaction.commit();
    return Id;
  } catch (const SQLite::Exception &AErrorInStore) {
    Fail(AErrorInStore);
  }
}

// Every column of a capture, and whether its snapshot is kept; the columns
// of a newer schema than the file's read as null.
std::string THistoryStore::CaptureQuery(const std::string &ACondition, const std::string &AOrder) const {
  const std::string Partial = FSchemaVersion >= PartialSchema ? "partial" : "NULL";
  const std::string Marks = FSchemaVersion >= EventsSchema ? "disturbers, taps" : "NULL, NULL";
  return "SELECT id, time, name, profile, ok, error, " + Partial + FigureColumnList() +
         ", s.capture_id IS NOT NULL, " + Marks +
         " FROM capture c LEFT JOIN snapshot s ON s.capture_id = c.id WHERE 1" + ACondition + " ORDER BY " + AOrder;
}

namespace {

std::optional<std::string> OptionalText(const SQLite::Column &AColumn) {
  return AColumn.isNull() ? std::nullopt : std::optional<std::string>(AColumn.getString());
}

} // namespace

TEventCapture THistoryStore::CaptureRow(SQLite::Statement &AQuery) {
  TEventCapture Row;
  TCapture &Capture = Row.Capture;
  Capture.Id = AQuery.getColumn(0).getInt64();
  Capture.Time = AQuery.getColumn(1).getString();
  Capture.Name = AQuery.getColumn(2).getString();
  Capture.Profile = AQuery.getColumn(3).getString();
  Capture.Ok = AQuery.getColumn(4).getInt() != 0;
  Capture.Error = AQuery.getColumn(5).getString();
  Capture.Partial = AQuery.getColumn(6).getString();
  int Index = 7;
  for (const TIntColumn &Column : IntColumns) {
    const SQLite::Column Value = AQuery.getColumn(Index++);
    if (!Value.isNull())
      Column.Field(Capture.Figures) = Value.getInt64();
  }
  for (const TRealColumn &Column : RealColumns) {
    const SQLite::Column Value = AQuery.getColumn(Index++);
    if (!Value.isNull())
      Column.Field(Capture.Figures) = Value.getDouble();
  }
  Capture.Stored = AQuery.getColumn(Index).getInt() != 0;
  Row.Marks = LineMarksFromText(OptionalText(AQuery.getColumn(Index + 1)), OptionalText(AQuery.getColumn(Index + 2)));
  return Row;
}

namespace {

std::string CaptureRangeCondition(const THistoryStore::TCaptureRange &ARange) {
  return RangeCondition(ARange.From, ARange.To) + (ARange.After ? " AND c.id > :after" : "") +
         RouterCondition(ARange.Router);
}

void BindCaptureRange(SQLite::Statement &AQuery, const THistoryStore::TCaptureRange &ARange) {
  BindRange(AQuery, ARange.From, ARange.To);
  if (ARange.After)
    AQuery.bind(":after", *ARange.After);
  BindRouter(AQuery, ARange.Router);
}

}  // namespace

std::vector<TCapture> THistoryStore::Captures(const std::optional<std::string> &AFrom,
                                              const std::optional<std::string> &ATo) const {
  std::vector<TCapture> Captures;
  ForEachCapture({AFrom, ATo, std::nullopt}, [&](const TCapture &ACapture) { Captures.push_back(ACapture); });
  return Captures;
}

// Row by row in the order of the time index, so that a year of captures
// costs the memory of one; the last N are found backwards along the index
// and only those put back in order.
void THistoryStore::ForEachCapture(const TCaptureRange &ARange,
                                   const std::function<void(const TCapture &)> &AEach) const {
  try {
    const std::string Condition = CaptureRangeCondition(ARange);
    SQLite::Statement Query(*FDatabase, ARange.Last ? "SELECT * FROM (" +
                                                          CaptureQuery(Condition, "time DESC, id DESC LIMIT :last") +
                                                          ") ORDER BY time, id"
                                                    : CaptureQuery(Condition, "time, id"));
    BindCaptureRange(Query, ARange);
    if (ARange.Last)
      Query.bind(":last", *ARange.Last);
    while (Query.executeStep())
      AEach(CaptureRow(Query).Capture);
  } catch (const SQLite::Exception &AError) {
    Fail(AError);
  }
}

std::int64_t THistoryStore::CaptureCount(const TCaptureRange &ARange) const {
  try {
    SQLite::Statement Query(*FDatabase, "SELECT count(*) FROM capture c WHERE 1" + CaptureRangeCondition(ARange));
    BindCaptureRange(Query, ARange);
    Query.executeStep();
    const std::int64_t All = Query.getColumn(0).getInt64();
    return ARange.Last ? std::min(All, *ARange.Last) : All;
  } catch (const SQLite::Exception &AError) {
    Fail(AError);
  }
}

std::vector<std::string> THistoryStore::Routers() const {
  try {
    SQLite::Statement Query(*FDatabase, "SELECT DISTINCT router_of(name) FROM capture ORDER BY 1");
    std::vector<std::string> Routers;
    while (Query.executeStep())
      Routers.push_back(Query.getColumn(0).getString());
    return Routers;
  } catch (const SQLite::Exception &AError) {
    Fail(AError);
  }
}

std::string THistoryStore::LatestProfile(const std::optional<std::string> &AFrom,
                                         const std::optional<std::string> &ATo) const {
  try {
    SQLite::Statement Query(*FDatabase, "SELECT profile FROM capture c WHERE ok" + RangeCondition(AFrom, ATo) +
                                            " ORDER BY time DESC, id DESC LIMIT 1");
    BindRange(Query, AFrom, ATo);
    return Query.executeStep() ? Query.getColumn(0).getString() : std::string();
  } catch (const SQLite::Exception &AError) {
    Fail(AError);
  }
}

namespace {

// The tones of the successful captures of a profile in a time range.
const char *const ToneSeriesSource = " FROM tones t JOIN capture c ON c.id = t.capture_id "
                                     "WHERE c.ok AND t.profile = :profile";

}  // namespace

bool THistoryStore::IsDatabaseFile(const std::string &AFileName) {
  static constexpr char Header[] = "SQLite format 3";
  std::ifstream File(AFileName, std::ios::binary);
  char Start[sizeof Header] = {};
  return File.read(Start, sizeof Start) && std::equal(Start, Start + sizeof Start, Header);
}

int THistoryStore::ToneSeriesCount(const std::string &AProfile, const std::optional<std::string> &AFrom,
                                   const std::optional<std::string> &ATo,
                                   const std::optional<std::string> &ARouter) const {
  return ToneSeriesSpan(AProfile, AFrom, ATo, ARouter).Count;
}

THistoryStore::TToneSpan THistoryStore::ToneSeriesSpan(const std::string &AProfile,
                                                       const std::optional<std::string> &AFrom,
                                                       const std::optional<std::string> &ATo,
                                                       const std::optional<std::string> &ARouter) const {
  try {
    SQLite::Statement Query(*FDatabase, std::string("SELECT COUNT(*), MIN(c.time), MAX(c.time)") + ToneSeriesSource +
                                            RangeCondition(AFrom, ATo) + RouterCondition(ARouter));
    Query.bind(":profile", AProfile);
    BindRange(Query, AFrom, ATo);
    BindRouter(Query, ARouter);
    Query.executeStep();
    return {Query.getColumn(0).getInt(), Query.getColumn(1).getString(), Query.getColumn(2).getString()};
  } catch (const SQLite::Exception &AError) {
    Fail(AError);
  }
}

std::optional<std::string> THistoryStore::LatestToneProfile(const std::optional<std::string> &AFrom,
                                                            const std::optional<std::string> &ATo,
                                                            const std::optional<std::string> &ARouter) const {
  try {
    SQLite::Statement Query(*FDatabase, "SELECT t.profile FROM tones t JOIN capture c ON c.id = t.capture_id "
                                        "WHERE c.ok" +
                                            RangeCondition(AFrom, ATo) + RouterCondition(ARouter) +
                                            " ORDER BY c.time DESC, c.id DESC LIMIT 1");
    BindRange(Query, AFrom, ATo);
    BindRouter(Query, ARouter);
    if (!Query.executeStep())
      return std::nullopt;
    return Query.getColumn(0).getString();
  } catch (const SQLite::Exception &AError) {
    Fail(AError);
  }
}

void THistoryStore::ForEachToneSeries(const std::string &AProfile, const std::optional<std::string> &AFrom,
                                      const std::optional<std::string> &ATo,
                                      const std::function<void(const TToneSeries &)> &AEach,
                                      const std::optional<std::string> &ARouter) const {
  ForEachTimedToneSeries(
      AProfile, AFrom, ATo, [&AEach](const std::string &, const TToneSeries &ASeries) { AEach(ASeries); }, ARouter);
}

void THistoryStore::ForEachTimedToneSeries(
    const std::string &AProfile, const std::optional<std::string> &AFrom, const std::optional<std::string> &ATo,
    const std::function<void(const std::string &ATime, const TToneSeries &)> &AEach,
    const std::optional<std::string> &ARouter) const {
  try {
    SQLite::Statement Query(*FDatabase, std::string("SELECT t.capture_id, t.snr_group_us, t.snr_group_ds, t.snr_us, t.snr_ds, "
                                                    "t.bits_us, t.bits_ds, c.time") +
                                            ToneSeriesSource + RangeCondition(AFrom, ATo) + RouterCondition(ARouter) +
                                            " ORDER BY c.time, c.id");
    Query.bind(":profile", AProfile);
    BindRange(Query, AFrom, ATo);
    BindRouter(Query, ARouter);
    TToneSeries Series;
    while (Query.executeStep()) {
      const std::int64_t Id = Query.getColumn(0).getInt64();
      for (int Side = 0; Side < 2; ++Side) {
        Series.SNRGroupSize[static_cast<std::size_t>(Side)] = Query.getColumn(1 + Side).getInt();
        Series.SNR[static_cast<std::size_t>(Side)] = DecodeSNR(ToneBlob(Id, Query.getColumn(3 + Side)));
        const std::string Bits = ToneBlob(Id, Query.getColumn(5 + Side));
        Series.Bits[static_cast<std::size_t>(Side)].assign(Bits.begin(), Bits.end());
      }
      AEach(Query.getColumn(7).getString(), Series);
    }
  } catch (const SQLite::Exception &AError) {
    Fail(AError);
  }
}
