// The captures' JSON written as the captures come: each part out before the
// next capture is read, and in the end the very text of the array's own
// layout, whatever the names hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Capture.h"
#include "HistoryJson.h"

namespace {

TCapture CaptureOf(std::int64_t AId, const std::string &AName, bool AOk, const std::string &AWhy) {
  TCapture Capture;
  Capture.Id = AId;
  Capture.Time = "2026-12-10T12:00:0" + std::to_string(AId) + "Z";
  Capture.Name = AName;
  Capture.Ok = AOk;
  Capture.Profile = AOk ? "17A" : "";
  (AOk ? Capture.Partial : Capture.Error) = AWhy;
  if (AOk)
    Capture.Figures.ActualRate.DS = 50000 + AId;
  return Capture;
}

}  // namespace

TEST(HistoryJson, CapturesAreWrittenAsTheyComeInTheArraysOwnLayout) {
  const std::vector<TCapture> Captures = {CaptureOf(1, "Vigor", true, ""),
                                          CaptureOf(2, "line\nwith \"quotes\" \xe9", false, "Connection refused\n"),
                                          CaptureOf(3, "\x1b[31mred", true, "no answer to \"vdsl status snr\"")};
  for (std::size_t Count = 0; Count <= Captures.size(); ++Count) {
    std::string Text;
    std::size_t Parts = 0;
    TCapturesJsonWriter Writer([&](std::string_view APart) {
      Text += APart;
      ++Parts;
    });
    for (std::size_t I = 0; I < Count; ++I) {
      Writer.Add(Captures[I]);
      EXPECT_EQ(Parts, I + 1) << "capture " << I << " held back";
    }
    Writer.Finish();
    const nlohmann::ordered_json Parsed = nlohmann::ordered_json::parse(Text);
    EXPECT_EQ(Text, Parsed.dump(2)) << Count << " captures";
    ASSERT_EQ(Parsed.size(), Count);
    for (std::size_t I = 0; I < Count; ++I) {
      EXPECT_EQ(Parsed[I]["id"], Captures[I].Id);
      EXPECT_EQ(Parsed[I]["ok"], Captures[I].Ok);
    }
  }
}
