#include "CapturedFiles.h"

#include "CodePage.h"
#include "DrayData.h"
#include "InputFile.h"
#include "RouterPatterns.h"

TTextLines ReadCapturedText(const std::string &AFileName) {
  TInputFile File(AFileName);
  return SplitText(DecodeTextFileBytes(File.ReadAll()));
}

const char *DrayKindName(TDrayKind AKind) {
  switch (AKind) {
  case TDrayKind::HLog:
    return "HLOG";
  case TDrayKind::QLN:
    return "QLN";
  case TDrayKind::SNR:
    return "SNR";
  case TDrayKind::Bins:
    return "bins";
  }
  return "";
}

std::string NoValuesNote(std::string_view AFileName, TDrayKind AKind) {
  return std::string(AFileName) + ": no " + DrayKindName(AKind) + " values found";
}

TParseCounts LoadCapturedFile(TDrayData &AData, TDrayKind AKind, const std::string &AFileName) {
  switch (AKind) {
  case TDrayKind::HLog:
    return AData.LoadHLogFromFile(AFileName);
  case TDrayKind::QLN:
    return AData.LoadQLNFromFile(AFileName);
  case TDrayKind::SNR:
    return AData.LoadSNRFromFile(AFileName);
  case TDrayKind::Bins:
    return AData.LoadBinsFromFile(AFileName);
  }
  return {};
}

std::string LastLineNote(std::string_view AFileName) {
  return std::string(AFileName) + ": its last line holds values and is not used (the router's prompt is expected there)";
}

std::string CaptureNote(std::string_view AFileName, const TEmptyCapture &ACapture) {
  return ACapture.Fault == TCaptureFault::NoValues ? NoValuesNote(AFileName, ACapture.Kind) : LastLineNote(AFileName);
}

bool EndsWithValues(const TTextLines &ALines) {
  TRegexMatch Match;
  return !ALines.empty() && TRouterPatterns::Get().StatLine.Search(ALines.back(), 0, Match);
}

std::vector<TEmptyCapture> LoadCaptureNotingFaults(TDrayData &AData, TDrayKind AKind, const std::string &AFileName) {
  std::vector<TEmptyCapture> Faults;
  if (AFileName.empty())
    return Faults;
  if (LoadCapturedFile(AData, AKind, AFileName).LinesTaken == 0)
    Faults.push_back({AKind, AFileName, TCaptureFault::NoValues});
  // The bins listing is split at its markers, not short of its last line.
  if (AKind != TDrayKind::Bins && EndsWithValues(ReadCapturedText(AFileName)))
    Faults.push_back({AKind, AFileName, TCaptureFault::LastLineHoldsValues});
  return Faults;
}

const std::string &CapturedFileOf(const TCapturedFiles &AFiles, TDrayKind AKind) {
  switch (AKind) {
  case TDrayKind::HLog:
    return AFiles.HLog;
  case TDrayKind::QLN:
    return AFiles.QLN;
  case TDrayKind::SNR:
    return AFiles.SNR;
  case TDrayKind::Bins:
    break;
  }
  return AFiles.Bins;
}

std::vector<TEmptyCapture> LoadCapturedFiles(TDrayData &AData, const TCapturedFiles &AFiles) {
  std::vector<TEmptyCapture> Faults;
  for (const TDrayKind Kind : DrayKinds) {
    std::vector<TEmptyCapture> Found = LoadCaptureNotingFaults(AData, Kind, CapturedFileOf(AFiles, Kind));
    Faults.insert(Faults.end(), Found.begin(), Found.end());
  }
  return Faults;
}
