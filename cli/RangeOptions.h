#pragma once
// The range of time of a history's captures given on the command line
// (--from, --to), checked as it is parsed.

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

struct TRangeOptions {
  std::optional<std::string> From, To;
  // Both ends as the store writes times ("2026-12-10T21:45:04Z"), whichever
  // way they were given.
  TRangeOptions Normalised() const;
};

void AddRangeOptions(CLI::App &ACommand, TRangeOptions &ARange);
