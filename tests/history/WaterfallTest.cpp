// The waterfall: per tone and time the lowest SNR or bits of the captures in
// each cell, from series counted by hand, from captured router text that the
// simulated router did not make, and read from a real database.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "DrayData.h"
#include "HistoryStore.h"
#include "TestFiles.h"
#include "WaterfallRead.h"
#include "WaterfallText.h"

namespace {

// 8A has 2048 tones: SNR groups of 512 tones put one group on each of four
// rows.
TToneSeries Groups(std::vector<std::optional<std::int16_t>> AUS, std::vector<std::optional<std::int16_t>> ADS,
                   int AGroupSize = 512) {
  TToneSeries Series;
  Series.SNRGroupSize = {AGroupSize, AGroupSize};
  Series.SNR = {std::move(AUS), std::move(ADS)};
  return Series;
}

TToneSeries BitsOf(std::vector<std::int8_t> ADS) {
  TToneSeries Series;
  Series.Bits[1] = std::move(ADS);
  return Series;
}

constexpr std::optional<std::int16_t> No = std::nullopt;

// Columns apart by "|", rows by ",", "-" for an empty cell: "35,30|-,-".
std::string CellsText(const TWaterfall &AWaterfall) {
  std::ostringstream Text;
  for (int Column = 0; Column < AWaterfall.Grid.Columns; ++Column) {
    for (int Row = 0; Row < AWaterfall.Grid.Rows; ++Row) {
      const std::optional<double> Cell = AWaterfall.At(Column, Row);
      Text << (Row > 0 ? "," : Column > 0 ? "|" : "");
      Cell ? Text << *Cell : Text << "-";
    }
  }
  return Text.str();
}

TEST(Waterfall, EachCellKeepsTheLowestOfItsCaptures) {
  struct TAdded {
    std::time_t Time;
    TToneSeries Series;
  };
  const struct {
    const char *Why;
    TWaterfallKind Kind;
    TWaterfallGrid Grid;  // over the seconds 0 to 99
    std::vector<TAdded> Added;
    std::string Cells;
    int Captures;
  } Cases[] = {
      {"two captures in one column: the lower of each row", TWaterfallKind::SNR, {2, 4},
       {{10, Groups({}, {40, 30})}, {20, Groups({}, {35, 33})}}, "35,30,-,-|-,-,-,-", 2},
      {"a tone carries the direction that reports more there", TWaterfallKind::SNR, {1, 4},
       {{0, Groups({No, 20, 12, No}, {45, 10, No, 7})}}, "45,20,12,7", 1},
      {"a row of two groups shows the lower", TWaterfallKind::SNR, {1, 4},
       {{0, Groups({}, {40, 30, 20, No, 9, 9, No, 11}, 256)}}, "30,20,9,11", 1},
      {"groups that reach past the profile's tones are cut there", TWaterfallKind::SNR, {1, 2},
       {{0, Groups({}, {40, 30, 20}, 1024)}}, "40,30", 1},
      {"an empty column within a column's time of a capture shows it", TWaterfallKind::SNR, {10, 1},
       {{15, Groups({}, {40}, 2048)}, {35, Groups({}, {30}, 2048)}}, "-|40|40|30|-|-|-|-|-|-", 2},
      {"a longer gap stays empty", TWaterfallKind::SNR, {10, 1},
       {{15, Groups({}, {40}, 2048)}, {55, Groups({}, {30}, 2048)}}, "-|40|40|-|-|30|-|-|-|-", 2},
      {"a column with its own capture does not take the one before", TWaterfallKind::SNR, {10, 1},
       {{19, Groups({}, {10}, 2048)}, {21, Groups({}, {30}, 2048)}}, "-|10|30|-|-|-|-|-|-|-", 2},
      {"captures outside the span add nothing", TWaterfallKind::SNR, {1, 1},
       {{-1, Groups({}, {10}, 2048)}, {50, Groups({}, {30}, 2048)}, {100, Groups({}, {20}, 2048)}}, "30", 1},
      {"a capture without bins adds nothing to bits", TWaterfallKind::Bits, {2, 1},
       {{0, Groups({}, {40})}, {60, BitsOf({3})}}, "-|3", 1},
      {"a capture without SNR adds nothing to SNR", TWaterfallKind::SNR, {1, 1}, {{0, BitsOf({3})}}, "-", 0},
  };
  for (const auto &Case : Cases) {
    TWaterfallBuilder Builder(Case.Kind, "8A", {0, 99}, Case.Grid);
    for (const TAdded &Added : Case.Added)
      Builder.Add(Added.Time, Added.Series);
    EXPECT_EQ(Builder.Result().Captures, Case.Captures) << Case.Why;
    EXPECT_EQ(CellsText(Builder.Result()), Case.Cells) << Case.Why;
  }
}

TEST(Waterfall, TheGridFitsThePictureTheCapturesAndTheTones) {
  const struct {
    int Width, Height, Captures;
    TWaterfallGrid Grid;
  } Cases[] = {
      {1200, 600, 1051200, {1200, 600}},  // a year every 30 s: a column a pixel
      {1200, 600, 80, {80, 600}},         // a column a capture
      {20000, 9000, 1051200, {4096, 2048}},
      {0, 0, 0, {1, 1}},
  };
  for (const auto &Case : Cases)
    EXPECT_EQ(WaterfallGrid(Case.Width, Case.Height, Case.Captures), Case.Grid) << Case.Width << "x" << Case.Height;
  // No more rows than the profile has tones; rows share the tones out evenly.
  const TWaterfall Tall = TWaterfallBuilder(TWaterfallKind::SNR, "8C", {0, 9}, {1, 3000}).Result();
  EXPECT_EQ(Tall.Grid.Rows, 1972);
  const TWaterfall Three = TWaterfallBuilder(TWaterfallKind::SNR, "8A", {0, 9}, {1, 3}).Result();
  for (const auto &[Tone, Row] : std::vector<std::pair<double, int>>{{0, 0}, {681.9, 0}, {682, 1}, {1364, 1}, {1365, 2},
                                                                      {2047, 2}}) {
    EXPECT_EQ(Three.RowOf(Tone), Row) << Tone;
    EXPECT_LE(Three.FirstTone(Row), Tone);
    EXPECT_GT(Three.FirstTone(Row + 1), int(Tone));
  }
  EXPECT_EQ(Three.RowOf(-1), std::nullopt);
  EXPECT_EQ(Three.RowOf(2048), std::nullopt);
  EXPECT_EQ(Three.ColumnOf(10), std::nullopt);
}

// Under the mouse: the cell's tones, its span of time and its value.
TEST(Waterfall, SaysWhatLiesUnderTheMouse) {
  constexpr std::time_t Ten = 1796896800;  // 2026-12-10 10:00 UTC
  std::vector<std::optional<std::int16_t>> DS(108);
  DS[107] = 38;
  TWaterfallBuilder SNR(TWaterfallKind::SNR, "17A", {Ten, Ten + 3599}, {4, 512});  // 15 minutes, 8 tones
  SNR.Add(Ten + 100, Groups({}, DS, 8));
  TWaterfallBuilder PerTone(TWaterfallKind::Bits, "8A", {Ten, Ten + 59}, {1, 2048});
  PerTone.Add(Ten, BitsOf({0, 0, 0, 0, 0, 12}));
  const struct {
    const TWaterfall &Waterfall;
    double Tone, Time;
    std::string Text;
  } Cases[] = {
      {SNR.Result(), 857.5, Ten + 60, "Tones 856-863 (3691.5 kHz)\n2026-12-10 10:00 to 10:15 UTC\nSNR 38 dB"},
      {SNR.Result(), 857, Ten + 1000, "Tones 856-863 (3691.5 kHz)\n2026-12-10 10:15 to 10:30 UTC\nno value"},
      {SNR.Result(), 4095, Ten + 3599, "Tones 4088-4095 (17629.5 kHz)\n2026-12-10 10:45 to 11:00 UTC\nno value"},
      {PerTone.Result(), 5, Ten + 30, "Tone 5 (21.6 kHz)\n2026-12-10 10:00 to 10:01 UTC\n12 bits"},
      {SNR.Result(), -1, Ten, ""},
      {SNR.Result(), 4096, Ten, ""},
      {SNR.Result(), 857, Ten - 1, ""},
      {SNR.Result(), 857, Ten + 3600, ""},
  };
  for (const auto &Case : Cases)
    EXPECT_EQ(WaterfallHoverText(Case.Waterfall, Case.Tone, Case.Time), Case.Text) << Case.Tone << " " << Case.Time;
}

// A 17A line's answers as a terminal saved them, made apart from the
// simulated router: the cells hold the values read off the text.
TEST(Waterfall, ACapturedLineShowsItsOwnValues) {
  TDrayData Data("captured");
  Data.SetVDSLProfile(vp17a);
  Data.LoadSNRFromFile(FixturePath("line17a-snr.txt"));
  Data.LoadBinsFromFile(FixturePath("line17a-bins.txt"));
  const TToneSeries Series = ToneSeriesOf(Data);
  TWaterfallBuilder SNR(TWaterfallKind::SNR, "17A", {0, 0}, {1, 256});  // 16 tones a row
  SNR.Add(0, Series);
  TWaterfallBuilder BitsPerTone(TWaterfallKind::Bits, "17A", {0, 0}, {1, 1024});  // 4 tones a row
  BitsPerTone.Add(0, Series);
  const struct {
    const TWaterfall &Waterfall;
    int Row;
    std::optional<double> Value;
    const char *Why;
  } Cases[] = {
      {SNR.Result(), 0, 53, "tones 0-15: upstream group 1 only"},
      {SNR.Result(), 1, 52, "tones 16-31: upstream groups 53 and 52"},
      {SNR.Result(), 2, 52, "tones 32-47: downstream groups 52 and 53"},
      {SNR.Result(), 122, 26, "tones 1952-1967: downstream groups 26 and 27"},
      {BitsPerTone.Result(), 2, 14, "tones 8-11: upstream 14, 15, 15, 14"},
      {BitsPerTone.Result(), 8, 14, "tones 32-35: upstream 14, then downstream 0, 14, 14"},
      {BitsPerTone.Result(), 12, 13, "tones 48-51: downstream 14, 14, 13, 14"},
      {BitsPerTone.Result(), 128, 10, "tones 512-515: downstream 10, 11, 10, 11"},
      {BitsPerTone.Result(), 492, 5, "tones 1968-1971: downstream 5, 5, 6, 6"},
      {BitsPerTone.Result(), 1, 0, "tones 4-7: upstream 0, 0, 14, 15"},
  };
  for (const auto &Case : Cases)
    EXPECT_EQ(Case.Waterfall.At(0, Case.Row), Case.Value) << Case.Why;
}

// Captures at 10:00, 11:00 and 12:00 of 17A with downstream SNR 30, 40, 50
// on tones 0-7, one of 8A before them and a failure after.
class TWaterfallStore : public ::testing::Test {
protected:
  void SetUp() override {
    Store.AddSnapshot(*Line(vp8a, 99), "2026-12-10T09:00:00Z");
    for (const int Value : {30, 40, 50})
      Store.AddSnapshot(*Line(vp17a, Value), "2026-12-10T" + std::to_string(7 + Value / 10) + ":00:00Z");
    Store.AddFailure("2026-12-10T13:00:00Z", "r", "Connection refused");
  }

  static std::unique_ptr<TDrayData> Line(TVDSLProfile AProfile, int AValue) {
    auto Data = std::make_unique<TDrayData>("r");
    Data->SetVDSLProfile(AProfile);
    std::string Values;
    for (int Group = 0; Group < 8; ++Group)
      Values += std::to_string(AValue) + ", ";
    Data->SetSNRData({" GroupSize      :     8    8", " US: (dB)", "", " DS: (dB)", "bin=   0:  " + Values, "DrayTek> "});
    return Data;
  }

  static std::time_t At(int AHour) { return 1796896800 + (AHour - 10) * 3600; }  // 2026-12-10 AHour:00 UTC

  TTempFolder Folder;
  THistoryStore Store{Folder.Path("line.tgdb"), THistoryStore::TOpen::CreateIfMissing};
};

TEST_F(TWaterfallStore, ReadsTheCapturesOfTheRangeWithTheLatestProfile) {
  const struct {
    const char *Why;
    std::optional<std::time_t> From, To;
    std::string Profile;
    TTimeRange Range, Span;  // the grid's span half a column wider on either side
    std::string Cells;
  } Cases[] = {
      {"every capture: the 8A one before has other tones", {}, {}, "17A", {At(10), At(12)},
       {At(10) - 1200, At(12) + 1200}, "30|40|50"},
      {"from 11:00", At(11), {}, "17A", {At(11), At(12)}, {At(11) - 900, At(12) + 900}, "40|50"},
      {"up to 9:30: the 8A capture alone", {}, At(9) + 1800, "8A", {At(9), At(9) + 1800},
       {At(9) - 900, At(9) + 2700}, "99"},
  };
  for (const auto &Case : Cases) {
    const std::optional<TWaterfallPlan> Plan =
        PlanWaterfall(Store, {TWaterfallKind::SNR, Case.From, Case.To, 1000, 1});
    ASSERT_TRUE(Plan) << Case.Why;
    EXPECT_EQ(Plan->Profile, Case.Profile) << Case.Why;
    EXPECT_EQ(Plan->Range, Case.Range) << Case.Why;
    EXPECT_EQ(Plan->Span, Case.Span) << Case.Why;
    EXPECT_EQ(Plan->Grid, (TWaterfallGrid{Plan->Captures, 1})) << Case.Why << ": a column a capture";
    int Steps = 0;
    const std::optional<TWaterfall> Waterfall = ReadWaterfall(Store, *Plan, [&Steps] { return ++Steps > 0; });
    ASSERT_TRUE(Waterfall) << Case.Why;
    EXPECT_EQ(Steps, Plan->Captures) << Case.Why;
    EXPECT_EQ(CellsText(*Waterfall), Case.Cells) << Case.Why;
  }
}

// A second router in the same database: asked for one router, the
// waterfall reads that router's captures only, with its latest profile.
TEST_F(TWaterfallStore, ReadsOneRoutersCaptures) {
  Store.AddSnapshot(*Line(vp8a, 77), "2026-12-10T11:30:00Z", "Other");
  const struct {
    std::optional<std::string> Router;
    std::string Profile, Cells;
  } Cases[] = {{"r", "17A", "30|40|50"}, {"Other", "8A", "77"}, {std::nullopt, "17A", "30|40|50"}};
  for (const auto &Case : Cases) {
    TWaterfallRequest Request{TWaterfallKind::SNR, {}, {}, 1000, 1};
    Request.Router = Case.Router;
    const std::optional<TWaterfallPlan> Plan = PlanWaterfall(Store, Request);
    ASSERT_TRUE(Plan) << Case.Router.value_or("every router");
    EXPECT_EQ(Plan->Profile, Case.Profile);
    const std::optional<TWaterfall> Waterfall = ReadWaterfall(Store, *Plan, [] { return true; });
    ASSERT_TRUE(Waterfall);
    EXPECT_EQ(CellsText(*Waterfall), Case.Cells) << Case.Router.value_or("every router");
  }
}

TEST_F(TWaterfallStore, AStoppedReadOrAnEmptyRangeGivesNone) {
  const std::optional<TWaterfallPlan> Plan = PlanWaterfall(Store, {TWaterfallKind::SNR, {}, {}, 100, 100});
  ASSERT_TRUE(Plan);
  int Steps = 0;
  EXPECT_EQ(ReadWaterfall(Store, *Plan, [&Steps] { return ++Steps < 2; }), std::nullopt);
  EXPECT_EQ(Steps, 2);
  EXPECT_EQ(PlanWaterfall(Store, {TWaterfallKind::SNR, At(12) + 1, {}, 100, 100}), std::nullopt)
      << "only the failure at 13:00";
  const std::optional<TWaterfallPlan> BitsPlan = PlanWaterfall(Store, {TWaterfallKind::Bits, {}, {}, 100, 100});
  ASSERT_TRUE(BitsPlan);
  const std::optional<TWaterfall> Bits = ReadWaterfall(Store, *BitsPlan, [] { return true; });
  ASSERT_TRUE(Bits);
  EXPECT_EQ(Bits->Captures, 0) << "no capture read bins";
}

}  // namespace
