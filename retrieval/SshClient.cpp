#include "SshClient.h"

#include <cerrno>
#include <chrono>
#include <vector>

#include <libssh/libssh.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "CodePage.h"
#include "KnownHosts.h"
#include "RetrievalExceptions.h"
#include "SshAlgorithms.h"
#include "TcpConnect.h"

namespace {

constexpr int ReceivePollMs = 100;
constexpr int WriteRetryMs = 10;
constexpr int MaxKeyboardRounds = 8;

std::string MethodNames(int AMethods) {
  static const std::vector<std::pair<int, const char *>> Names = {
      {SSH_AUTH_METHOD_PUBLICKEY, "publickey"},
      {SSH_AUTH_METHOD_PASSWORD, "password"},
      {SSH_AUTH_METHOD_INTERACTIVE, "keyboard-interactive"},
      {SSH_AUTH_METHOD_HOSTBASED, "hostbased"},
      {SSH_AUTH_METHOD_GSSAPI_MIC, "gssapi-with-mic"}};
  std::string Text;
  for (const auto &[Bit, Name] : Names)
    if ((AMethods & Bit) != 0)
      Text += (Text.empty() ? "" : ", ") + std::string(Name);
  return Text.empty() ? "none" : Text;
}

std::string UnknownKeyMessage(const TSshHostKey &AKey) {
  return "The SSH host key of " + KnownHostName(AKey.Host, AKey.Port) + " is not known: " + AKey.Type + " " +
         AKey.Fingerprint;
}

std::string ChangedKeyMessage(const TSshHostKey &AKey, const THostKeyCheck &ACheck) {
  return "The SSH host key of " + KnownHostName(AKey.Host, AKey.Port) + " has changed: it was " +
         ACheck.OldFingerprint + ", it is now " + AKey.Type + " " + AKey.Fingerprint +
         ". Someone may be listening in; if the router's key really changed, remove line " +
         std::to_string(ACheck.Line) + " of " + ACheck.File;
}

} // namespace

TSshClient::TSshClient(TSshOptions AOptions) : FOptions(std::move(AOptions)) {}

TSshClient::~TSshClient() { Disconnect(); }

void TSshClient::SetLogon(std::string AUser, std::string APassword) {
  FUser = std::move(AUser);
  FPassword = std::move(APassword);
}

void TSshClient::Connect() {
  CheckRouterAddress(FHost, FPort);
  Disconnect();
  try {
    OpenSession();
    VerifyHostKey();
    Authenticate();
    OpenShell();
  } catch (...) {
    FreeSession();
    throw;
  }
  FStopping.store(false);
  FOpen.store(true);
  FReceiver = std::thread(&TSshClient::ReceiveLoop, this);
}

void TSshClient::OpenSession() {
  FSession = ssh_new();
  if (!FSession)
    throw ESshError("Cannot start an SSH session");
  const long TimeoutSeconds = static_cast<long>((FConnectTimeoutMs + 999) / 1000);
  const unsigned int Port = FPort;
  const int No = 0;
  // Neither the user's ssh_config nor libssh's own known-hosts handling has
  // a say: what is offered and trusted is decided here.
  ssh_options_set(FSession, SSH_OPTIONS_PROCESS_CONFIG, &No);
  ssh_options_set(FSession, SSH_OPTIONS_KNOWNHOSTS, "/dev/null");
  ssh_options_set(FSession, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, "/dev/null");
  ssh_options_set(FSession, SSH_OPTIONS_HOST, FHost.c_str());
  ssh_options_set(FSession, SSH_OPTIONS_PORT, &Port);
  ssh_options_set(FSession, SSH_OPTIONS_USER, FUser.c_str());
  ssh_options_set(FSession, SSH_OPTIONS_TIMEOUT, &TimeoutSeconds);
  // Each command is a small write answered at once: without this, Nagle's
  // algorithm holds it until the router's delayed acknowledgement comes.
  const int Yes = 1;
  ssh_options_set(FSession, SSH_OPTIONS_NODELAY, &Yes);
  ssh_options_set(FSession, SSH_OPTIONS_KEY_EXCHANGE, KeyExchangeAlgorithms(FOptions.LegacyAlgorithms).c_str());
  ssh_options_set(FSession, SSH_OPTIONS_HOSTKEYS, HostKeyAlgorithms(FOptions.LegacyAlgorithms).c_str());
  // The TCP connect is ours, as over Telnet, so that a stop ends it at once;
  // the session owns the socket from here on and closes it when freed.
  const int Socket = OpenTcpConnection(FHost, FPort, FConnectTimeoutMs, FConnectStop);
  ssh_options_set(FSession, SSH_OPTIONS_FD, &Socket);
  if (ssh_connect(FSession) == SSH_OK)
    return;
  const std::string Text = ssh_get_error(FSession);
  if (const auto NoCommon = NoCommonAlgorithm(Text, FOptions.LegacyAlgorithms))
    throw ESshRefused(TSshRefusal::NoCommonAlgorithm, NoCommon->Message, {}, NoCommon->LegacyOffered);
  throw ESshError(Text);
}

TSshHostKey TSshClient::ServerHostKey() {
  ssh_key Key = nullptr;
  if (ssh_get_server_publickey(FSession, &Key) != SSH_OK)
    RaiseSessionError("The router showed no SSH host key");
  char *Base64 = nullptr;
  TSshHostKey Host{FHost, FPort, ssh_key_type_to_char(ssh_key_type(Key)), "", ""};
  if (ssh_pki_export_pubkey_base64(Key, &Base64) == SSH_OK) {
    Host.Base64 = Base64;
    ssh_string_free_char(Base64);
  }
  ssh_key_free(Key);
  Host.Fingerprint = Sha256Fingerprint(Host.Base64);
  return Host;
}

void TSshClient::VerifyHostKey() {
  const TSshHostKey Key = ServerHostKey();
  const std::string Own = FOptions.KnownHosts.empty() ? OwnKnownHostsFile() : FOptions.KnownHosts;
  std::vector<std::string> Files{Own};
  if (FOptions.KnownHosts.empty())
    Files.push_back(UserKnownHostsFile());
  const THostKeyCheck Check = CheckKnownHost(Files, Key);
  if (Check.State == THostKeyState::Changed)
    throw ESshRefused(TSshRefusal::HostKeyChanged, ChangedKeyMessage(Key, Check), Key);
  if (Check.State == THostKeyState::Known)
    return;
  if (!FOptions.AcceptNewHostKey)
    throw ESshRefused(TSshRefusal::HostKeyUnknown, UnknownKeyMessage(Key), Key);
  RememberHostKey(Own, Key);
}

void TSshClient::Authenticate() {
  const int None = ssh_userauth_none(FSession, nullptr);
  if (None == SSH_AUTH_SUCCESS)
    return;
  if (None == SSH_AUTH_ERROR)
    RaiseSessionError("The SSH logon failed");
  const int Methods = ssh_userauth_list(FSession, nullptr);
  if (!FOptions.Identity.empty() && (Methods & SSH_AUTH_METHOD_PUBLICKEY) != 0 && TryIdentity())
    return;
  if ((Methods & SSH_AUTH_METHOD_PASSWORD) != 0 &&
      ssh_userauth_password(FSession, nullptr, FPassword.c_str()) == SSH_AUTH_SUCCESS)
    return;
  if ((Methods & SSH_AUTH_METHOD_INTERACTIVE) != 0 && TryKeyboardInteractive())
    return;
  throw ESshRefused(TSshRefusal::AuthenticationRefused,
                    "The router refused the SSH logon of \"" + FUser +
                        "\"; it accepts: " + MethodNames(ssh_userauth_list(FSession, nullptr)));
}

bool TSshClient::TryIdentity() {
  ssh_key Key = nullptr;
  if (ssh_pki_import_privkey_file(FOptions.Identity.c_str(), nullptr, nullptr, nullptr, &Key) != SSH_OK)
    throw ESshError("Cannot read the SSH identity file \"" + FOptions.Identity + "\"");
  const int Result = ssh_userauth_publickey(FSession, nullptr, Key);
  ssh_key_free(Key);
  return Result == SSH_AUTH_SUCCESS;
}

// A question that echoes asks for the name, one that does not for the
// password: the way routers ask when they do not take plain passwords.
bool TSshClient::TryKeyboardInteractive() {
  int Result = ssh_userauth_kbdint(FSession, nullptr, nullptr);
  for (int Round = 0; Result == SSH_AUTH_INFO && Round < MaxKeyboardRounds; ++Round) {
    const int Prompts = ssh_userauth_kbdint_getnprompts(FSession);
    for (int I = 0; I < Prompts; ++I) {
      char Echo = 0;
      ssh_userauth_kbdint_getprompt(FSession, static_cast<unsigned>(I), &Echo);
      ssh_userauth_kbdint_setanswer(FSession, static_cast<unsigned>(I), Echo ? FUser.c_str() : FPassword.c_str());
    }
    Result = ssh_userauth_kbdint(FSession, nullptr, nullptr);
  }
  return Result == SSH_AUTH_SUCCESS;
}

// A terminal named as over Telnet, of the size a Telnet client that does not
// say its size gets.
void TSshClient::OpenShell() {
  FChannel = ssh_channel_new(FSession);
  if (!FChannel || ssh_channel_open_session(FChannel) != SSH_OK ||
      ssh_channel_request_pty_size(FChannel, "dumb", 80, 24) != SSH_OK ||
      ssh_channel_request_shell(FChannel) != SSH_OK)
    RaiseSessionError("The router opened no SSH shell");
  // From here on no call waits for the network: the receiving thread polls.
  ssh_set_blocking(FSession, 0);
  FWakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

void TSshClient::RaiseSessionError(const std::string &AWhat) {
  throw ESshError(AWhat + ": " + ssh_get_error(FSession));
}

void TSshClient::Disconnect() {
  FStopping.store(true);
  Wake();
  const bool OnReceiver = FReceiverId.load() == std::this_thread::get_id();
  if (!OnReceiver) {
    if (FReceiver.joinable())
      FReceiver.join();
    FReceiverId.store(std::thread::id());
  }
  FOpen.store(false);
  if (!OnReceiver)
    FreeSession();
}

void TSshClient::FreeSession() {
  std::lock_guard<std::mutex> Guard(FLock);
  if (FChannel) {
    ssh_channel_close(FChannel);
    ssh_channel_free(FChannel);
    FChannel = nullptr;
  }
  if (FSession) {
    ssh_disconnect(FSession);
    ssh_free(FSession);
    FSession = nullptr;
  }
  if (FWakeFd >= 0)
    close(FWakeFd);
  FWakeFd = -1;
}

void TSshClient::Wake() {
  const std::uint64_t One = 1;
  if (FWakeFd >= 0 && write(FWakeFd, &One, sizeof One) < 0) {
    // Already awake: the counter is full.
  }
}

void TSshClient::ReceiveLoop() {
  FReceiverId.store(std::this_thread::get_id());
  int Socket;
  {
    std::lock_guard<std::mutex> Guard(FLock);
    Socket = ssh_get_fd(FSession);
  }
  try {
    bool Open = true;
    bool Buffered = false;
    while (Open && !FStopping.load()) {
      // What libssh has already taken off the socket makes it no longer
      // readable: then only the wake-up and the stop are looked at.
      pollfd Wait[2] = {{Socket, POLLIN, 0}, {FWakeFd, POLLIN, 0}};
      if (poll(Wait, 2, Buffered ? 0 : ReceivePollMs) < 0 && errno != EINTR)
        break;
      std::uint64_t Count;
      if ((Wait[1].revents & POLLIN) != 0 && read(FWakeFd, &Count, sizeof Count) < 0) {
        // Nothing to drain.
      }
      std::string Data;
      {
        std::lock_guard<std::mutex> Guard(FLock);
        Open = ReceiveSome(Data);
        // Reading opens the router's window again; that message must leave
        // now, or the router waits for it until our next poll times out.
        ssh_blocking_flush(FSession, 0);
        Buffered = Open && ssh_channel_poll(FChannel, 0) > 0;
      }
      if (!Data.empty() && FHandler && !FStopping.load())
        FHandler(Data);
    }
  } catch (...) {
    // As over Telnet: a failing handler ends the receiving thread silently.
  }
  FOpen.store(false);
}

// Under FLock. False once the router has closed the shell or the session
// broke; what came before that is in AData all the same. Whatever comes on
// the error stream is read and dropped, so it cannot pile up.
bool TSshClient::ReceiveSome(std::string &AData) {
  char Buffer[16384];
  while (AData.size() < MaxDelivery) {
    const int Count = ssh_channel_read_nonblocking(FChannel, Buffer, sizeof Buffer, 0);
    if (Count < 0)
      return false;
    if (Count == 0)
      break;
    AData.append(Buffer, static_cast<std::size_t>(Count));
  }
  while (ssh_channel_read_nonblocking(FChannel, Buffer, sizeof Buffer, 1) > 0) {
  }
  return ssh_channel_is_open(FChannel) && !ssh_channel_is_eof(FChannel);
}

void TSshClient::SendString(std::string_view AText) {
  const std::string Bytes = Utf8ToAscii(AText);
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FWriteTimeoutMs);
  std::size_t Done = 0;
  while (Done < Bytes.size()) {
    int Written;
    {
      std::lock_guard<std::mutex> Guard(FLock);
      if (!FChannel || !FOpen.load())
        return;
      Written = ssh_channel_write(FChannel, Bytes.data() + Done, static_cast<std::uint32_t>(Bytes.size() - Done));
    }
    if (Written < 0)
      return;
    Done += static_cast<std::size_t>(Written);
    // The receiving thread flushes what libssh could not send yet.
    Wake();
    if (Done == Bytes.size())
      return;
    if (std::chrono::steady_clock::now() >= Deadline) {
      GiveUpConnection();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(WriteRetryMs));
  }
}

// As over Telnet: a router that has not read for a whole write timeout is
// hung up on, so that the remaining steps end at once.
void TSshClient::GiveUpConnection() {
  std::lock_guard<std::mutex> Guard(FLock);
  if (FSession)
    shutdown(ssh_get_fd(FSession), SHUT_RDWR);
}
