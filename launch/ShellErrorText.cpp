#include "launch/ShellErrorText.h"

namespace {

std::wstring Reason(std::intptr_t result, const OwnWords& words) {
  switch (result) {
    case 0:
    case 8: return words[Word::ShellNoMemory];
    case 2: return words[Word::ShellNoFile];
    case 3: return words[Word::ShellNoPath];
    case 5: return words[Word::ShellDenied];
    case 26: return words[Word::ShellSharing];
    case 27:
    case 31: return words[Word::ShellNoAssociation];
    case 28:
    case 29:
    case 30: return words[Word::ShellRequestFailed];
    case 32: return words[Word::ShellNoLibrary];
    default: return words.Fill(Word::ShellOther, {static_cast<int>(result)});
  }
}

}  // namespace

std::wstring ShellErrorText(const std::wstring& target, std::intptr_t result, const OwnWords& words) {
  return words.Fill(Word::ShellCannotOpen, {target, Reason(result, words)});
}
