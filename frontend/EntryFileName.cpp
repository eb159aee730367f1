#include "EntryFileName.h"

#include "DataFileName.h"
#include "HistoryState.h"
#include "HistoryTime.h"

namespace {

constexpr std::string_view Extension = ".draydata";

}  // namespace

std::string EntryFileStem(const std::string &AEntryName) {
  if (const std::optional<std::time_t> time = HistoryEntryTime(AEntryName)) {
    std::tm local{};
    localtime_r(&*time, &local);
    const std::string name = GenerateDataFileName(RouterOfName(AEntryName), local);
    return name.substr(0, name.size() - Extension.size());
  }
  if (RouterFromDataFileName(AEntryName))
    return AEntryName.substr(0, AEntryName.size() - Extension.size());
  return AEntryName;
}

std::string StatisticsFileNameFor(const std::string &AEntryName, const std::string &AGenerated) {
  return HistoryEntryTime(AEntryName) ? EntryFileStem(AEntryName) + std::string(Extension) : AGenerated;
}
