// The open history on real SQLite files: its captures joined to the snapshot
// list, the latest ones only, again only the new ones; a database that does
// not open leaves the one before; the range bounds the envelope.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrayData.h"
#include "HistoryError.h"
#include "HistoryState.h"
#include "HistoryStore.h"
#include "HistoryTime.h"
#include "SnapshotList.h"
#include "TestFiles.h"
#include "ToneEnvelope.h"

namespace {

// A 17A snapshot whose downstream SNR reads AValue on its first group.
std::unique_ptr<TDrayData> Snapshot(int AValue) {
  auto snapshot = std::make_unique<TDrayData>("r");
  TDrayData &data = *snapshot;
  data.SetVDSLProfile(vp17a);
  const std::string v = std::to_string(AValue);
  data.SetSNRData({" GroupSize      :     8    8", " US: (dB)", "bin=   0:  20, 20, 20, 20, 20, 20, 20, 20,", "",
                   " DS: (dB)", "bin=   0:  " + v + ", " + v + ", " + v + ", " + v + ", " + v + ", " + v + ", " + v +
                   ", " + v + ",", "DrayTek> "});
  return snapshot;
}

// Captures one hour apart from 10:00, named after AName; a failure where
// AFailed says so.
void AddCaptures(THistoryStore &AStore, int AFrom, int ACount, const std::string &AName,
                 const std::vector<int> &AFailed = {}) {
  for (int hour = AFrom; hour < AFrom + ACount; ++hour) {
    char time[32];
    std::snprintf(time, sizeof time, "2026-12-10T%02d:00:00Z", hour);
    if (std::find(AFailed.begin(), AFailed.end(), hour) != AFailed.end())
      AStore.AddFailure(time, AName, "Unable to connect");
    else
      AStore.AddSnapshot(*Snapshot(30 + hour), time, AName);
  }
}

// A database in AFolder of ACount captures from 10:00 on.
std::string WriteHistory(const TTempFolder &AFolder, int ACount, const std::string &AName = "Vigor",
                         const std::vector<int> &AFailed = {}) {
  const std::string file = AFolder.Path("line.tgdb");
  THistoryStore store(file, THistoryStore::TOpen::CreateIfMissing);
  AddCaptures(store, 10, ACount, AName, AFailed);
  return file;
}

const THistoryStep Always = [] { return true; };

std::vector<std::string> Names(const THistoryJoin &AJoin) {
  std::vector<std::string> names;
  for (const auto &snapshot : AJoin.Snapshots)
    names.push_back(snapshot->Name());
  return names;
}

TEST(HistoryState, JoinsTheSuccessfulCapturesNamedByTimeAndRouter) {
  TTempFolder folder;
  const std::string file = WriteHistory(folder, 3, "20261210-100000-Vigor.draydata", {11});
  THistoryState history;
  history.Open(file);
  EXPECT_EQ(history.Captures().size(), 3u);
  const THistoryJoin join = history.ReadSnapshots(TSnapshotList(), Always);
  EXPECT_EQ(Names(join), (std::vector<std::string>{"2026-12-10 10:00:00 Vigor", "2026-12-10 12:00:00 Vigor"}));
  EXPECT_EQ(join.Failures, 0);
  EXPECT_EQ(join.Snapshots.at(1)->SNRStatsDS()[0].AsInteger(), 42);
  EXPECT_EQ(history.StatusText(), "History " + file + ": 3 captures");
}

// Opened again after more captures: the entries the list holds stay, only
// the new captures join.
TEST(HistoryState, OpenedAgainJoinsOnlyTheCapturesMadeSince) {
  TTempFolder folder;
  const std::string file = folder.Path("line.tgdb");
  THistoryStore store(file, THistoryStore::TOpen::CreateIfMissing);
  AddCaptures(store, 10, 2, "Vigor");
  THistoryState history;
  history.Open(file);
  THistoryJoin first = history.ReadSnapshots(TSnapshotList(), Always);
  TSnapshotList list;
  for (const auto &snapshot : first.Snapshots)
    list.Insert(snapshot.get());
  AddCaptures(store, 12, 1, "Vigor");
  history.Open(file);
  EXPECT_EQ(Names(history.ReadSnapshots(list, Always)), (std::vector<std::string>{"2026-12-10 12:00:00 Vigor"}));
}

// Beyond the latest ListLimit successful captures the list holds none; the
// captures stay for the timeline.
TEST(HistoryState, TheListHoldsTheLatestCapturesOnly) {
  TTempFolder folder;
  const std::string file = folder.Path("line.tgdb");
  {
    THistoryStore store(file, THistoryStore::TOpen::CreateIfMissing);
    for (std::size_t i = 0; i < THistoryState::ListLimit + 2; ++i)
      store.AddSnapshot(*Snapshot(40), UtcTimeText(std::time_t(1'800'000'000) + std::time_t(i)), "Vigor");
  }
  THistoryState history;
  history.Open(file);
  EXPECT_EQ(history.Listed(), THistoryState::ListLimit);
  EXPECT_EQ(history.Unlisted(), 2u);
  const THistoryJoin join = history.ReadSnapshots(TSnapshotList(), Always);
  ASSERT_EQ(join.Snapshots.size(), THistoryState::ListLimit);
  EXPECT_EQ(join.Snapshots.front()->Name(), HistoryEntryName(history.Captures().at(2)));
  EXPECT_EQ(history.StatusText(), "History " + file + ": 202 captures, the latest 200 snapshots in the list");
}

std::vector<std::string> EntryTexts(const TSnapshotList &AList) {
  std::vector<std::string> texts;
  for (const TSnapshotList::TEntry &entry : AList.Entries())
    texts.push_back(entry.Name);
  return texts;
}

// Captures of one router in one second (files added with one time, a watch
// of many routers) each get an entry: the second and later ones carry their
// place, and the list sorts them in the order they were stored.
TEST(HistoryState, EveryCaptureOfASecondGetsAnEntryOfItsOwn) {
  const struct {
    const char *Title;
    std::vector<std::pair<std::string, std::string>> Captures;  // time, name
    std::vector<std::string> Entries;                           // as the list sorts them
  } Cases[] = {
      {"two files at one time, one later",
       {{"2026-12-10T10:00:00Z", "20261210-100000-Vigor.draydata"},
        {"2026-12-10T10:00:00Z", "20261210-100000-Vigor.draydata"},
        {"2026-12-10T10:00:01Z", "Vigor"}},
       {"2026-12-10 10:00:00 Vigor", "2026-12-10 10:00:00#002 Vigor", "2026-12-10 10:00:01 Vigor"}},
      {"two routers in one second need no place",
       {{"2026-12-10T10:00:00Z", "Vigor"}, {"2026-12-10T10:00:00Z", "Other"}},
       {"2026-12-10 10:00:00 Other", "2026-12-10 10:00:00 Vigor"}},
      {"a file and a watch of the same router",
       {{"2026-12-10T10:00:00Z", "Vigor"}, {"2026-12-10T10:00:00Z", "20261210-100000-Vigor"}},
       {"2026-12-10 10:00:00 Vigor", "2026-12-10 10:00:00#002 Vigor"}},
  };
  for (const auto &Case : Cases) {
    TTempFolder folder;
    const std::string file = folder.Path("line.tgdb");
    {
      THistoryStore store(file, THistoryStore::TOpen::CreateIfMissing);
      for (const auto &[time, name] : Case.Captures)
        store.AddSnapshot(*Snapshot(40), time, name);
    }
    THistoryState history;
    history.Open(file);
    const THistoryJoin join = history.ReadSnapshots(TSnapshotList(), Always);
    TSnapshotList list;
    for (const auto &snapshot : join.Snapshots)
      list.Insert(snapshot.get());
    EXPECT_EQ(EntryTexts(list), Case.Entries) << Case.Title;
  }
}

TEST(HistoryState, TwoHundredCapturesOfOneSecondMakeTwoHundredEntriesInTheirOrder) {
  TTempFolder folder;
  const std::string file = folder.Path("line.tgdb");
  {
    THistoryStore store(file, THistoryStore::TOpen::CreateIfMissing);
    for (std::size_t i = 0; i < THistoryState::ListLimit; ++i)
      store.AddSnapshot(*Snapshot(int(i % 60)), "2026-12-10T10:00:00Z", "Vigor");
  }
  THistoryState history;
  history.Open(file);
  const THistoryJoin join = history.ReadSnapshots(TSnapshotList(), Always);
  ASSERT_EQ(join.Snapshots.size(), THistoryState::ListLimit);
  TSnapshotList list;
  for (const auto &snapshot : join.Snapshots)
    list.Insert(snapshot.get());
  // In the list's order the snapshots are those stored, one after another.
  for (int row = 0; row < list.Count(); ++row)
    ASSERT_EQ(list.SnapshotAt(row)->SNRStatsDS()[0].AsInteger(), row % 60) << EntryTexts(list)[std::size_t(row)];
  EXPECT_EQ(list.Entries().back().Name, "2026-12-10 10:00:00#200 Vigor");
  EXPECT_EQ(history.StatusText(), "History " + file + ": 200 captures");
}

// A watch adds captures while the history is open: following reads only
// those, places each at its time, numbers one of a second already listed
// after the ones before, and brings their events.
TEST(HistoryState, FollowingReadsTheCapturesAddedSince) {
  TTempFolder folder;
  const std::string file = folder.Path("line.tgdb");
  THistoryStore watch(file, THistoryStore::TOpen::CreateIfMissing);
  AddCaptures(watch, 10, 2, "Vigor");
  THistoryState history;
  history.Open(file);
  EXPECT_EQ(history.Follow(), 0u);
  TSnapshotList list;
  THistoryJoin first = history.ReadSnapshots(list, Always);
  for (const auto &snapshot : first.Snapshots)
    list.Insert(snapshot.get());
  const std::int64_t before = history.LastId();

  watch.AddSnapshot(*Snapshot(70), "2026-12-10T11:00:00Z", "Vigor");
  watch.AddFailure("2026-12-10T12:00:00Z", "Vigor", "Unable to connect");
  watch.AddSnapshot(*Snapshot(72), "2026-12-10T13:00:00Z", "Vigor");
  watch.AddSnapshot(*Snapshot(71), "2026-12-10T10:30:00Z", "Other");
  EXPECT_EQ(history.Follow(), 4u);
  EXPECT_EQ(history.Follow(), 0u);
  std::vector<std::string> times;
  for (const TCapture &capture : history.Captures())
    times.push_back(capture.Time.substr(11, 5));
  EXPECT_EQ(times, (std::vector<std::string>{"10:00", "10:30", "11:00", "11:00", "12:00", "13:00"}));
  EXPECT_EQ(history.Routers(), (std::vector<std::string>{"Other", "Vigor"}));
  ASSERT_EQ(history.Events().size(), 1u);
  EXPECT_EQ(history.Events()[0].Time, "2026-12-10T12:00:00Z");
  const THistoryJoin added = history.ReadSnapshots(list, Always, before);
  EXPECT_EQ(Names(added), (std::vector<std::string>{"2026-12-10 10:30:00 Other", "2026-12-10 11:00:00#002 Vigor",
                                                    "2026-12-10 13:00:00 Vigor"}));
  EXPECT_EQ(added.Snapshots.at(1)->SNRStatsDS()[0].AsInteger(), 70);
}

// With a router chosen the list takes that router's latest captures, and the
// envelope reads that router's tones.
TEST(HistoryState, AChosenRouterKeepsTheListAndTheEnvelopeToItsCaptures) {
  TTempFolder folder;
  const std::string file = folder.Path("line.tgdb");
  {
    THistoryStore store(file, THistoryStore::TOpen::CreateIfMissing);
    AddCaptures(store, 10, 3, "Vigor");
    AddCaptures(store, 10, 2, "20261210-100000-Other.draydata", {11});
  }
  THistoryState history;
  history.Open(file);
  EXPECT_EQ(history.Routers(), (std::vector<std::string>{"Other", "Vigor"}));
  const struct {
    std::optional<std::string> Router;
    std::size_t Entries;
    int Envelope;
    std::string Status;
  } Cases[] = {
      {std::nullopt, 4, 4, ": 5 captures"},
      {"Other", 1, 1, ": 5 captures, Other's in the list"},
      {"Vigor", 3, 3, ": 5 captures, Vigor's in the list"},
      {"Third", 0, 0, ": 5 captures, Third's in the list"},
  };
  for (const auto &Case : Cases) {
    history.ChooseRouter(Case.Router);
    const THistoryJoin join = history.ReadSnapshots(TSnapshotList(), Always);
    EXPECT_EQ(join.Snapshots.size(), Case.Entries) << Case.Router.value_or("every router");
    EXPECT_EQ(history.Listed(), Case.Entries);
    for (const auto &snapshot : join.Snapshots)
      EXPECT_EQ(RouterOfName(snapshot->Name()), Case.Router.value_or(RouterOfName(snapshot->Name())));
    EXPECT_EQ(history.EnvelopeCaptures("17A"), Case.Envelope) << Case.Router.value_or("every router");
    EXPECT_EQ(history.StatusText(), "History " + file + Case.Status);
  }
  history.Open(file);
  EXPECT_EQ(history.Router(), std::nullopt);
}

TEST(HistoryState, AStoppedReadKeepsWhatItHasRead) {
  TTempFolder folder;
  const std::string file = WriteHistory(folder, 3);
  THistoryState history;
  history.Open(file);
  int steps = 0;
  const THistoryJoin join = history.ReadSnapshots(TSnapshotList(), [&] { return ++steps <= 2; });
  EXPECT_EQ(Names(join), (std::vector<std::string>{"2026-12-10 10:00:00 Vigor", "2026-12-10 11:00:00 Vigor"}));
  EXPECT_EQ(history.Envelope("17A", [] { return false; }), std::nullopt);
}

// A file that does not open leaves the history open before, with its range.
TEST(HistoryState, ADatabaseThatDoesNotOpenLeavesTheOneBefore) {
  TTempFolder folder;
  const std::string file = WriteHistory(folder, 2);
  WriteBytes(folder.Path("notes.tgdb"), "not a database");
  THistoryState history;
  history.Open(file);
  history.ChooseRange(TTimeRange{0, 1});
  for (const std::string &other : {folder.Path("missing.tgdb"), folder.Path("notes.tgdb")}) {
    EXPECT_THROW(history.Open(other), EHistoryError) << other;
    ASSERT_NE(history.Store(), nullptr);
    EXPECT_EQ(history.Store()->FileName(), file);
    EXPECT_EQ(history.Captures().size(), 2u);
    EXPECT_TRUE(history.Range().has_value());
  }
}

// The envelope covers the captures of the range chosen, of the profile
// asked; opening a database forgets the range.
TEST(HistoryState, TheRangeBoundsTheEnvelopeUntilADatabaseOpens) {
  TTempFolder folder;
  const std::string file = WriteHistory(folder, 3);
  THistoryState history;
  EXPECT_EQ(history.EnvelopeCaptures("17A"), 0);
  EXPECT_EQ(history.Envelope("17A", Always), std::nullopt);
  history.Open(file);
  const struct {
    const char *Title;
    std::optional<TTimeRange> Range;
    const char *Profile;
    int Captures;
  } Cases[] = {
      {"every capture", std::nullopt, "17A", 3},
      {"from 11:00 on", TTimeRange{*ParseUtcTime("2026-12-10T11:00:00Z"), *ParseUtcTime("2026-12-10T23:00:00Z")}, "17A", 2},
      {"before the first", TTimeRange{0, *ParseUtcTime("2026-12-10T09:00:00Z")}, "17A", 0},
      {"another profile", std::nullopt, "35B", 0},
  };
  for (const auto &Case : Cases) {
    history.ChooseRange(Case.Range);
    EXPECT_EQ(history.EnvelopeCaptures(Case.Profile), Case.Captures) << Case.Title;
    const std::optional<TToneEnvelope> envelope = history.Envelope(Case.Profile, Always);
    EXPECT_EQ(envelope ? envelope->Captures : 0, Case.Captures) << Case.Title;
  }
  history.ChooseRange(TTimeRange{0, 1});
  history.Open(file);
  EXPECT_FALSE(history.Range().has_value());
}

} // namespace

namespace {

// However a snapshot of a router is named, in the list or in the database,
// it is that router's.
TEST(HistoryState, RouterOfEveryKindOfName) {
  const struct {
    const char *Name, *Router;
  } Cases[] = {
      {"Vigor", "Vigor"},
      {"20261201-100000-Vigor.draydata", "Vigor"},
      {"20261201-100000-Vigor", "Vigor"},
      {"2026-12-01 10:00:00 Vigor", "Vigor"},
      {"2026-12-01 10:00:00 20261201-100000-Vigor.draydata", "Vigor"},
      {"2026-13-01 10:00:00 Vigor", "2026-13-01 10:00:00 Vigor"},
      {"2026-12-01 10:00:00#002 Vigor", "Vigor"},
      {"2026-12-01 10:00:00#1200 20261201-100000-Vigor.draydata", "Vigor"},
      {"2026-12-01 10:00:00# Vigor", "2026-12-01 10:00:00# Vigor"},
      {"2026-12-01 10:00:00#002", "2026-12-01 10:00:00#002"},
      {"My router 2", "My router 2"},
  };
  for (const auto &Case : Cases)
    EXPECT_EQ(RouterOfName(Case.Name), Case.Router) << Case.Name;
}

// The Line page's events: the latest ones of the shown snapshot's router,
// oldest first, none of another router.
TEST(HistoryState, LastEventsOfTheShownRouter) {
  TTempFolder folder;
  const std::string file = folder.Path("line.tgdb");
  {
    THistoryStore store(file, THistoryStore::TOpen::CreateIfMissing);
    AddCaptures(store, 10, 2, "Vigor");
    AddCaptures(store, 12, 2, "Vigor", {12});
    AddCaptures(store, 14, 2, "Vigor", {14});
    AddCaptures(store, 10, 3, "Other", {11});
  }
  THistoryState state;
  state.Open(file);
  ASSERT_EQ(state.Events().size(), 3u);
  const std::vector<TLineEvent> last = state.LastEventsOf("2026-12-10 15:00:00 Vigor", 1);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].Sentence, "Line down at 14:00 for 1 h 0 min (1 capture failed): Unable to connect");
  const std::vector<TLineEvent> both = state.LastEventsOf("20261210-150000-Vigor", 5);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].Time, "2026-12-10T12:00:00Z");
  EXPECT_EQ(state.LastEventsOf("Other", 5).size(), 1u);
  EXPECT_TRUE(state.LastEventsOf("Third", 5).empty());
}

} // namespace
