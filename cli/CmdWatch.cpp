// tonegraph-cli watch: retrievals on a schedule into a history database, a
// line of progress per capture, and optionally the latest key figures for
// Prometheus at /metrics.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "Commands.h"
#include "Configuration.h"
#include "FleetWatch.h"
#include "KeepOption.h"
#include "ListenAddress.h"
#include "MetricsServer.h"
#include "NumberText.h"
#include "PasswordFile.h"
#include "RetrieveOptions.h"
#include "RoutersFile.h"
#include "RouterTransport.h"
#include "StopSignals.h"
#include "WatchCapture.h"

namespace {

using TMilliseconds = std::chrono::milliseconds;

struct TWatchOptions {
  TRetrieveOptions Retrieve;
  std::string Into;
  std::string Every;
  int Count = 0;  // 0: until stopped
  int BinsEvery = 1;
  std::string Metrics;
  std::optional<TRetentionPolicy> Keep;
  std::string Routers;  // a fleet's routers file; empty for one router
  int Parallel = 8;
};

// A busy address is wrong usage, like any other option that cannot be
// followed; the other failures say why the system refused.
std::unique_ptr<TMetricsServer> ServeMetrics(const std::string &AText, TMetricsServer::TPageSource APage) {
  std::string Why;
  const std::optional<TListenAddress> Address = ParseListenAddress(AText, Why);
  if (!Address)
    throw CLI::ValidationError("--metrics", Why);
  try {
    auto Server = std::make_unique<TMetricsServer>(*Address, std::move(APage));
    std::fprintf(stderr, "metrics at %s%s\n", ListenUrl(*Address, Server->Port(), "/metrics").c_str(),
                 Address->Wildcard ? " (every interface)" : "");
    return Server;
  } catch (const EListenError &AError) {
    if (AError.AddressInUse())
      throw CLI::ValidationError("--metrics", AText + ": " + AError.what());
    throw ECliFailure("--metrics " + AText, std::string("cannot listen there: ") + AError.what());
  }
}

std::optional<TMilliseconds> EveryOf(const std::string &AText) {
  if (AText.empty())
    return std::nullopt;
  std::string Why;
  const std::optional<TMilliseconds> Every = DurationOfText(AText, Why);
  if (!Every)
    throw CLI::ValidationError("--every", Why);
  return Every;
}

void SayUpgrade(const TWatchDatabase &ADatabase) {
  if (!ADatabase.Store().UpgradeNote().empty())
    std::fprintf(stderr, "%s\n", ADatabase.Store().UpgradeNote().c_str());
}

int WatchOne(const TWatchOptions &AOptions) {
  const std::optional<TMilliseconds> Every = EveryOf(AOptions.Every);
  if (!Every)
    throw CLI::RequiredError("--every");
  // Before any other thread is made (the metrics server's, the readers').
  TCurrentRetrieval Current;
  TStopSignals Signals([&Current] {
    std::fputs("stopping: the current retrieval is cut short; a second SIGINT ends the watch at once\n", stderr);
    Current.Stop();
  });
  TRetrieveSettings Settings = ReadSettings(AOptions.Retrieve);
  // A watch reads the bins unless told not to: its own default must not
  // outvote --no-bins.
  if (AOptions.Retrieve.NoBins)
    Settings.Bins = false;
  // The address first: a watch that cannot serve its metrics makes no
  // database.
  TMetricsPage Page(Settings.RouterName);
  std::unique_ptr<TMetricsServer> Server;
  if (!AOptions.Metrics.empty())
    Server = ServeMetrics(AOptions.Metrics, [&Page] { return Page.Text(); });
  TWatchDatabase Database(AOptions.Into);
  SayUpgrade(Database);
  TWatchThinning Thinning(AOptions.Keep, *Every);
  const TCaptureOwner Owner{Settings.RouterName, ""};
  TWatchScore Score;
  for (int Attempt = 0; !Signals.Requested() && (AOptions.Count == 0 || Attempt < AOptions.Count); ++Attempt) {
    const bool Bins = Settings.Bins && Attempt % AOptions.BinsEvery == 0;
    Score.Count(CaptureOnce(Database, Settings, Bins, Page, Current, Owner));
    Thinning.AfterCapture(Database, Signals);
    if ((AOptions.Count != 0 && Attempt + 1 == AOptions.Count) || Score.LogonRefusedTooOften())
      break;
    Signals.Pause(BackedOff(*Every, Score.FailuresInARow()));
  }
  if (const std::string Failure = Score.Failure(); !Failure.empty())
    throw ECliFailure(RouterAddress(Settings.Host, Settings.Port), Failure);
  return 0;
}

// What a routers file cannot give is wrong usage, like a bad option, and is
// found before any router is polled.
[[noreturn]] void RefuseRouters(const std::string &AWhy) { throw CLI::ValidationError("--routers", AWhy); }

std::string PasswordOf(const std::string &AFile, const TFleetRouter &ARouter) {
  if (ARouter.PasswordFile.empty())
    return {};
  const std::string Path = BesideRoutersFile(AFile, ARouter.PasswordFile);
  try {
    return ReadPasswordFile(Path);
  } catch (const std::exception &AError) {
    RefuseRouters(AFile + ":" + std::to_string(ARouter.Line) + ": router \"" + ARouter.Name + "\": " + Path + ": " +
                  AError.what());
  }
}

std::unique_ptr<TFleetMember> MemberOf(const TWatchOptions &AOptions, const std::optional<TMilliseconds> &AEvery,
                                       const TFleetRouter &ARouter) {
  const std::string &File = AOptions.Routers;
  const std::optional<TMilliseconds> Every = ARouter.Every ? ARouter.Every : AEvery;
  if (!Every)
    RefuseRouters(File + ":" + std::to_string(ARouter.Line) + ": router \"" + ARouter.Name +
                  "\" has no interval: give it every = DURATION, or give --every");
  TRetrieveSettings Settings;
  Settings.Host = ARouter.Host;
  Settings.Ssh.Enabled = ARouter.Ssh;
  Settings.Port = ARouter.Port.value_or(ARouter.Ssh ? DefaultSshPort : DefaultTelnetPort);
  Settings.Ssh.AcceptNewHostKey = ARouter.AcceptNewHostKey;
  Settings.Ssh.LegacyAlgorithms = ARouter.LegacySshAlgorithms;
  Settings.Ssh.KnownHosts = ARouter.KnownHosts.empty() ? "" : BesideRoutersFile(File, ARouter.KnownHosts);
  Settings.Ssh.Identity = ARouter.Identity.empty() ? "" : BesideRoutersFile(File, ARouter.Identity);
  Settings.User = ARouter.User;
  Settings.Password = PasswordOf(File, ARouter);
  Settings.RouterName = ARouter.RouterName;
  Settings.Bins = !AOptions.Retrieve.NoBins;
  Settings.Timeouts = {AOptions.Retrieve.ShortTimeoutMs, AOptions.Retrieve.LongTimeoutMs};
  return std::make_unique<TFleetMember>(Settings, ARouter.Name, *Every, ARouter.BinsEvery.value_or(AOptions.BinsEvery));
}

std::vector<std::unique_ptr<TFleetMember>> ReadFleet(const TWatchOptions &AOptions,
                                                     const std::optional<TMilliseconds> &AEvery) {
  std::vector<TFleetRouter> Routers;
  try {
    Routers = ParseRoutersText(ReadRoutersFile(AOptions.Routers), AOptions.Routers);
  } catch (const ERoutersFile &AError) {
    RefuseRouters(AError.what());
  }
  std::vector<std::unique_ptr<TFleetMember>> Members;
  for (const TFleetRouter &Router : Routers)
    Members.push_back(MemberOf(AOptions, AEvery, Router));
  return Members;
}

// Thinning may hold the database for half the shortest interval.
TMilliseconds ShortestEvery(const std::vector<std::unique_ptr<TFleetMember>> &AMembers) {
  TMilliseconds Shortest = AMembers.front()->Every;
  for (const std::unique_ptr<TFleetMember> &Member : AMembers)
    Shortest = std::min(Shortest, Member->Every);
  return Shortest;
}

int WatchFleet(const TWatchOptions &AOptions) {
  std::vector<std::unique_ptr<TFleetMember>> Members = ReadFleet(AOptions, EveryOf(AOptions.Every));
  TFleetWatch Fleet(Members, AOptions.Parallel, AOptions.Count);
  // Before any other thread is made, as for one router.
  TStopSignals Signals([&Fleet] {
    std::fputs("stopping: every retrieval is cut short; a second SIGINT ends the watch at once\n", stderr);
    Fleet.Stop();
  });
  std::unique_ptr<TMetricsServer> Server;
  if (!AOptions.Metrics.empty())
    Server = ServeMetrics(AOptions.Metrics, [&Fleet] { return Fleet.MetricsPage(); });
  TWatchDatabase Database(AOptions.Into);
  SayUpgrade(Database);
  TWatchThinning Thinning(AOptions.Keep, ShortestEvery(Members));
  std::fprintf(stderr, "watching %zu routers from %s, at most %d at once\n", Members.size(),
               AOptions.Routers.c_str(), std::min<int>(AOptions.Parallel, static_cast<int>(Members.size())));
  Fleet.Run(Database, Thinning, Signals);
  const std::vector<std::string> Failures = Fleet.Failures();
  for (const std::string &Failure : Failures)
    std::fprintf(stderr, "%s\n", Failure.c_str());
  if (!Failures.empty())
    throw ECliFailure("--routers " + AOptions.Routers,
                      std::to_string(Failures.size()) + " of " + std::to_string(Members.size()) + " routers failed");
  return 0;
}

int Watch(const TWatchOptions &AOptions) {
  return AOptions.Routers.empty() ? WatchOne(AOptions) : WatchFleet(AOptions);
}

void AddFleetOptions(CLI::App &ACommand, TWatchOptions &AOptions) {
  const char *const Fleet = "Fleet options";
  CLI::Option *Routers =
      ACommand
          .add_option("--routers", AOptions.Routers,
                      "watch every router FILE names, each as its section there says ([name], then host, port, "
                      "user, password-file, router-name, every, bins-every, ssh, ...); the options of one router "
                      "are then refused")
          ->type_name("FILE")
          ->group(Fleet);
  for (const char *Name : {"--config", "--host", "--port", "--user", "--router-name", "--bins", "--password-stdin",
                           "--password-file", "--ssh", "--accept-new-host-key", "--known-hosts", "--identity",
                           "--legacy-ssh-algorithms"})
    Routers->excludes(Name);
  ACommand
      .add_option("--parallel", AOptions.Parallel,
                  "retrieve from at most N routers at once (default 8); routers whose last attempt failed get at "
                  "most half of them")
      ->type_name("N")
      ->check(CLI::Range(1, 256).description(""))
      ->needs(Routers)
      ->group(Fleet);
}

} // namespace

TCommandRun AddWatchCommand(CLI::App &AProgram) {
  auto Options = std::make_shared<TWatchOptions>();
  Options->Retrieve.Bins = true;
  CLI::App *Command = AProgram.add_subcommand(
      "watch", "Retrieves the line's statistics on a schedule and stores each capture, or why it failed, in a "
               "history database. SIGINT or SIGTERM stop the current retrieval at once, keep what it read as a "
               "partial capture and end the watch; a second SIGINT ends it at once. A watch whose logon the router "
               "refuses three times in a row stops, since trying on could lock the account; one that ends without "
               "a single capture exits with status 1. With --routers it watches every router a routers file names, "
               "each on its own schedule, into the one database; a router refused that way is tried no more, and "
               "the watch exits with status 1 at its end when any router's watch failed as one router's would.");
  AddRetrieveOptions(*Command, Options->Retrieve, false);
  Command->add_option("--into", Options->Into, "the history database (made when missing)")
      ->type_name("DB")
      ->required();
  Command->add_option("--every", Options->Every,
                      "the time between captures: 30s, 5m, 1h (required but for routers whose file gives it)")
      ->type_name("DURATION");
  Command->add_option("--count", Options->Count,
                      "stop after this many attempts (default: until stopped); of each router with --routers")
      ->type_name("N")
      ->check(CLI::Range(1, 1000000000).description(""));
  Command->add_option("--bins-every", Options->BinsEvery,
                      "read the bins listing only every Nth capture (default every capture)")
      ->type_name("N")
      ->check(CLI::Range(1, 1000000).description(""));
  Command->add_option("--metrics", Options->Metrics,
                      "serve the latest key figures at /metrics for Prometheus (ADDR:PORT; loopback when only a "
                      "port is given)")
      ->type_name("ADDR:PORT");
  AddKeepOption(*Command, Options->Keep, "thin the history as it goes, once an hour");
  AddFleetOptions(*Command, *Options);
  return [Options] { return Watch(*Options); };
}
