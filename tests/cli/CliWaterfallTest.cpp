// tonegraph-cli export --chart waterfall-snr|waterfall-bits: a real history
// file, made by an earlier program from a drifting line, drawn at the size
// asked for and not blank; what it cannot draw is refused in words and
// leaves an earlier picture as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifdef TONEGRAPH_CHART_IMAGES
#include <QColor>
#include <QImage>
#endif

#include "CliRun.h"
#include "TestFiles.h"

namespace {

class CliWaterfall : public ::testing::Test {
protected:
  // Three captures of an 8B line, two of them with bins, a partial one
  // without, and a failure (tests/fixtures/README.history.md). A reader may
  // leave an index beside it: a copy keeps the fixtures folder clean.
  void SetUp() override { std::filesystem::copy_file(FixturePath("history-schema2.tgdb"), History); }

  TTempFolder Folder;
  const std::string History = Folder.Path("line.tgdb");
};

#ifdef TONEGRAPH_CHART_IMAGES

// The part of the chart's left three quarters (the colour scale lies to the
// right) in colour: the grey, black and white of axes and text are not.
double ColouredShare(const QImage &AImage) {
  int Coloured = 0, All = 0;
  for (int y = AImage.height() / 10; y < AImage.height() * 85 / 100; ++y)
    for (int x = AImage.width() / 10; x < AImage.width() * 3 / 4; ++x, ++All)
      Coloured += QColor(AImage.pixel(x, y)).hsvSaturation() > 100;
  return double(Coloured) / All;
}

TEST_F(CliWaterfall, PicturesOfBothKindsAtTheSizeAskedForAndNotBlank) {
  const struct {
    const char *Chart, *Title;
  } Charts[] = {{"waterfall-snr", "SNR per tone: the lowest of the captures in each cell"},
                {"waterfall-bits", "Bits per tone: the lowest of the captures in each cell"}};
  for (const auto &Chart : Charts) {
    const std::string Common = "export " + Quoted(History) + " --chart " + Chart.Chart;
    const std::string Png = Folder.Path(std::string(Chart.Chart) + ".png");
    const std::string Svg = Folder.Path(std::string(Chart.Chart) + ".svg");
    const std::string Pdf = Folder.Path(std::string(Chart.Chart) + ".pdf");
    const TCliRun Run = RunCli(Common + " --format png --size 640x360 -o " + Quoted(Png));
    ASSERT_EQ(Run.Status, 0) << Chart.Chart << "\n" << Run.Err;
    EXPECT_EQ(Run.Err, "") << Chart.Chart;
    const QImage Image(QString::fromStdString(Png));
    EXPECT_EQ(Image.size(), QSize(640, 360)) << Chart.Chart;
    EXPECT_GT(ColouredShare(Image), 0.5) << Chart.Chart;
    ASSERT_EQ(RunCli(Common + " --format svg --size 800x500 -o " + Quoted(Svg)).Status, 0) << Chart.Chart;
    const std::string SvgText = ReadBytes(Svg);
    EXPECT_NE(SvgText.find("width=\"800"), std::string::npos) << Chart.Chart;
    EXPECT_NE(SvgText.find(Chart.Title), std::string::npos) << Chart.Chart;
    EXPECT_NE(SvgText.find("<image"), std::string::npos) << Chart.Chart << ": the cells are a picture in it";
    ASSERT_EQ(RunCli(Common + " --format pdf -o " + Quoted(Pdf)).Status, 0) << Chart.Chart;
    EXPECT_EQ(ReadBytes(Pdf).substr(0, 5), "%PDF-") << Chart.Chart;
  }
}

// --from and --to choose the captures: the first alone still fills the chart.
TEST_F(CliWaterfall, ARangeOfOneCapture) {
  const std::string Png = Folder.Path("first.png");
  const TCliRun Run = RunCli("export " + Quoted(History) + " --chart waterfall-bits --to 2026-12-11T10:29:18Z " +
                             "--format png --size 400x300 -o " + Quoted(Png));
  ASSERT_EQ(Run.Status, 0) << Run.Err;
  EXPECT_GT(ColouredShare(QImage(QString::fromStdString(Png))), 0.5);
}

#endif

TEST_F(CliWaterfall, WhatCannotBeDrawnIsRefusedAndTheEarlierPictureKept) {
  const std::string Out = Folder.Path("earlier.png");
  const std::string Snapshot = Folder.Path("line.draydata");
  WriteBytes(Snapshot, ReadBytes(TONEGRAPH_EXAMPLES_DIR "/sample.draydata"));
  const std::string Db = Quoted(History);
  const struct {
    std::string Args;
    int Status;
    std::string Error;
  } Cases[] = {
#ifdef TONEGRAPH_CHART_IMAGES
      {"export " + Db + " --chart waterfall-snr --from 2026-12-11T10:29:22Z", 1,
       "tonegraph-cli: " + History + ": No capture in the range has SNR per tone\n"},
      {"export " + Db + " --chart waterfall-bits --from 2026-12-11T10:29:19Z --to 2026-12-11T10:29:19Z", 1,
       "tonegraph-cli: " + History + ": No capture in the range has bits per tone: only captures with bins do\n"},
      {"export " + Quoted(Snapshot) + " --chart waterfall-snr", 1,
       "tonegraph-cli: " + Snapshot + ": \"" + Snapshot + "\" is not a Tonegraph history database\n"},
#endif
      {"export " + Db + " --chart waterfall-snr --from yesterday", 2,
       "tonegraph-cli export: --from: not a time like 2026-12-10T21:45:04Z\n"},
      {"export " + Quoted(Snapshot) + " --chart hlog --to 2026-12-11", 2,
       "tonegraph-cli export: --from: --from and --to choose the captures of a waterfall chart\n"},
  };
  for (const auto &Case : Cases) {
    WriteBytes(Out, "an earlier picture");
    const TCliRun Run = RunCli(Case.Args + " --format png -o " + Quoted(Out));
    EXPECT_EQ(Run.Status, Case.Status) << Case.Args;
    EXPECT_EQ(Run.Err.substr(0, Run.Err.find('\n') + 1), Case.Error) << Case.Args;
    EXPECT_EQ(ReadBytes(Out), "an earlier picture") << Case.Args;
  }
  const TCliRun Text = RunCli("export " + Db + " --chart waterfall-snr --format csv");
  EXPECT_EQ(Text.Status, 2);
  EXPECT_NE(Text.Err.find("a waterfall is a picture: png, svg or pdf"), std::string::npos) << Text.Err;
}

}  // namespace
