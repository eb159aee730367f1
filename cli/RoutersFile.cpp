#include "RoutersFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "NumberText.h"

namespace {

// A hand-written list of routers is a few kilobytes; a file far past that
// is the wrong file.
constexpr std::size_t MaxRoutersFileBytes = 1 << 20;
constexpr std::size_t MaxNameBytes = 64;

std::string Trimmed(const std::string &AText) {
  const std::size_t First = AText.find_first_not_of(" \t");
  if (First == std::string::npos)
    return {};
  return AText.substr(First, AText.find_last_not_of(" \t") - First + 1);
}

// Names go into label values, file listings and stderr lines: plain ones only.
bool IsPlainName(const std::string &AName) {
  return !AName.empty() && AName.size() <= MaxNameBytes && std::all_of(AName.begin(), AName.end(), [](char C) {
           return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '.' ||
                  C == '_' || C == '-';
         });
}

bool HasControlCharacter(const std::string &AText) {
  return std::any_of(AText.begin(), AText.end(), [](char C) {
    return (static_cast<unsigned char>(C) < 0x20 && C != '\t') || C == 0x7f;
  });
}

// Sets a key's value, or says what is wrong with it.
using TSetter = std::function<std::string(TFleetRouter &, const std::string &)>;

std::string YesOrNo(bool &AFlag, const std::string &AValue) {
  if (AValue != "yes" && AValue != "no")
    return "'" + AValue + "' is neither yes nor no";
  AFlag = AValue == "yes";
  return {};
}

std::string Text(std::string &AField, const std::string &AValue) {
  AField = AValue;
  return {};
}

const std::map<std::string, TSetter> &Keys() {
  static const std::map<std::string, TSetter> Table = {
      {"host", [](TFleetRouter &R, const std::string &V) { return Text(R.Host, V); }},
      {"port",
       [](TFleetRouter &R, const std::string &V) {
         const std::optional<long long> Port = WholeNumberOfText(V, 1, 65535);
         if (!Port)
           return "'" + V + "' is not a port from 1 to 65535";
         R.Port = static_cast<std::uint16_t>(*Port);
         return std::string();
       }},
      {"user", [](TFleetRouter &R, const std::string &V) { return Text(R.User, V); }},
      {"password-file", [](TFleetRouter &R, const std::string &V) { return Text(R.PasswordFile, V); }},
      {"router-name", [](TFleetRouter &R, const std::string &V) { return Text(R.RouterName, V); }},
      {"every",
       [](TFleetRouter &R, const std::string &V) {
         std::string Why;
         R.Every = DurationOfText(V, Why);
         return R.Every ? std::string() : Why;
       }},
      {"bins-every",
       [](TFleetRouter &R, const std::string &V) {
         const std::optional<long long> Every = WholeNumberOfText(V, 1, 1000000);
         if (!Every)
           return "'" + V + "' is not a number from 1 to 1000000";
         R.BinsEvery = static_cast<int>(*Every);
         return std::string();
       }},
      {"ssh", [](TFleetRouter &R, const std::string &V) { return YesOrNo(R.Ssh, V); }},
      {"accept-new-host-key", [](TFleetRouter &R, const std::string &V) { return YesOrNo(R.AcceptNewHostKey, V); }},
      {"legacy-ssh-algorithms",
       [](TFleetRouter &R, const std::string &V) { return YesOrNo(R.LegacySshAlgorithms, V); }},
      {"known-hosts", [](TFleetRouter &R, const std::string &V) { return Text(R.KnownHosts, V); }},
      {"identity", [](TFleetRouter &R, const std::string &V) { return Text(R.Identity, V); }},
  };
  return Table;
}

class TRoutersParser {
public:
  explicit TRoutersParser(const std::string &AFileName) : FFileName(AFileName) {}

  void Line(const std::string &ARaw, int ANumber) {
    FLine = ANumber;
    std::string Line = ARaw;
    if (!Line.empty() && Line.back() == '\r')
      Line.pop_back();
    if (HasControlCharacter(Line))
      Fail("a control character in the line");
    Line = Trimmed(Line);
    if (Line.empty() || Line.front() == '#')
      return;
    if (Line.front() == '[')
      Section(Line);
    else
      Setting(Line);
  }

  std::vector<TFleetRouter> Finish() {
    if (FRouters.empty())
      throw ERoutersFile(FFileName + ": names no router");
    for (const TFleetRouter &Router : FRouters) {
      if (Router.Host.empty())
        Fail(Router.Line, "router \"" + Router.Name + "\" has no host");
      if (Router.User.empty())
        Fail(Router.Line, "router \"" + Router.Name + "\" has no user");
    }
    return std::move(FRouters);
  }

private:
  [[noreturn]] void Fail(int ALine, const std::string &AWhat) const {
    throw ERoutersFile(FFileName + ":" + std::to_string(ALine) + ": " + AWhat);
  }
  [[noreturn]] void Fail(const std::string &AWhat) const { Fail(FLine, AWhat); }

  void Section(const std::string &ALine) {
    if (ALine.back() != ']')
      Fail("expected [name] or key = value");
    const std::string Name = Trimmed(ALine.substr(1, ALine.size() - 2));
    if (!IsPlainName(Name))
      Fail("a router's name is 1 to 64 letters, digits, '.', '_' or '-', not \"" + Name + "\"");
    for (const TFleetRouter &Router : FRouters)
      if (Router.Name == Name)
        Fail("router \"" + Name + "\" is named twice (first on line " + std::to_string(Router.Line) + ")");
    FRouters.emplace_back();
    FRouters.back().Name = Name;
    FRouters.back().Line = FLine;
    FGiven.clear();
  }

  void Setting(const std::string &ALine) {
    const std::size_t Equals = ALine.find('=');
    if (Equals == std::string::npos)
      Fail("expected [name] or key = value");
    const std::string Key = Trimmed(ALine.substr(0, Equals)), Value = Trimmed(ALine.substr(Equals + 1));
    const auto Found = Keys().find(Key);
    if (Found == Keys().end())
      Fail("unknown key \"" + Key + "\"");
    if (FRouters.empty())
      Fail("\"" + Key + "\" before the first [name]");
    if (!FGiven.insert({Key, FLine}).second)
      Fail("\"" + Key + "\" given twice for router \"" + FRouters.back().Name + "\" (first on line " +
           std::to_string(FGiven[Key]) + ")");
    if (Value.empty())
      Fail(Key + ": no value");
    if (const std::string Why = Found->second(FRouters.back(), Value); !Why.empty())
      Fail(Key + ": " + Why);
  }

  std::string FFileName;
  int FLine = 0;
  std::vector<TFleetRouter> FRouters;
  std::map<std::string, int> FGiven;  // the keys of the current section, with their lines
};

void Put(std::string &AText, const char *AKey, const std::string &AValue) {
  if (!AValue.empty())
    AText += std::string(AKey) + " = " + AValue + "\n";
}

} // namespace

std::vector<TFleetRouter> ParseRoutersText(const std::string &AText, const std::string &AFileName) {
  TRoutersParser Parser(AFileName);
  std::istringstream Lines(AText);
  std::string Line;
  for (int Number = 1; std::getline(Lines, Line); ++Number)
    Parser.Line(Line, Number);
  return Parser.Finish();
}

std::string RoutersText(const std::vector<TFleetRouter> &ARouters) {
  std::string Text;
  for (const TFleetRouter &R : ARouters) {
    Text += "[" + R.Name + "]\n";
    Put(Text, "host", R.Host);
    Put(Text, "port", R.Port ? std::to_string(*R.Port) : "");
    Put(Text, "user", R.User);
    Put(Text, "password-file", R.PasswordFile);
    Put(Text, "router-name", R.RouterName);
    Put(Text, "every", R.Every ? std::to_string(R.Every->count()) + "ms" : "");
    Put(Text, "bins-every", R.BinsEvery ? std::to_string(*R.BinsEvery) : "");
    Put(Text, "ssh", R.Ssh ? "yes" : "");
    Put(Text, "accept-new-host-key", R.AcceptNewHostKey ? "yes" : "");
    Put(Text, "legacy-ssh-algorithms", R.LegacySshAlgorithms ? "yes" : "");
    Put(Text, "known-hosts", R.KnownHosts);
    Put(Text, "identity", R.Identity);
  }
  return Text;
}

std::string ReadRoutersFile(const std::string &AFileName) {
  std::ifstream File(AFileName, std::ios::binary);
  if (!File)
    throw ERoutersFile(AFileName + ": " + std::strerror(errno));
  std::string Text(MaxRoutersFileBytes + 1, '\0');
  File.read(Text.data(), static_cast<std::streamsize>(Text.size()));
  if (File.bad())
    throw ERoutersFile(AFileName + ": " + std::strerror(errno));
  Text.resize(static_cast<std::size_t>(File.gcount()));
  if (Text.size() > MaxRoutersFileBytes)
    throw ERoutersFile(AFileName + ": larger than 1 MB; not a routers file");
  return Text;
}

std::string BesideRoutersFile(const std::string &ARoutersFile, const std::string &APath) {
  const std::filesystem::path Path(APath);
  if (Path.is_absolute())
    return APath;
  return (std::filesystem::path(ARoutersFile).parent_path() / Path).string();
}
