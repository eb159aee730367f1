#pragma once
// The window's command line in one definition: its --help prints it and its
// manual page is made from it. The window reads its arguments itself, among
// the toolkit's own, so the definition binds nothing; it only names and
// describes.

#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

inline constexpr const char *DemoSwitch = "--demo";
inline constexpr const char *DemoProfileSwitch = "--demo-profile";

// "tonegraph" with its arguments, help and version.
void DefineWindowArguments(CLI::App &AProgram);

// The text that --help or --version print instead of opening the window
// (whichever comes first in AArgs, the arguments after the program's name);
// none when neither is there. Needs no display.
std::optional<std::string> AnswerWithoutWindow(const std::vector<std::string> &AArgs);

// The first argument that looks like a switch and is none the window or the
// toolkit knows ("--frobnicate"), or none. Files, the switch "c" in all its
// forms and the toolkit's own switches ("-style fusion") pass.
std::optional<std::string> UnknownWindowSwitch(const std::vector<std::string> &AArgs);

// What the window says of such a switch before it ends, without a window.
std::string UnknownSwitchText(const std::string &ASwitch);
