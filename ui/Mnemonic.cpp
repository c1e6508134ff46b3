#include "ui/Mnemonic.h"

#include "platform/Text.h"

namespace mnemonic {

wchar_t Of(std::wstring_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] != L'&') return caption[i + 1];
    ++i;  // "&&": a plain "&"
  }
  return 0;
}

std::wstring Shown(std::wstring_view caption) {
  std::wstring shown;
  shown.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&') {
      if (++i == caption.size()) break;  // a last lone "&" shows nothing
    }
    shown += caption[i];
  }
  return shown;
}

bool Selects(wchar_t mnemonic, wchar_t typed) {
  return mnemonic != 0 && mnemonic != L' ' && text::FoldCase(mnemonic) == text::FoldCase(typed);
}

std::wstring Shortcut(wchar_t mnemonic) {
  if (mnemonic == 0 || mnemonic == L' ') return std::wstring();
  return std::wstring(L"Alt+") + text::FoldCase(mnemonic);
}

}  // namespace mnemonic
