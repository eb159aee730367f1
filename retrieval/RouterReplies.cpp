#include "RouterReplies.h"

#include <algorithm>

#include "TextCase.h"

namespace {
const char *const AccountPrompt = "Account:";
const char *const PasswordPrompt = "Password: ";
const char *const RejectText = "Reject the connection request !!!\r\n";
const char *const RejectReason = "Only a single connection is allowed";
// A router's prompt is a name without blanks and "> ", alone on its line.
constexpr std::size_t MaxPromptName = 64;

// The text after the last line end, when it has the form of a router prompt.
// Only the end of the text is looked at: a logon text may be long, and it is
// looked at again after every delivery.
std::string_view PromptAtEnd(std::string_view AText) {
  const std::size_t Window = std::min(AText.size(), MaxPromptName + 3);
  const std::string_view End = AText.substr(AText.size() - Window);
  const std::size_t LineEnd = End.find_last_of("\r\n");
  if (LineEnd == std::string_view::npos && Window < AText.size())
    return {};
  const std::string_view Last = LineEnd == std::string_view::npos ? End : End.substr(LineEnd + 1);
  if (Last.size() < 3 || Last.size() > MaxPromptName + 2 || !Last.ends_with("> "))
    return {};
  const std::string_view Name = Last.substr(0, Last.size() - 2);
  const bool Plain = std::all_of(Name.begin(), Name.end(), [](char AChar) {
    const auto Byte = static_cast<unsigned char>(AChar);
    return Byte > ' ' && Byte != 127 && AChar != '>';
  });
  return Plain ? Last : std::string_view();
}
} // namespace

TRouterReplies::TRouterReplies(std::string APromptMarker, std::size_t AMaxAnswerSize)
    : FPromptMarker(std::move(APromptMarker)), FMaxAnswerSize(AMaxAnswerSize) {}

const char *TRouterReplies::RefusalReason() { return RejectReason; }

bool TRouterReplies::Take(std::string_view ABytes, TTelnetStatus AStatus) {
  FAnswer += ABytes;
  return FAnswer.size() > FMaxAnswerSize ? DropOverlong(AStatus) : Check(AStatus);
}

void TRouterReplies::StartAnswer() {
  FAnswer.clear();
  FOverflow = false;
}

void TRouterReplies::SetError(const std::string &AReason) {
  FError = true;
  FErrorReason = AReason;
}

void TRouterReplies::SetErrorUnlessGiven(const std::string &AReason) {
  FError = true;
  if (FErrorReason.empty())
    FErrorReason = AReason;
}

void TRouterReplies::ClearError() {
  FError = false;
  FErrorReason.clear();
  FRefused = false;
  FForeignPrompt.clear();
  FPasswordRefused = false;
}

// A router that never shows its prompt must not eat the memory: the command
// it is answering fails as a timeout would, and the text is dropped.
bool TRouterReplies::DropOverlong(TTelnetStatus AStatus) {
  if (AStatus == tsPrompt) {
    FAnswer.clear();
    FOverflow = true;
    return true;
  }
  FAnswer.erase(0, FAnswer.size() - std::min(LogonTail, FMaxAnswerSize));
  return Check(AStatus);
}

bool TRouterReplies::Check(TTelnetStatus AStatus) {
  // The refusal counts in every step of the logon: whether it is read before
  // or after the reader has moved on to the next prompt is a matter of timing.
  if (AStatus != tsPrompt && AnsiEndsWithText(FAnswer, RejectText)) {
    FAnswer.clear();
    SetError(RejectReason);
    FRefused = true;
    return true;
  }
  switch (AStatus) {
  case tsUser:
  case tsPassword:
    if (!AnsiEndsWithText(FAnswer, AStatus == tsUser ? AccountPrompt : PasswordPrompt))
      return false;
    FAnswer.clear();
    return true;
  case tsBanner:
    if (AnsiEndsWithText(FAnswer, FPromptMarker)) {
      // Our prompt after all: what seemed to fail the logon does not.
      FAnswer.clear();
      FError = false;
      FForeignPrompt.clear();
      FPasswordRefused = false;
      return true;
    }
    if (AnsiEndsWithText(FAnswer, PasswordPrompt)) {
      SetError("Invalid login");
      FPasswordRefused = true;
      return true;
    }
    return CheckForeignPrompt();
  case tsPrompt:
    return AnsiEndsWithText(FAnswer, FPromptMarker);
  case tsShell:
    return CheckShell();
  }
  return false;
}

bool TRouterReplies::CheckShell() {
  if (AnsiEndsWithText(FAnswer, FPromptMarker))
    FShellAsked = tsPrompt;
  else if (AnsiEndsWithText(FAnswer, AccountPrompt))
    FShellAsked = tsUser;
  else if (AnsiEndsWithText(FAnswer, PasswordPrompt))
    FShellAsked = tsPassword;
  else
    return CheckForeignPrompt();
  FAnswer.clear();
  return true;
}

// Logged on, but the router shows a prompt of another name: waiting for ours
// would only run into the time limit, and the name in the window is what is
// wrong. The logon fails at once, with the prompt the router did show.
bool TRouterReplies::CheckForeignPrompt() {
  const std::string_view Prompt = PromptAtEnd(FAnswer);
  if (Prompt.empty())
    return false;
  FForeignPrompt = Prompt;
  SetError("Unable to login");
  return true;
}
