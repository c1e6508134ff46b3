#include "check/ImageLabel.h"

#include <cstdint>

#include "platform/Text.h"

namespace {

// Characters beyond the Basic Multilingual Plane take two UTF-16 units
// (a pair already where wchar_t is 16 bits wide).
std::size_t Units(wchar_t c) { return (static_cast<std::uint32_t>(c) >> 16) != 0 ? 2 : 1; }
bool HighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Control characters have no place in a label: each becomes a blank.
std::wstring Printable(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out)
    if (c < 32 || c == 127) c = L' ';
  return text::Trim(out);
}

}  // namespace

ImageLabel ChooseImageLabel(const std::optional<std::wstring>& given, const std::wstring& title,
                            const std::wstring& folderName) {
  ImageLabel label;
  std::wstring whole;
  if (given) {
    whole = Printable(*given);
    label.from = L"the label given";
  } else if (!Printable(title).empty()) {
    whole = Printable(title);
    label.from = L"the menu's title";
  } else {
    whole = Printable(folderName);
    label.from = L"the folder's name (the title is empty)";
  }
  std::size_t units = 0, kept = 0;
  while (kept < whole.size()) {
    std::size_t step = 1, more = Units(whole[kept]);
    if (HighSurrogate(whole[kept]) && kept + 1 < whole.size()) step = more = 2;  // never half a pair
    if (units + more > kJolietLabelUnits) break;
    units += more;
    kept += step;
  }
  label.cut = kept < whole.size();
  label.text = text::Trim(whole.substr(0, kept));
  return label;
}
