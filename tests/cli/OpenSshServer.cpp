#include "OpenSshServer.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CliProcess.h"
#include "CliRun.h"

extern char **environ;

using namespace std::chrono_literals;

namespace {

const char *const Sshd = "/usr/sbin/sshd";
const char *const SshKeygen = "/usr/bin/ssh-keygen";
// As root, sshd wants its privilege separation folder; a fresh machine
// without systemd has none.
const char *const PrivilegeSeparationDir = "/run/sshd";
constexpr int StartAttempts = 3;

// A port free a moment ago; sshd may still lose it to another program, so
// starting is tried again with another.
int FreeLoopbackPort() {
  const int Socket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in Address{};
  Address.sin_family = AF_INET;
  Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t Size = sizeof Address;
  bind(Socket, reinterpret_cast<sockaddr *>(&Address), sizeof Address);
  getsockname(Socket, reinterpret_cast<sockaddr *>(&Address), &Size);
  close(Socket);
  return ntohs(Address.sin_port);
}

std::string Output(const std::string &ACommand) {
  std::string Text;
  if (FILE *Pipe = popen(ACommand.c_str(), "r")) {
    char Buffer[512];
    while (fgets(Buffer, sizeof Buffer, Pipe))
      Text += Buffer;
    pclose(Pipe);
  }
  return Text;
}

void MakeKey(const std::string &AFile) {
  Output(Quoted(SshKeygen) + " -q -t ed25519 -N '' -C '' -f " + Quoted(AFile) + " </dev/null");
}

} // namespace

std::string CurrentUser() {
  const passwd *Entry = getpwuid(geteuid());
  return Entry ? Entry->pw_name : "";
}

std::string TOpenSshServer::Missing() {
  if (access(Sshd, X_OK) != 0)
    return std::string(Sshd) + " is not installed (Debian package openssh-server)";
  if (access(SshKeygen, X_OK) != 0)
    return std::string(SshKeygen) + " is not installed (Debian package openssh-client)";
  return "";
}

TOpenSshServer::TOpenSshServer(const TTempFolder &AFolder, const std::string &ACommand)
    : FFolder(AFolder), FCommand(ACommand), FIdentity(AFolder.Path("id_ed25519")) {
  MakeKey(FFolder.Path("host_key"));
  MakeKey(FIdentity);
  std::filesystem::copy_file(FIdentity + ".pub", FFolder.Path("authorized_keys"));
  const std::string Print = Output(Quoted(SshKeygen) + " -l -f " + Quoted(FFolder.Path("host_key.pub")));
  FHostKeyPrint = Print.substr(0, Print.find_last_not_of("\n") + 1);
  if (geteuid() == 0)
    mkdir(PrivilegeSeparationDir, 0755);
  for (int Attempt = 0; Attempt < StartAttempts && FPort == 0; ++Attempt)
    if (Start(FreeLoopbackPort()))
      break;
}

bool TOpenSshServer::Start(int APort) {
  const std::string Config = FFolder.Path("sshd_config");
  std::ofstream(Config) << "ListenAddress 127.0.0.1\n"
                        << "Port " << APort << "\n"
                        << "HostKey " << FFolder.Path("host_key") << "\n"
                        << "PidFile " << FFolder.Path("sshd.pid") << "\n"
                        << "AuthorizedKeysFile " << FFolder.Path("authorized_keys") << "\n"
                        << "StrictModes no\nUsePAM no\nPasswordAuthentication no\n"
                        << "KbdInteractiveAuthentication no\nPubkeyAuthentication yes\n"
                        << "PermitRootLogin prohibit-password\nPrintMotd no\nPrintLastLog no\n"
                        << "X11Forwarding no\nAllowTcpForwarding no\nAllowAgentForwarding no\n"
                        << "LogLevel INFO\n"
                        << "ForceCommand " << FCommand << "\n";
  if (FPid > 0) {
    ::kill(FPid, SIGTERM);
    ::waitpid(FPid, nullptr, 0);
  }
  std::filesystem::remove(FFolder.Path("sshd.log"));
  const std::string Command = "exec " + std::string(Sshd) + " -D -e -f " + Quoted(Config) + " 2>" +
                              Quoted(FFolder.Path("sshd.log")) + " </dev/null";
  const char *Argv[] = {"sh", "-c", Command.c_str(), nullptr};
  if (posix_spawn(&FPid, "/bin/sh", nullptr, nullptr, const_cast<char *const *>(Argv), environ) != 0)
    return false;
  const std::regex Listening("Server listening on 127\\.0\\.0\\.1 port ([0-9]+)");
  bool Ended = false;
  WaitUntil(
      [&] {
        Ended = ::waitpid(FPid, nullptr, WNOHANG) != 0;
        std::smatch Match;
        const std::string Said = Log();
        if (std::regex_search(Said, Match, Listening))
          FPort = std::stoi(Match[1]);
        return FPort != 0 || Ended;
      },
      20s);
  if (Ended)
    FPid = -1;
  return FPort != 0;
}

TOpenSshServer::~TOpenSshServer() {
  if (FPid > 0) {
    ::kill(FPid, SIGTERM);
    ::waitpid(FPid, nullptr, 0);
  }
}

std::string TOpenSshServer::Log() const { return ReadBytes(FFolder.Path("sshd.log")); }
