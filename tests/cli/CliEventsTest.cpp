// Events end to end: a watch of a simulated line that resyncs, goes down,
// changes and takes error bursts finds every kind of event, lists them, and
// serves on its metrics page every metric that the shipped dashboard and
// Prometheus rules use. The real binary, the simulated router on loopback.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "CliProcess.h"
#include "CliRun.h"
#include "LineEvent.h"
#include "RouterSim.h"
#include "TestFiles.h"

namespace {

using namespace std::chrono_literals;

// Resyncs every 4th connection after one connection down, changes every 3
// connections and a burst of errors at the 5th: by the 7th every kind of
// event has happened.
TRouterSimOptions LivingLine() {
  TRouterSimOptions Options;
  Options.Life = {.ResyncEvery = 4, .DownFor = 1, .ChangeEvery = 3, .BurstEvery = 5};
  return Options;
}

std::string PasswordIn(const TTempFolder &AFolder) {
  WriteBytes(AFolder.Path("password"), "admin\n");
  return AFolder.Path("password");
}

std::set<std::string> AllKinds() {
  std::set<std::string> Kinds;
  for (const TEventKind Kind : EventKinds)
    Kinds.insert(EventKindName(Kind));
  return Kinds;
}

TEST(CliEvents, EveryKindFoundOnAWatchOfALineThatResyncsDropsAndChanges) {
  TRouterSim Router(LivingLine());
  TTempFolder Folder;
  const std::string Database = Folder.Path("line.tgdb");
  const TCliRun Watched =
      RunCli(WatchArgs(Router.Start(), Database, "--no-bins --every 10ms --count 7"), PasswordIn(Folder));
  ASSERT_EQ(Watched.Status, 0) << Watched.Err;
  EXPECT_NE(Watched.Err.find(" event: Line down at "), std::string::npos) << Watched.Err;
  EXPECT_EQ(Watched.Err.find(", bins"), std::string::npos) << "--no-bins is obeyed:\n" << Watched.Err;

  const TCliRun Listed = RunCli("history --events --json " + Quoted(Database));
  ASSERT_EQ(Listed.Status, 0) << Listed.Err;
  std::set<std::string> Kinds;
  for (const nlohmann::json &Event : nlohmann::json::parse(Listed.Out)) {
    Kinds.insert(Event.at("kind").get<std::string>());
    EXPECT_EQ(Event.at("name"), "DrayTek");
    EXPECT_NE(Watched.Err.find(" event: " + Event.at("sentence").get<std::string>() + "\n"), std::string::npos)
        << Event.at("sentence");
  }
  EXPECT_EQ(Kinds, AllKinds()) << Listed.Out;

  const TCliRun Table = RunCli("history --events " + Quoted(Database) + " --to 2000-01-01");
  ASSERT_EQ(Table.Status, 0) << Table.Err;
  EXPECT_EQ(Table.Out, "time                  name              kind         severity  event\n");
}

std::string ReadText(const std::string &APath) {
  std::ifstream File(APath);
  std::stringstream Text;
  Text << File.rdbuf();
  return Text.str();
}

// The metric names in a text: recording rules (with a colon) are not the
// exporter's, and are left out.
std::set<std::string> MetricNamesIn(const std::string &AText) {
  static const std::regex Name("tonegraph_[a-z0-9_]+");
  std::set<std::string> Names;
  for (auto It = std::sregex_iterator(AText.begin(), AText.end(), Name); It != std::sregex_iterator(); ++It)
    Names.insert(It->str());
  return Names;
}

// The names of the samples of a metrics page, and the kinds of its events.
std::set<std::string> ServedNames(const std::string &APage, std::set<std::string> &AKinds) {
  static const std::regex Sample(R"re(^([a-z_:0-9]+)(\{[^}]*\})? )re");
  static const std::regex Kind(R"re(kind="([a-z_]+)")re");
  std::set<std::string> Names;
  std::istringstream Lines(APage);
  std::string Line;
  std::smatch Match;
  while (std::getline(Lines, Line)) {
    if (!std::regex_search(Line, Match, Sample))
      continue;
    Names.insert(Match[1]);
    const std::string Labels = Match[2];
    if (Match[1] == "tonegraph_events_total" && std::regex_search(Labels, Match, Kind))
      AKinds.insert(Match[1]);
  }
  return Names;
}

TEST(CliEvents, EveryMetricOfTheDashboardAndTheRulesIsServedByAWatch) {
  const std::string Monitoring = std::string(TONEGRAPH_SOURCE_DIR) + "/packaging/monitoring/";
  const std::set<std::string> Used = [&] {
    std::set<std::string> Names = MetricNamesIn(ReadText(Monitoring + "tonegraph.rules.yml"));
    const nlohmann::json Dashboard = nlohmann::json::parse(ReadText(Monitoring + "tonegraph-dashboard.json"));
    for (const nlohmann::json &Panel : Dashboard.at("panels"))
      for (const nlohmann::json &Target : Panel.at("targets")) {
        const std::set<std::string> InPanel = MetricNamesIn(Target.at("expr").get<std::string>());
        Names.insert(InPanel.begin(), InPanel.end());
      }
    return Names;
  }();
  ASSERT_GE(Used.size(), 10u) << "the files were read";

  TRouterSim Router(LivingLine());
  TTempFolder Folder;
  TBackgroundCli Watch(WatchArgs(Router.Start(), Folder.Path("line.tgdb"), "--metrics 127.0.0.1:0 --every 10ms"),
                       PasswordIn(Folder), Folder.Path("err"));
  const std::string Port = Watch.WaitFor("metrics at http://127\\.0\\.0\\.1:([0-9]+)/metrics", 20s);
  ASSERT_FALSE(Port.empty()) << ReadBytes(Folder.Path("err"));
  // The first capture with bins gives every figure; events come later.
  ASSERT_FALSE(Watch.WaitFor("capture (1): ok", 60s).empty()) << ReadBytes(Folder.Path("err"));
  httplib::Client Client("127.0.0.1", std::stoi(Port));
  Client.set_read_timeout(5s);
  const httplib::Result Page = Client.Get("/metrics");
  ASSERT_TRUE(Page) << httplib::to_string(Page.error());
  std::set<std::string> Kinds;
  const std::set<std::string> Served = ServedNames(Page->body, Kinds);
  for (const std::string &Name : Used)
    EXPECT_TRUE(Served.count(Name)) << Name << " is used but not served:\n" << Page->body;
  EXPECT_EQ(Kinds, AllKinds()) << Page->body;
}

} // namespace
