// tonegraph-cli watch --routers: several simulated routers on loopback, one
// closed, one slow to answer, watched into one database with one metrics
// page; and routers files that must be refused before anything starts.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>

#include <httplib.h>

#include "CliProcess.h"
#include "CliRun.h"
#include "HistoryStore.h"
#include "RouterSim.h"
#include "TestFiles.h"

namespace {

using namespace std::chrono_literals;

// A password file only its owner may read, as the watch demands.
void WritePrivate(const std::string &APath, const std::string &ABytes) {
  WriteBytes(APath, ABytes);
  std::filesystem::permissions(APath, std::filesystem::perms(0600));
}

std::string Section(const std::string &AName, std::uint16_t APort, const std::string &AMore = "") {
  return "[" + AName + "]\nhost = 127.0.0.1\nport = " + std::to_string(APort) +
         "\nuser = admin\npassword-file = password\n" + AMore + "\n";
}

int Occurrences(const std::string &AText, const std::string &APattern) {
  const std::regex Pattern(APattern);
  return static_cast<int>(std::distance(std::sregex_iterator(AText.begin(), AText.end(), Pattern),
                                        std::sregex_iterator()));
}

std::map<std::string, std::vector<TCapture>> CapturesByRouter(const std::string &ADatabase) {
  std::map<std::string, std::vector<TCapture>> ByRouter;
  for (const TCapture &Capture : THistoryStore(ADatabase, THistoryStore::TOpen::ReadOnly).Captures())
    ByRouter[Capture.Name].push_back(Capture);
  return ByRouter;
}

// What promtool, the parser Prometheus itself uses, says of a page; ""
// when it accepts it. It refuses, among others, a family declared twice.
std::string PromtoolVerdict(const TTempFolder &AFolder, const std::string &APage) {
  WriteBytes(AFolder.Path("metrics.txt"), APage);
  const int Status = std::system(("promtool check metrics <" + Quoted(AFolder.Path("metrics.txt")) + " >" +
                                  Quoted(AFolder.Path("promtool.txt")) + " 2>&1")
                                     .c_str());
  return Status == 0 ? "" : "status " + std::to_string(Status) + ": " + ReadBytes(AFolder.Path("promtool.txt"));
}

} // namespace

// Two threads for four routers: one router holds a thread for a minute on
// one answer, one refuses every connection. The two healthy ones are
// captured again and again all the same, each under its own name with its
// own events (none: the closed router's failures are not theirs); a stop
// keeps what the slow one had read.
TEST(CliFleetWatch, SlowAndClosedRoutersNeverDelayTheOthers) {
  TTempFolder Folder;
  WritePrivate(Folder.Path("password"), "admin\n");
  TRouterSim North(TRouterSimOptions{}), South(TRouterSimOptions{});
  TRouterSimOptions SlowOptions;
  SlowOptions.SlowCommand = "vdsl status snr";
  SlowOptions.AnswerDelayMs = 60000;
  TRouterSim Slow(SlowOptions);
  TRouterSim Closed(TRouterSimOptions{});
  const std::uint16_t ClosedPort = Closed.Bind();  // the port is ours, but nothing listens
  WriteBytes(Folder.Path("routers.conf"), "# the fleet\n" + Section("slow", Slow.Start()) +
                                              Section("north", North.Start()) + Section("closed", ClosedPort) +
                                              Section("south", South.Start()));
  const std::string Database = Folder.Path("fleet.tgdb");
  TBackgroundCli Watch("watch --routers " + Quoted(Folder.Path("routers.conf")) + " --into " + Quoted(Database) +
                           " --every 100ms --parallel 2 --answer-timeout 65000 --metrics 127.0.0.1:0",
                       "/dev/null", Folder.Path("err"));
  const auto Err = [&] { return ReadBytes(Folder.Path("err")); };
  const std::string Port = Watch.WaitFor("metrics at http://127\\.0\\.0\\.1:([0-9]+)/metrics", 20s);
  ASSERT_FALSE(Port.empty()) << Err();
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::string Text = Err();
        return Occurrences(Text, " north capture [0-9]+: ok ") >= 3 &&
               Occurrences(Text, " south capture [0-9]+: ok ") >= 3 &&
               Occurrences(Text, " closed capture [0-9]+: failed: ") >= 2;
      },
      90s))
      << Err();
  EXPECT_EQ(Slow.SlowAnswerCount(), 1) << "the slow router is still on its first answer";
  EXPECT_EQ(Err().find(" slow capture"), std::string::npos) << Err();
  EXPECT_NE(Err().find("watching 4 routers from " + Folder.Path("routers.conf") + ", at most 2 at once\n"),
            std::string::npos)
      << Err();

  httplib::Client Client("127.0.0.1", std::stoi(Port));
  Client.set_read_timeout(5s);
  const httplib::Result Page = Client.Get("/metrics");
  ASSERT_TRUE(Page) << httplib::to_string(Page.error());
  EXPECT_EQ(PromtoolVerdict(Folder, Page->body), "") << Page->body;
  for (const char *Sample : {"\ntonegraph_captures_total{router=\"slow\"} 0\n", "\ntonegraph_up{router=\"north\"} 1\n",
                             "\ntonegraph_up{router=\"south\"} 1\n", "\ntonegraph_up{router=\"closed\"} 0\n",
                             "\ntonegraph_snr_margin_db{router=\"north\",direction=\"ds\"} "})
    EXPECT_NE(Page->body.find(Sample), std::string::npos) << Sample << Page->body;
  EXPECT_EQ(Page->body.find("tonegraph_up{router=\"slow\"}"), std::string::npos) << Page->body;
  EXPECT_EQ(Page->body.find("router=\"DrayTek\""), std::string::npos) << Page->body;

  Watch.Signal(SIGTERM);
  // The slow answer would take a minute: an end within 10 s is the stop. The
  // closed router never gave a capture, which fails the watch as it would
  // fail a watch of that router alone.
  ASSERT_EQ(Watch.Wait(10s), 1) << Err();
  EXPECT_NE(Err().find("closed: no capture: every attempt failed"), std::string::npos) << Err();
  EXPECT_NE(Err().find("1 of 4 routers failed"), std::string::npos) << Err();
  EXPECT_EQ(Occurrences(Err(), " slow capture [0-9]+: partial 17A "), 1) << Err();
  const std::map<std::string, std::vector<TCapture>> Stored = CapturesByRouter(Database);
  EXPECT_EQ(Stored.size(), 4u);
  // The stop may have cut a healthy router's last retrieval short too.
  for (const char *Healthy : {"north", "south"}) {
    const std::vector<TCapture> &Captures = Stored.at(Healthy);
    ASSERT_GE(Captures.size(), 3u) << Healthy;
    for (const TCapture &Capture : Captures)
      EXPECT_TRUE(Capture.Ok && (Capture.Partial.empty() || &Capture == &Captures.back()))
          << Healthy << " " << Capture.Id << ": " << Capture.Error << Capture.Partial;
  }
  for (const TCapture &Capture : Stored.at("closed"))
    EXPECT_FALSE(Capture.Ok) << Capture.Id;
  ASSERT_EQ(Stored.at("slow").size(), 1u);
  EXPECT_NE(Stored.at("slow")[0].Partial.find("vdsl status snr"), std::string::npos) << Stored.at("slow")[0].Partial;
  EXPECT_TRUE(THistoryStore(Database, THistoryStore::TOpen::ReadOnly).Events().empty());
}

// A router that refuses the logon three times in a row is tried no more,
// since trying on could lock the account; the others go on to their count.
TEST(CliFleetWatch, ARouterThatRefusesTheLogonIsGivenUpAlone) {
  TTempFolder Folder;
  WritePrivate(Folder.Path("password"), "admin\n");
  TRouterSimOptions RefusingOptions;
  RefusingOptions.RefusePassword = true;
  TRouterSim Good(TRouterSimOptions{}), Refusing(RefusingOptions);
  WriteBytes(Folder.Path("routers.conf"),
             Section("good", Good.Start()) + Section("refusing", Refusing.Start()));
  const std::string Database = Folder.Path("fleet.tgdb");
  const TCliRun Run = RunCli("watch --routers " + Quoted(Folder.Path("routers.conf")) + " --into " +
                             Quoted(Database) + " --every 10ms --count 5 --no-bins");
  EXPECT_EQ(Run.Status, 1) << Run.Err;
  EXPECT_NE(Run.Err.find("refusing: the router refused the logon 3 times in a row"), std::string::npos) << Run.Err;
  EXPECT_NE(Run.Err.find("1 of 2 routers failed"), std::string::npos) << Run.Err;
  const std::map<std::string, std::vector<TCapture>> Stored = CapturesByRouter(Database);
  ASSERT_EQ(Stored.size(), 2u);
  EXPECT_EQ(Stored.at("good").size(), 5u);
  EXPECT_EQ(Stored.at("refusing").size(), 3u);
}

// Each router on the interval and bins schedule its section gives, else the
// command line's; --count ends the watch once every router has had its
// attempts.
TEST(CliFleetWatch, EachRouterKeepsItsOwnScheduleAndTheCountEndsTheWatch) {
  TTempFolder Folder;
  WritePrivate(Folder.Path("password"), "admin\n");
  TRouterSim First(TRouterSimOptions{}), Second(TRouterSimOptions{});
  TRouterSimOptions VigorOptions;
  VigorOptions.Name = "Vigor";
  TRouterSim Third(VigorOptions);
  WriteBytes(Folder.Path("routers.conf"), Section("first", First.Start()) +
                                              Section("second", Second.Start(), "bins-every = 1\nevery = 10ms") +
                                              Section("third", Third.Start(), "router-name = Vigor"));
  const std::string Database = Folder.Path("fleet.tgdb");
  const TCliRun Run = RunCli("watch --routers " + Quoted(Folder.Path("routers.conf")) + " --into " +
                             Quoted(Database) + " --every 10ms --bins-every 3 --count 3");
  ASSERT_EQ(Run.Status, 0) << Run.Err;
  const std::map<std::string, int> BinsWanted = {{"first", 1}, {"second", 3}, {"third", 1}};
  for (const auto &[Name, Bins] : BinsWanted) {
    EXPECT_EQ(Occurrences(Run.Err, " " + Name + " capture [0-9]+: ok 17A [^\n]*\n"), 3) << Name << "\n" << Run.Err;
    EXPECT_EQ(Occurrences(Run.Err, " " + Name + " capture [0-9]+: ok 17A [^\n]*, bins\n"), Bins)
        << Name << "\n" << Run.Err;
  }
  const std::map<std::string, std::vector<TCapture>> Stored = CapturesByRouter(Database);
  EXPECT_EQ(Stored.size(), 3u);
  for (const auto &[Name, Captures] : Stored)
    EXPECT_EQ(Captures.size(), 3u) << Name;
}

// Every fault of a routers file is wrong usage, named by file and line, and
// nothing starts: no database is made.
TEST(CliFleetWatch, RefusesABadRoutersFileBeforeAnythingStarts) {
  TTempFolder Folder;
  const std::string File = Folder.Path("routers.conf");
  const std::string Good = "[a]\nhost = 127.0.0.1\nuser = admin\n";
  WritePrivate(Folder.Path("private"), "pw\n");
  WriteBytes(Folder.Path("shared"), "pw\n");
  std::filesystem::permissions(Folder.Path("shared"), std::filesystem::perms(0644));
  struct TCase {
    const char *What;
    std::optional<std::string> Text;  // none: no file
    std::string More;
    std::string Said;
  };
  const std::string In = "--routers: " + File;
  const TCase Cases[] = {
      {"unknown key", Good + "colour = red\n", "", In + ":4: unknown key \"colour\""},
      {"name twice", Good + "[b]\nhost = h\nuser = u\n[a]\n", "", In + ":7: router \"a\" is named twice (first on line 1)"},
      {"no host", "[a]\nuser = admin\n", "", In + ":1: router \"a\" has no host"},
      {"no user", "\n\n[a]\nhost = h\n", "", In + ":3: router \"a\" has no user"},
      {"key twice", Good + "host = h\n", "", In + ":4: \"host\" given twice for router \"a\" (first on line 2)"},
      {"key before any router", "host = h\n" + Good, "", In + ":1: \"host\" before the first [name]"},
      {"port past range", Good + "port = 65536\n", "", In + ":4: port: '65536' is not a port from 1 to 65535"},
      {"port not a number", Good + "port = 23a\n", "", In + ":4: port: '23a' is not a port from 1 to 65535"},
      {"interval without unit", Good + "every = 10\n", "", In + ":4: every: '10' is not a duration like 30s, 5m or 1h"},
      {"bins every 0", Good + "bins-every = 0\n", "", In + ":4: bins-every: '0' is not a number from 1 to 1000000"},
      {"yes or no", Good + "ssh = maybe\n", "", In + ":4: ssh: 'maybe' is neither yes nor no"},
      {"empty value", Good + "identity =\n", "", In + ":4: identity: no value"},
      {"no equals sign", Good + "host 127.0.0.1\n", "", In + ":4: expected [name] or key = value"},
      {"name with a blank", "[a b]\n", "", In + ":1: a router's name is 1 to 64 letters, digits, '.', '_' or '-', not \"a b\""},
      {"control character", Good + "user = ad\x1bmin\n", "", In + ":4: a control character in the line"},
      {"no router", "# none yet\n", "", In + ": names no router"},
      {"no file", std::nullopt, "", In + ": No such file or directory"},
      {"no interval", Good, "", In + ":1: router \"a\" has no interval: give it every = DURATION, or give --every"},
      {"password file others read", Good + "password-file = shared\n", "--every 1s",
       In + ":1: router \"a\": " + Folder.Path("shared") + ": Refused: the password file may be read by others than "
       "its owner (mode 0644); make it private with \"chmod 600 " + Folder.Path("shared") + "\""},
      {"password file missing", Good + "password-file = none\n", "--every 1s",
       In + ":1: router \"a\": " + Folder.Path("none") + ": Cannot read the password file: No such file or directory"},
      {"an option of one router", Good, "--every 1s --host 127.0.0.1", "--host excludes --routers"},
      {"parallel without routers", std::nullopt, "--every 1s --parallel 2", "--parallel requires --routers"},
  };
  for (const TCase &Case : Cases) {
    std::filesystem::remove(File);
    if (Case.Text)
      WriteBytes(File, *Case.Text);
    const std::string Routers = Case.More.find("--parallel") == std::string::npos ? "--routers " + Quoted(File) : "";
    const TCliRun Run =
        RunCli("watch " + Routers + " --into " + Quoted(Folder.Path("fleet.tgdb")) + " " + Case.More);
    EXPECT_EQ(Run.Status, 2) << Case.What << "\n" << Run.Err;
    EXPECT_EQ(Run.Err.substr(0, Run.Err.find('\n')), "tonegraph-cli watch: " + Case.Said) << Case.What;
    EXPECT_FALSE(std::filesystem::exists(Folder.Path("fleet.tgdb"))) << Case.What;
  }
  // The one that is right, to show that the refusals above are the file's:
  // it is watched, and its router's failure is the run's (status 1, not 2).
  TRouterSim Closed(TRouterSimOptions{});
  WriteBytes(File, Good + "password-file = private\nport = " + std::to_string(Closed.Bind()) + "\n");
  const TCliRun Run = RunCli("watch --routers " + Quoted(File) + " --into " + Quoted(Folder.Path("fleet.tgdb")) +
                             " --every 1s --count 1");
  EXPECT_EQ(Run.Status, 1) << Run.Err;
  EXPECT_NE(Run.Err.find(" a capture 1: failed: "), std::string::npos) << Run.Err;
}
