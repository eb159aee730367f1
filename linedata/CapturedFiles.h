#pragma once
// A snapshot built from the router answers a user captured in text files, as
// the window's load-data dialog and tonegraph-cli import build it, with word
// of each file that gave no values of its kind (a README chosen as the SNR
// file is most likely a mistake).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DrayKindState.h"
#include "ParseCounts.h"
#include "TextLines.h"

class TDrayData;

// "HLOG", "QLN", "SNR" or "bins", as the user reads them elsewhere.
const char *DrayKindName(TDrayKind AKind);

// The warning for a captured file that gave no values of its kind, e.g.
// "snr.txt: no SNR values found"; AFileName as the user is to read it.
std::string NoValuesNote(std::string_view AFileName, TDrayKind AKind);

// The captured answers of one snapshot, as the user named them; "" for none.
struct TCapturedFiles {
  std::string HLog, QLN, SNR, Bins;
};

// What is wrong with a captured file: it gave no values of its kind, or its
// last line, which is never used, holds values.
enum class TCaptureFault { NoValues, LastLineHoldsValues };

struct TEmptyCapture {
  TDrayKind Kind;
  std::string FileName;
  TCaptureFault Fault = TCaptureFault::NoValues;
};

// The warning for a captured HLog, QLN or SNR file that ends with a line of
// values: "hlog.txt: its last line holds values and is not used (the
// router's prompt is expected there)". The parsers leave the last line out,
// as it is the router's prompt in every answer; a file captured without the
// prompt loses its last row of groups.
std::string LastLineNote(std::string_view AFileName);
// The note for ACapture, with its file named as AFileName.
std::string CaptureNote(std::string_view AFileName, const TEmptyCapture &ACapture);
// Whether the last of ALines is a line of per-group values.
bool EndsWithValues(const TTextLines &ALines);

// The lines of a captured text file, decoded by its byte order mark or as
// Windows-1252, as every captured answer is read.
TTextLines ReadCapturedText(const std::string &AFileName);

// Loads AFileName ("" does nothing) as the captured answer of AKind.
TParseCounts LoadCapturedFile(TDrayData &AData, TDrayKind AKind, const std::string &AFileName);

// The same, and what is wrong with the file when it was named: it gave no
// values of AKind, or its last line holds values.
std::vector<TEmptyCapture> LoadCaptureNotingFaults(TDrayData &AData, TDrayKind AKind, const std::string &AFileName);

// The file named for AKind.
const std::string &CapturedFileOf(const TCapturedFiles &AFiles, TDrayKind AKind);

// Loads each named file into AData (HLog, QLN, SNR, bins) and returns what
// is wrong with them (LoadCaptureNotingFaults), in that order. Load failures pass
// on as the loaders raise them.
std::vector<TEmptyCapture> LoadCapturedFiles(TDrayData &AData, const TCapturedFiles &AFiles);
