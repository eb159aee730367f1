#pragma once
// The file names offered for a list entry's snapshot: they follow the entry.
// A snapshot named as its file ("20261210-100000-Vigor.draydata") is offered
// under that name, a capture of a history under the same form built from
// its time (local, as every such name is) and router, anything else under
// its own name.

#include <string>

// Without an extension: "20261210-100000-Vigor", "Loaded from file".
std::string EntryFileStem(const std::string &AEntryName);
// "Save statistics...": a capture of a history follows the entry; any other
// snapshot is offered AGenerated, the name made now from the clock and the
// router-name field.
std::string StatisticsFileNameFor(const std::string &AEntryName, const std::string &AGenerated);
