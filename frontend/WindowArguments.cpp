#include "WindowArguments.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Version.h"

namespace {

const char *const ProgramName = "tonegraph";
const char *const VersionSwitch = "--version";

// The toolkit's own switches, which it takes out of the arguments itself;
// those of the first list take the next argument as their value.
constexpr std::array<std::string_view, 22> ToolkitSwitchesWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "style", "stylesheet", "display", "geometry", "name", "title", "fn", "font",
    "bg", "background", "fg", "foreground", "btn", "button"};
constexpr std::array<std::string_view, 9> ToolkitFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync",
                                                         "visual", "ncols", "cmap", "qmljsdebugger"};

template <std::size_t N> bool Among(const std::array<std::string_view, N> &ANames, std::string_view AName) {
  return std::find(ANames.begin(), ANames.end(), AName) != ANames.end();
}

// The switch "c" counts in every form the configuration switch takes
// ("-c", "-cname.conf", "/C:name.conf").
bool IsConfigSwitch(const std::string &AArg) {
  return AArg.size() >= 2 && (AArg[0] == '-' || AArg[0] == '/') && (AArg[1] == 'c' || AArg[1] == 'C');
}

} // namespace

void DefineWindowArguments(CLI::App &AProgram) {
  AProgram.name(ProgramName);
  AProgram.description("Shows the per-tone statistics of a DrayTek Vigor's VDSL line as charts: retrieves them "
                       "from the router over Telnet, opens snapshot files and history databases.");
  AProgram.add_option("FILE", "snapshot files (.draydata) and history databases (.tgdb) to open; without -c, the "
                              "first configuration file (.conf) named is loaded as -c loads it")
      ->type_name("")
      ->expected(0, -1);
  AProgram.add_option("-c", "a configuration file to load at start: router, port, user, router name and options")
      ->type_name("FILE");
  const std::string Demo = "run a simulated router inside the program and fill in the connection for it, so that "
                           "Retrieve works without a router";
  AProgram.add_flag(DemoSwitch, Demo);
  AProgram
      .add_option(std::string(DemoProfileSwitch), "the VDSL profile of the demo's line (default 17a); implies --demo")
      ->type_name("P");
  AProgram.set_version_flag(VersionSwitch, VersionLine(ProgramName), "print the program's version and end");
}

std::optional<std::string> AnswerWithoutWindow(const std::vector<std::string> &AArgs) {
  CLI::App Program;
  DefineWindowArguments(Program);
  for (const std::string &Arg : AArgs) {
    if (Program.get_help_ptr()->check_name(Arg))
      return Program.help();
    if (Arg == VersionSwitch)
      return VersionLine(ProgramName) + "\n";
  }
  return std::nullopt;
}

std::optional<std::string> UnknownWindowSwitch(const std::vector<std::string> &AArgs) {
  for (std::size_t i = 0; i < AArgs.size(); ++i) {
    const std::string &Arg = AArgs[i];
    if (Arg.size() < 2 || Arg[0] != '-' || IsConfigSwitch(Arg))
      continue;
    if (Arg == DemoSwitch || Arg == VersionSwitch || Arg == "-h" || Arg == "--help")
      continue;
    if (Arg == DemoProfileSwitch) {
      ++i;
      continue;
    }
    std::string_view Name(Arg);
    Name.remove_prefix(Name.starts_with("--") ? 2 : 1);
    const std::size_t Equals = Name.find('=');
    const std::string_view Bare = Name.substr(0, Equals);
    if (Among(ToolkitSwitchesWithValue, Bare)) {
      i += Equals == std::string_view::npos ? 1 : 0;
      continue;
    }
    if (Among(ToolkitFlags, Bare))
      continue;
    return Arg;
  }
  return std::nullopt;
}

std::string UnknownSwitchText(const std::string &ASwitch) {
  return std::string(ProgramName) + ": unknown switch " + ASwitch + "\nRun '" + ProgramName +
         " --help' to see the switches it knows.\n";
}
