#include "HistoryState.h"

#include <algorithm>

#include "DrayData.h"
#include "HistoryStore.h"
#include "HistoryTime.h"
#include "SnapshotList.h"
#include "ToneEnvelope.h"

namespace {

// Thrown from inside a read that was stopped, to leave it at once.
struct TStopped {};

// Where a capture stands among captures in the order of time, then of ids.
bool StoredBefore(const TCapture &A, const TCapture &B) {
  return A.Time != B.Time ? A.Time < B.Time : A.Id < B.Id;
}

// "2026-12-01 10:00:00" and, in a second of several captures, "#002".
constexpr std::size_t EntryTimeLength = 19;

std::size_t EntryPrefixLength(const std::string &AName) {
  if (AName.size() <= EntryTimeLength || AName[10] != ' ' ||
      !ParseUtcTime(AName.substr(0, 10) + "T" + AName.substr(11, 8) + "Z"))
    return 0;
  std::size_t end = EntryTimeLength;
  if (AName[end] == '#') {
    const std::size_t digits = AName.find_first_not_of("0123456789", end + 1);
    if (digits == std::string::npos || digits == end + 1)
      return 0;
    end = digits;
  }
  return AName[end] == ' ' && end + 1 < AName.size() ? end + 1 : 0;
}

} // namespace

std::string HistoryEntryName(const TCapture &ACapture, int ASequence) {
  std::string time = ACapture.Time;
  if (time.size() >= 19 && time[10] == 'T')
    time = time.substr(0, 10) + " " + time.substr(11, 8);
  if (ASequence > 1) {
    const std::string number = std::to_string(ASequence);
    time += "#" + std::string(number.size() < 3 ? 3 - number.size() : 0, '0') + number;
  }
  return time + " " + RouterOfCaptureName(ACapture.Name);
}

std::optional<std::time_t> HistoryEntryTime(const std::string &AName) {
  if (EntryPrefixLength(AName) == 0)
    return std::nullopt;
  return ParseUtcTime(AName.substr(0, 10) + "T" + AName.substr(11, 8) + "Z");
}

std::string RouterOfName(const std::string &AName) {
  // A snapshot the window retrieved is named as its file will be; a capture
  // of the history by its time first.
  return RouterOfCaptureName(AName.substr(EntryPrefixLength(AName)));
}

THistoryState::THistoryState() = default;
THistoryState::~THistoryState() = default;

void THistoryState::Open(const std::string &AFileName) {
  auto store = std::make_unique<THistoryStore>(AFileName, THistoryStore::TOpen::ReadOnly);
  std::vector<TCapture> captures = store->Captures();
  std::vector<TLineEvent> events = store->Events();
  FStore = std::move(store);
  FCaptures = std::move(captures);
  FEvents = std::move(events);
  FRange.reset();
  FRouter.reset();
  FRouters.clear();
  FLastId = 0;
  for (const TCapture &capture : FCaptures) {
    FLastId = std::max(FLastId, capture.Id);
    AddRouterOf(capture);
  }
}

void THistoryState::AddRouterOf(const TCapture &ACapture) {
  const std::string router = RouterOfCaptureName(ACapture.Name);
  const auto place = std::lower_bound(FRouters.begin(), FRouters.end(), router);
  if (place == FRouters.end() || *place != router)
    FRouters.insert(place, router);
}

// A watch adds captures as they happen, mostly after every one read, but a
// capture's time is the router's moment, not the order of storing: each new
// one goes to its place in time.
std::size_t THistoryState::Follow() {
  if (!FStore)
    return 0;
  THistoryStore::TCaptureRange range;
  range.After = FLastId;
  std::vector<TCapture> added;
  FStore->ForEachCapture(range, [&added](const TCapture &ACapture) { added.push_back(ACapture); });
  if (added.empty())
    return 0;
  std::vector<TLineEvent> events = FStore->EventsAfterCapture(FLastId);
  for (TCapture &capture : added) {
    FLastId = std::max(FLastId, capture.Id);
    AddRouterOf(capture);
    FCaptures.insert(std::upper_bound(FCaptures.begin(), FCaptures.end(), capture, StoredBefore), std::move(capture));
  }
  // A capture stored between the two reads comes with its events next time.
  for (TLineEvent &event : events)
    if (event.CaptureId <= FLastId)
      FEvents.insert(std::upper_bound(FEvents.begin(), FEvents.end(), event,
                                    [](const TLineEvent &A, const TLineEvent &B) { return A.Time < B.Time; }),
                   std::move(event));
  return added.size();
}

// Counted among the captures of the same second, which stand together.
std::string THistoryState::EntryName(const TCapture &ACapture) const {
  const std::string name = HistoryEntryName(ACapture);
  const auto [first, last] = std::equal_range(FCaptures.begin(), FCaptures.end(), ACapture,
                                              [](const TCapture &A, const TCapture &B) { return A.Time < B.Time; });
  int sequence = 1;
  for (auto capture = first; capture != last; ++capture)
    if (capture->Id < ACapture.Id && HistoryEntryName(*capture) == name)
      ++sequence;
  return HistoryEntryName(ACapture, sequence);
}

bool THistoryState::Chosen(const TCapture &ACapture) const {
  return !FRouter || RouterOfCaptureName(ACapture.Name) == *FRouter;
}

std::vector<const TCapture *> THistoryState::ListedCaptures() const {
  std::vector<const TCapture *> listed;
  for (const TCapture &capture : FCaptures)
    if (capture.Stored && Chosen(capture))
      listed.push_back(&capture);
  if (listed.size() > ListLimit)
    listed.erase(listed.begin(), listed.end() - std::ptrdiff_t(ListLimit));
  return listed;
}

std::size_t THistoryState::Listed() const {
  return ListedCaptures().size();
}

std::size_t THistoryState::Unlisted() const {
  const auto stored = static_cast<std::size_t>(std::count_if(
      FCaptures.begin(), FCaptures.end(), [this](const TCapture &ACapture) { return ACapture.Stored && Chosen(ACapture); }));
  return stored - Listed();
}

THistoryJoin THistoryState::ReadSnapshots(const TSnapshotList &AList, const THistoryStep &AStep,
                                          std::int64_t AAfter) const {
  THistoryJoin join;
  if (!FStore)
    return join;
  for (const TCapture *capture : ListedCaptures()) {
    if (capture->Id <= AAfter)
      continue;
    if (!AStep())
      break;
    std::string name = EntryName(*capture);
    if (AList.HoldsName(name))
      continue;
    try {
      auto snapshot = std::make_unique<TDrayData>();
      snapshot->LoadFromBytes(FStore->SnapshotBytes(capture->Id));
      snapshot->SetName(std::move(name));
      join.Snapshots.push_back(std::move(snapshot));
    } catch (const std::exception &E) {
      if (join.Failures++ == 0)
        join.FirstFailure = E.what();
    }
  }
  return join;
}

std::vector<TLineEvent> THistoryState::LastEventsOf(const std::string &AEntryName, std::size_t ACount) const {
  const std::string router = RouterOfName(AEntryName);
  std::vector<TLineEvent> last;
  for (auto event = FEvents.rbegin(); event != FEvents.rend() && last.size() < ACount; ++event)
    if (RouterOfName(event->Name) == router)
      last.insert(last.begin(), *event);
  return last;
}

std::string THistoryState::StatusText() const {
  if (!FStore)
    return {};
  std::string status = "History " + FStore->FileName() + ": " + std::to_string(FCaptures.size()) + " captures";
  if (FRouter)
    status += ", " + *FRouter + "'s in the list";
  if (Unlisted() > 0)
    status += ", the latest " + std::to_string(ListLimit) + " snapshots in the list";
  return status;
}

std::optional<std::string> THistoryState::From() const {
  return FRange ? std::optional<std::string>(UtcTimeText(FRange->From)) : std::nullopt;
}

std::optional<std::string> THistoryState::To() const {
  return FRange ? std::optional<std::string>(UtcTimeText(FRange->To)) : std::nullopt;
}

int THistoryState::EnvelopeCaptures(const std::string &AProfile) const {
  return FStore ? FStore->ToneSeriesCount(AProfile, From(), To(), FRouter) : 0;
}

std::optional<TToneEnvelope> THistoryState::Envelope(const std::string &AProfile, const THistoryStep &AStep) const {
  if (!FStore)
    return std::nullopt;
  TEnvelopeBuilder builder(AProfile);
  try {
    FStore->ForEachToneSeries(AProfile, From(), To(), [&](const TToneSeries &ASeries) {
      if (!AStep())
        throw TStopped();
      builder.Add(ASeries);
    }, FRouter);
  } catch (const TStopped &) {
    return std::nullopt;
  }
  TToneEnvelope envelope = builder.Envelope();
  if (envelope.Captures == 0)
    return std::nullopt;
  return envelope;
}
