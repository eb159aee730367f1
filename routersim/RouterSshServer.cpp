#include "RouterSshServer.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <libssh/server.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Exceptions.h"

namespace {

// Each step of a client that stalls ends after this; so does Stop's wait.
constexpr long StepTimeoutSeconds = 10;
constexpr int BridgePollMs = 50;
constexpr int RsaBits = 2048;

std::string KeyText(ssh_key AKey) {
  char *Text = nullptr;
  if (ssh_pki_export_privkey_base64(AKey, nullptr, nullptr, nullptr, &Text) != SSH_OK)
    throw ETonegraphError("Cannot export the SSH host key");
  std::string Result = Text;
  ssh_string_free_char(Text);
  return Result;
}

ssh_key NewKey(bool ARsa) {
  ssh_key Key = nullptr;
  if (ssh_pki_generate(ARsa ? SSH_KEYTYPE_RSA : SSH_KEYTYPE_ED25519, ARsa ? RsaBits : 0, &Key) != SSH_OK)
    throw ETonegraphError("Cannot make an SSH host key");
  return Key;
}

ssh_key LoadOrMakeKey(const TRouterSimOptions &AOptions) {
  const std::string &File = AOptions.HostKeyFile;
  ssh_key Key = nullptr;
  if (!File.empty() && std::filesystem::exists(File)) {
    if (ssh_pki_import_privkey_file(File.c_str(), nullptr, nullptr, nullptr, &Key) != SSH_OK)
      throw ETonegraphError("Cannot read the SSH host key \"" + File + "\"");
    return Key;
  }
  Key = NewKey(AOptions.LegacySshOnly);
  if (!File.empty() && ssh_pki_export_privkey_file(Key, nullptr, nullptr, nullptr, File.c_str()) != SSH_OK) {
    ssh_key_free(Key);
    throw ETonegraphError("Cannot write the SSH host key \"" + File + "\"");
  }
  return Key;
}

// What the callbacks learn while the client logs on and asks for its shell.
struct TShellRequest {
  const TRouterSimOptions *Options;
  ssh_channel Channel = nullptr;
  bool Shell = false;
  ssh_channel_callbacks_struct ChannelCallbacks{};
};

int AuthenticatePassword(ssh_session, const char *AUser, const char *APassword, void *ARequest) {
  const TRouterSimOptions &Options = *static_cast<TShellRequest *>(ARequest)->Options;
  const bool Accepted = !Options.RefuseSshLogon && Options.User == AUser && Options.Password == APassword;
  return Accepted ? SSH_AUTH_SUCCESS : SSH_AUTH_DENIED;
}

int AcceptTerminal(ssh_session, ssh_channel, const char *, int, int, int, int, void *) { return 0; }

int AcceptShell(ssh_session, ssh_channel, void *ARequest) {
  static_cast<TShellRequest *>(ARequest)->Shell = true;
  return 0;
}

// One session channel per connection; a second is refused.
ssh_channel OpenChannel(ssh_session ASession, void *ARequest) {
  auto &Request = *static_cast<TShellRequest *>(ARequest);
  if (Request.Channel)
    return nullptr;
  Request.Channel = ssh_channel_new(ASession);
  Request.ChannelCallbacks.userdata = &Request;
  Request.ChannelCallbacks.channel_pty_request_function = AcceptTerminal;
  Request.ChannelCallbacks.channel_shell_request_function = AcceptShell;
  ssh_callbacks_init(&Request.ChannelCallbacks);
  ssh_set_channel_callbacks(Request.Channel, &Request.ChannelCallbacks);
  return Request.Channel;
}

// Handles the logon and the channel requests until the client has its
// shell; false when it leaves, stalls or the router stops first.
bool AwaitShell(ssh_session ASession, TShellRequest &ARequest, int AStopFd) {
  ssh_event Event = ssh_event_new();
  ssh_event_add_session(Event, ASession);
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(StepTimeoutSeconds);
  bool Stopped = false;
  while (!ARequest.Shell && !Stopped && std::chrono::steady_clock::now() < Deadline) {
    if (ssh_event_dopoll(Event, BridgePollMs) == SSH_ERROR)
      break;
    pollfd Stop{AStopFd, POLLIN, 0};
    Stopped = poll(&Stop, 1, 0) > 0;
  }
  ssh_event_remove_session(Event, ASession);
  ssh_event_free(Event);
  return ARequest.Shell;
}

bool WriteAll(int AFd, const char *ABytes, std::size_t ACount) {
  while (ACount > 0) {
    const ssize_t Written = send(AFd, ABytes, ACount, MSG_NOSIGNAL);
    if (Written < 0 && errno == EINTR)
      continue;
    if (Written <= 0)
      return false;
    ABytes += Written;
    ACount -= static_cast<std::size_t>(Written);
  }
  return true;
}

// Moves bytes between the shell and the dialogue until either ends. What
// the dialogue says waits in AOut while the client's window is shut, and the
// dialogue is not read meanwhile, so a client that stops reading holds the
// dialogue back instead of filling our memory.
void Bridge(ssh_session ASession, ssh_channel AChannel, int ADialogue, int AStopFd) {
  ssh_set_blocking(ASession, 0);
  const int Socket = ssh_get_fd(ASession);
  std::string Out;
  char Buffer[16384];
  bool DialogueEnded = false;
  for (;;) {
    pollfd Wait[3] = {{Socket, POLLIN, 0}, {ADialogue, static_cast<short>(Out.empty() ? POLLIN : 0), 0},
                      {AStopFd, POLLIN, 0}};
    if (poll(Wait, 3, BridgePollMs) < 0 && errno != EINTR)
      return;
    if (Wait[2].revents != 0)
      return;
    int Count;
    while ((Count = ssh_channel_read_nonblocking(AChannel, Buffer, sizeof Buffer, 0)) > 0)
      if (!WriteAll(ADialogue, Buffer, static_cast<std::size_t>(Count)))
        DialogueEnded = true;
    if (Count < 0 || !ssh_channel_is_open(AChannel) || ssh_channel_is_eof(AChannel))
      return;
    if (Out.empty() && (Wait[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      const ssize_t Read = read(ADialogue, Buffer, sizeof Buffer);
      if (Read > 0)
        Out.assign(Buffer, static_cast<std::size_t>(Read));
      else if (Read == 0 || errno != EAGAIN)
        DialogueEnded = true;
    }
    if (!Out.empty()) {
      const int Written = ssh_channel_write(AChannel, Out.data(), static_cast<std::uint32_t>(Out.size()));
      if (Written < 0)
        return;
      Out.erase(0, static_cast<std::size_t>(Written));
    }
    if (DialogueEnded && Out.empty())
      return;
  }
}

void RunShell(ssh_session ASession, ssh_channel AChannel, int AStopFd,
              const std::function<void(int ASocket)> &ADialogue) {
  int Pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Pair) != 0)
    return;
  fcntl(Pair[0], F_SETFL, fcntl(Pair[0], F_GETFL) | O_NONBLOCK);
  fcntl(Pair[1], F_SETFL, fcntl(Pair[1], F_GETFL) | O_NONBLOCK);
  std::thread Dialogue([&ADialogue, Socket = Pair[1]] { ADialogue(Socket); });
  Bridge(ASession, AChannel, Pair[0], AStopFd);
  // The dialogue learns that the client has gone as it would over Telnet.
  shutdown(Pair[0], SHUT_RDWR);
  Dialogue.join();
  close(Pair[0]);
  ssh_set_blocking(ASession, 1);
  ssh_channel_send_eof(AChannel);
  ssh_channel_close(AChannel);
}

} // namespace

TRouterHostKey::TRouterHostKey(const TRouterSimOptions &AOptions) : FRsa(AOptions.LegacySshOnly) {
  ssh_key Key = LoadOrMakeKey(AOptions);
  FRsa = ssh_key_type(Key) == SSH_KEYTYPE_RSA;
  try {
    FText = KeyText(Key);
  } catch (...) {
    ssh_key_free(Key);
    throw;
  }
  ssh_key_free(Key);
}

std::string TRouterHostKey::Fresh() const {
  ssh_key Key = NewKey(FRsa);
  const std::string Text = KeyText(Key);
  ssh_key_free(Key);
  return Text;
}

void ServeSsh(int ASocket, int AStopFd, const TRouterSimOptions &AOptions, const std::string &AKeyText,
              const std::function<void(int ASocket)> &ADialogue) {
  fcntl(ASocket, F_SETFL, fcntl(ASocket, F_GETFL) & ~O_NONBLOCK);
  ssh_key Key = nullptr;
  ssh_bind Bind = ssh_bind_new();
  ssh_session Session = ssh_new();
  if (!Bind || !Session || ssh_pki_import_privkey_base64(AKeyText.c_str(), nullptr, nullptr, nullptr, &Key) != SSH_OK) {
    close(ASocket);
    ssh_free(Session);
    ssh_bind_free(Bind);
    return;
  }
  // The bind frees the key.
  ssh_bind_options_set(Bind, SSH_BIND_OPTIONS_IMPORT_KEY, Key);
  if (AOptions.LegacySshOnly) {
    ssh_bind_options_set(Bind, SSH_BIND_OPTIONS_KEY_EXCHANGE, "diffie-hellman-group1-sha1");
    ssh_bind_options_set(Bind, SSH_BIND_OPTIONS_HOSTKEY_ALGORITHMS, "ssh-rsa");
  }
  const long Timeout = StepTimeoutSeconds;
  ssh_options_set(Session, SSH_OPTIONS_TIMEOUT, &Timeout);
  // The password alone, checked as it comes; then one channel with a shell.
  TShellRequest Request{&AOptions};
  ssh_server_callbacks_struct Callbacks{};
  Callbacks.userdata = &Request;
  Callbacks.auth_password_function = AuthenticatePassword;
  Callbacks.channel_open_request_session_function = OpenChannel;
  ssh_callbacks_init(&Callbacks);
  ssh_set_server_callbacks(Session, &Callbacks);
  ssh_set_auth_methods(Session, SSH_AUTH_METHOD_PASSWORD);
  if (ssh_bind_accept_fd(Bind, Session, ASocket) != SSH_OK)
    close(ASocket);
  else if (ssh_handle_key_exchange(Session) == SSH_OK && AwaitShell(Session, Request, AStopFd))
    RunShell(Session, Request.Channel, AStopFd, ADialogue);
  if (Request.Channel)
    ssh_channel_free(Request.Channel);
  ssh_disconnect(Session);
  ssh_free(Session);
  ssh_bind_free(Bind);
}
