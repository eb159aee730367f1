#include "SnapshotArgument.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

#include "Commands.h"
#include "DrayData.h"
#include "HistoryStore.h"
#include "NumberText.h"

// "line.tgdb:12" names a capture when the part before the last colon is a
// file and the part after it a number; anything else is a snapshot file, so
// a snapshot file whose name ends in ":12" still loads as one.
void LoadSnapshotArgument(const std::string &AOption, const std::string &AName, TDrayData &AData) {
  const std::size_t Colon = AName.rfind(':');
  if (Colon != std::string::npos && Colon + 1 < AName.size() &&
      AName.find_first_not_of("0123456789", Colon + 1) == std::string::npos &&
      std::filesystem::is_regular_file(AName.substr(0, Colon))) {
    const std::string Database = AName.substr(0, Colon);
    const std::string IdText = AName.substr(Colon + 1);
    const std::optional<long long> Id = WholeNumberOfText(IdText, 0, std::numeric_limits<std::int64_t>::max());
    if (!Id)
      throw CLI::ValidationError(AOption, "'" + IdText + "' is no capture id");
    About(AName, [&] {
      const THistoryStore Store(Database, THistoryStore::TOpen::ReadOnly);
      AData.LoadFromBytes(Store.SnapshotBytes(*Id));
    });
    return;
  }
  About(AName, [&] { AData.LoadFromFile(AName); });
}
