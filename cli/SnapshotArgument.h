#pragma once
// A snapshot named on the command line: a snapshot file, or a capture of a
// history database as DB:ID ("line.tgdb:12").

#include <string>

class TDrayData;

// Loads what AName names into AData. AOption is the argument's name for
// wrong usage (an id that is no number); what goes wrong in loading comes
// out as a failure about AName.
void LoadSnapshotArgument(const std::string &AOption, const std::string &AName, TDrayData &AData);
