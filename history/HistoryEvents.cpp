// How the history store finds and keeps events: each capture compared with
// the captures of the same router before it, in the transaction that stores
// it; the captures of an older database all at once as it is upgraded.
#include "HistoryStore.h"

#include <map>

#include <SQLiteCpp/SQLiteCpp.h>

#include "DrayData.h"
#include "HistoryError.h"
#include "HistorySql.h"
#include "LineAnalysis.h"

// The router's captures before ACapture, newest first, back to its last
// successful one: the failures since then, and that one.
TEventState THistoryStore::EventStateBefore(const TCapture &ACapture) const {
  SQLite::Statement Query(*FDatabase, CaptureQuery(" AND c.name = :name AND (c.time, c.id) < (:time, :id)",
                                                   "time DESC, id DESC"));
  Query.bind(":name", ACapture.Name);
  Query.bind(":time", ACapture.Time);
  Query.bind(":id", ACapture.Id);
  TEventState State;
  while (Query.executeStep()) {
    TEventCapture Row = CaptureRow(Query);
    if (Row.Capture.Ok) {
      State.LastOk = std::move(Row);
      break;
    }
    ++State.Failures;
    State.FirstFailureTime = Row.Capture.Time;
    State.FirstFailureError = Row.Capture.Error;
  }
  return State;
}

void THistoryStore::InsertEvents(const std::vector<TLineEvent> &AEvents) {
  SQLite::Statement Insert(*FDatabase, "INSERT INTO event (capture_id, time, name, kind, severity, sentence) "
                                       "VALUES (?, ?, ?, ?, ?, ?)");
  for (const TLineEvent &Event : AEvents) {
    Insert.bind(1, Event.CaptureId);
    Insert.bind(2, Event.Time);
    Insert.bind(3, Event.Name);
    Insert.bind(4, EventKindName(Event.Kind));
    Insert.bind(5, EventSeverityName(Event.Severity));
    Insert.bind(6, Event.Sentence);
    Insert.exec();
    Insert.reset();
  }
}

void THistoryStore::InsertEventsOf(const TEventCapture &ACapture) {
  TEventState State = EventStateBefore(ACapture.Capture);
  InsertEvents(NextEvents(State, ACapture));
}

// What the line analysis finds in each snapshot still stored; captures whose
// snapshot a retention policy dropped stay unknown, and compare with nothing.
void THistoryStore::MarkStoredCaptures() {
  std::vector<std::int64_t> Ids;
  SQLite::Statement Stored(*FDatabase, "SELECT capture_id FROM snapshot ORDER BY capture_id");
  while (Stored.executeStep())
    Ids.push_back(Stored.getColumn(0).getInt64());
  SQLite::Statement Update(*FDatabase, "UPDATE capture SET disturbers = ?, taps = ? WHERE id = ?");
  for (const std::int64_t Id : Ids) {
    TDrayData Data;
    Data.LoadFromBytes(SnapshotBytes(Id));
    const TLineMarks Marks = LineMarksOf(Data, AnalyzeLine(Data));
    const std::optional<std::string> Disturbers = DisturbersText(Marks), Taps = TapsText(Marks);
    Disturbers ? Update.bind(1, *Disturbers) : Update.bind(1);
    Taps ? Update.bind(2, *Taps) : Update.bind(2);
    Update.bind(3, Id);
    Update.exec();
    Update.reset();
  }
}

void THistoryStore::FindEventsOfStoredCaptures() {
  MarkStoredCaptures();
  std::map<std::string, TEventState> States;  // by router
  std::vector<TLineEvent> Events;
  SQLite::Statement Query(*FDatabase, CaptureQuery("", "time, id"));
  while (Query.executeStep()) {
    const TEventCapture Row = CaptureRow(Query);
    std::vector<TLineEvent> Found = NextEvents(States[Row.Capture.Name], Row);
    Events.insert(Events.end(), Found.begin(), Found.end());
  }
  InsertEvents(Events);
}

std::vector<TLineEvent> THistoryStore::QueryEvents(const std::string &ACondition,
                                                   const std::function<void(SQLite::Statement &)> &ABind) const {
  if (FSchemaVersion < SchemaVersion)
    return {};
  try {
    SQLite::Statement Query(*FDatabase, "SELECT capture_id, time, name, kind, severity, sentence FROM event WHERE 1" +
                                            ACondition + " ORDER BY time, id");
    ABind(Query);
    std::vector<TLineEvent> Events;
    while (Query.executeStep()) {
      const std::optional<TEventKind> Kind = EventKindNamed(Query.getColumn(3).getString());
      const std::optional<TEventSeverity> Severity = EventSeverityNamed(Query.getColumn(4).getString());
      if (!Kind || !Severity)
        throw EHistoryError("History \"" + FFileName + "\": event of capture " +
                            std::to_string(Query.getColumn(0).getInt64()) + " is of no kind this program knows");
      Events.push_back({Query.getColumn(0).getInt64(), Query.getColumn(1).getString(), Query.getColumn(2).getString(),
                        *Kind, *Severity, Query.getColumn(5).getString()});
    }
    return Events;
  } catch (const SQLite::Exception &AError) {
    Fail(AError);
  }
}

std::vector<TLineEvent> THistoryStore::Events(const std::optional<std::string> &AFrom,
                                              const std::optional<std::string> &ATo,
                                              const std::optional<std::string> &ARouter) const {
  const std::string Condition = RangeCondition(AFrom, ATo, "time") + (ARouter ? " AND name = :name" : "");
  return QueryEvents(Condition, [&](SQLite::Statement &AQuery) {
    BindRange(AQuery, AFrom, ATo);
    if (ARouter)
      AQuery.bind(":name", *ARouter);
  });
}

std::vector<TLineEvent> THistoryStore::EventsOfCapture(std::int64_t AId) const {
  return QueryEvents(" AND capture_id = :id", [&](SQLite::Statement &AQuery) { AQuery.bind(":id", AId); });
}

std::vector<TLineEvent> THistoryStore::EventsAfterCapture(std::int64_t AId) const {
  return QueryEvents(" AND capture_id > :id", [&](SQLite::Statement &AQuery) { AQuery.bind(":id", AId); });
}
