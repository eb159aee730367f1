#include "RangeOptions.h"

#include "HistoryTime.h"

namespace {

CLI::Validator TimeCheck() {
  return CLI::Validator(
      [](const std::string &AText) {
        return ParseUtcTime(AText) ? std::string() : "not a time like 2026-12-10T21:45:04Z";
      },
      "");
}

std::optional<std::string> Normal(const std::optional<std::string> &ATime) {
  return ATime ? std::optional<std::string>(UtcTimeText(*ParseUtcTime(*ATime))) : std::nullopt;
}

}  // namespace

TRangeOptions TRangeOptions::Normalised() const { return {Normal(From), Normal(To)}; }

void AddRangeOptions(CLI::App &ACommand, TRangeOptions &ARange) {
  ACommand.add_option("--from", ARange.From, "only captures at or after this time (UTC, ISO 8601)")
      ->type_name("T")
      ->check(TimeCheck());
  ACommand.add_option("--to", ARange.To, "only captures at or before this time")->type_name("T")->check(TimeCheck());
}
