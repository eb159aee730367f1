// Comparisons and ranges on the command line, run as a user runs them:
// diff naming its two sides and what changed tone by tone, saying which side
// has no bins rather than counting nothing; the envelope of a history as a
// summary; and every command that reads one snapshot taking a capture of a
// history database as DB:ID.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "TestFiles.h"

namespace {

class CliCompare : public ::testing::Test {
protected:
  // Capture 1 with bins, capture 2 without and with the downstream SNR of
  // group 40 (tones 320-327) 10 dB higher and of group 41 3 dB lower, both
  // named "Loaded from file" as every import is.
  void SetUp() override {
    std::string Snr = ReadBytes(FixturePath("line17a-snr.txt"));
    const std::string Row = "bin=  40:   46,   46,";
    ASSERT_NE(Snr.find(Row), std::string::npos);
    Snr.replace(Snr.find(Row), Row.size(), "bin=  40:   56,   43,");
    WriteBytes(Folder.Path("snr.txt"), Snr);
    Import(FixturePath("line17a-snr.txt"), " --bins " + Quoted(FixturePath("line17a-bins.txt")), WithBins);
    Import(Folder.Path("snr.txt"), "", WithoutBins);
    const TCliRun Added = RunCli("history " + Quoted(Database) + " --add " + Quoted(WithBins) + " " +
                                 Quoted(WithoutBins));
    ASSERT_EQ(Added.Status, 0) << Added.Err;
  }

  void Import(const std::string &ASnr, const std::string &ABins, const std::string &AOut) {
    const TCliRun Run = RunCli("import --profile 17A --hlog " + Quoted(FixturePath("line17a-hlog.txt")) + " --qln " +
                               Quoted(FixturePath("line17a-qln.txt")) + " --snr " + Quoted(ASnr) + ABins + " -o " +
                               Quoted(AOut));
    ASSERT_EQ(Run.Status, 0) << Run.Err;
  }

  std::string Capture(int AId) const { return Database + ":" + std::to_string(AId); }

  TTempFolder Folder;
  const std::string WithBins = Folder.Path("bins.draydata"), WithoutBins = Folder.Path("nobins.draydata");
  const std::string Database = Folder.Path("line.tgdb");
};

bool Has(const std::string &AText, const std::string &APart) { return AText.find(APart) != std::string::npos; }

TEST_F(CliCompare, DiffNamesItsSidesAndTheOneWithoutBins) {
  const struct {
    std::string A, B;
    std::vector<std::string> Said, NotSaid;
  } Cases[] = {
      {Capture(1), Capture(2),
       {"A: " + Capture(1) + ", \"Loaded from file\"\n", "B: " + Capture(2) + ", \"Loaded from file\"\n",
        "us bits: no bins in B\n", "ds bits: no bins in B\n"},
       {"tones that gained bits", "tones that lost bits"}},
      {Capture(2), WithBins, {"us bits: no bins in A\n", "ds bits: no bins in A\n"}, {"tones that gained bits"}},
      {Capture(2), Capture(2), {"us bits: no bins in either\n"}, {"tones that gained bits"}},
      {WithBins, Capture(1),
       {"us tones that gained bits: none\n", "ds tones that lost bits: none\n", " bits, no tone changed\n"},
       {"no bins"}},
  };
  for (const auto &Case : Cases) {
    const TCliRun Run = RunCli("diff " + Quoted(Case.A) + " " + Quoted(Case.B));
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    for (const std::string &Part : Case.Said)
      EXPECT_TRUE(Has(Run.Out, Part)) << Part << " in\n" << Run.Out;
    for (const std::string &Part : Case.NotSaid)
      EXPECT_FALSE(Has(Run.Out, Part)) << Part << " in\n" << Run.Out;
  }
}

// What changed, table by table: the mean change over the tones both have and
// the tones that rose and fell the most, each group's change standing for its
// tones.
TEST_F(CliCompare, DiffShowsWhatChangedToneByTone) {
  const TCliRun Run = RunCli("diff " + Quoted(WithBins) + " " + Quoted(WithoutBins));
  ASSERT_EQ(Run.Status, 0) << Run.Err;
  EXPECT_TRUE(Has(Run.Out, "\nB - A, tone by tone (every tone with --json):\n")) << Run.Out;
  const std::size_t Line = Run.Out.find("\nds snr    ");
  ASSERT_NE(Line, std::string::npos) << Run.Out;
  const std::string Snr = Run.Out.substr(Line + 1, Run.Out.find('\n', Line + 1) - Line - 1);
  EXPECT_TRUE(Has(Snr, " dB, most up +10.0 dB at tone 320, most down -3.0 dB at tone 328")) << Snr;
  EXPECT_TRUE(Has(Snr, "mean +0.")) << Snr;  // 8 tones up 10, 8 down 3, the rest the same
  for (const char *Unchanged : {"us hlog   ", "ds hlog   ", "us qln    ", "ds qln    ", "us snr    "}) {
    const std::size_t At = Run.Out.find(Unchanged);
    ASSERT_NE(At, std::string::npos) << Unchanged << Run.Out;
    EXPECT_TRUE(Has(Run.Out.substr(At, Run.Out.find('\n', At) - At), "mean +0.0 dB, no tone changed")) << Run.Out;
  }
  EXPECT_TRUE(Has(Run.Out, "us bits   not in both\n")) << Run.Out;

  const TCliRun Json = RunCli("diff " + Quoted(WithBins) + " " + Quoted(WithoutBins) + " --json");
  ASSERT_EQ(Json.Status, 0) << Json.Err;
  const nlohmann::json Diff = nlohmann::json::parse(Json.Out);
  EXPECT_EQ(Diff["tones"][320]["snr"]["ds"], 10);
  EXPECT_EQ(Diff["tones"][328]["snr"]["ds"], -3);
  EXPECT_TRUE(Diff["gainedBits"]["ds"].is_null()) << "no bins compared, not none gained";
  EXPECT_TRUE(Diff["lostBits"]["us"].is_null());
}

// A history whose bins were read now and then: the summary counts the
// captures each table came from, and is a few lines, not every tone.
TEST_F(CliCompare, EnvelopeSummaryCountsTheCapturesOfEachTable) {
  const TCliRun Text = RunCli("history " + Quoted(Database) + " --envelope");
  ASSERT_EQ(Text.Status, 0) << Text.Err;
  EXPECT_EQ(Text.Out.substr(0, Text.Out.find('\n')), "profile 17A, 2 captures");
  EXPECT_TRUE(Has(Text.Out, "\nDS SNR from 2 captures, ")) << Text.Out;
  EXPECT_TRUE(Has(Text.Out, "widest swing 10.0 dB at tone 320\n")) << Text.Out;
  // Bits over the tones that carried any, as show --json counts them; one
  // capture swings nowhere.
  const nlohmann::json Shown = nlohmann::json::parse(RunCli("show --json " + Quoted(WithBins)).Out);
  int Loaded = 0;
  for (int Tone = 0; Tone < 4096; ++Tone)
    Loaded += Shown["bins"]["ds"]["bits"][Tone].get<int>() > 0;
  const std::size_t Bits = Text.Out.find("\nDS bits from 1 capture, " + std::to_string(Loaded) + " tones: ");
  ASSERT_NE(Bits, std::string::npos) << Loaded << " in\n" << Text.Out;
  const std::string Line = Text.Out.substr(Bits + 1, Text.Out.find('\n', Bits + 1) - Bits - 1);
  EXPECT_EQ(Line.substr(Line.rfind(';')), "; no tone changed") << Line;
  EXPECT_LT(Text.Out.size(), 2000u) << Text.Out;

  const TCliRun Json = RunCli("history " + Quoted(Database) + " --envelope --json");
  ASSERT_EQ(Json.Status, 0) << Json.Err;
  const nlohmann::json Envelope = nlohmann::json::parse(Json.Out);
  EXPECT_EQ(Envelope["captures"], 2);
  EXPECT_EQ(Envelope["snrCaptures"]["ds"], 2);
  EXPECT_EQ(Envelope["bitsCaptures"]["ds"], 1);
  EXPECT_EQ(Envelope["tones"][320]["snr"]["ds"]["max"], 56);
}

// show, analyze and export read a capture as they read a snapshot file: the
// same output for the capture as for the file it was added from.
TEST_F(CliCompare, EveryCommandThatReadsASnapshotTakesDbId) {
  for (const std::string Command : {"show --json", "analyze --json", "export --format csv", "export --format json"}) {
    const TCliRun FromFile = RunCli(Command + " " + Quoted(WithBins));
    const TCliRun FromHistory = RunCli(Command + " " + Quoted(Capture(1)));
    ASSERT_EQ(FromFile.Status, 0) << Command << ": " << FromFile.Err;
    ASSERT_EQ(FromHistory.Status, 0) << Command << ": " << FromHistory.Err;
    EXPECT_EQ(FromHistory.Out, FromFile.Out) << Command;
  }
  const struct {
    std::string Args;
    int Status;
    std::string Error;
  } Failures[] = {
      {"analyze " + Quoted(Capture(7)), 1, "tonegraph-cli: " + Capture(7) + ": No capture 7 with a snapshot"},
      {"export " + Quoted(Database + ":99999999999999999999") + " --format csv", 2,
       "tonegraph-cli export: FILE: '99999999999999999999' is no capture id"},
  };
  for (const auto &Case : Failures) {
    const TCliRun Run = RunCli(Case.Args);
    EXPECT_EQ(Run.Status, Case.Status) << Case.Args;
    EXPECT_EQ(Run.Err.substr(0, Case.Error.size()), Case.Error) << Case.Args << ": " << Run.Err;
  }
}

} // namespace
