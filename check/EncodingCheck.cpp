#include "check/EncodingCheck.h"

#include <algorithm>
#include <vector>

#include "check/Quoted.h"

namespace {

// The bytes looked at to tell UTF-16 without its mark.
constexpr std::size_t kSniffLength = 4096;
// Lines named one by one in the warning; the others are counted.
constexpr std::size_t kLinesNamed = 5;
// A line shown in the warning is cut here.
constexpr std::size_t kShownLength = 80;

bool High(char c) { return static_cast<unsigned char>(c) > 127; }

// An INI file is mostly ASCII (its section and key names are): saved as
// UTF-16, one byte of nearly every pair is zero, the second in little-endian
// order, the first in big-endian; the other byte of the pair almost never is.
bool LooksLikeUtf16WithoutMark(std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), kSniffLength) & ~std::size_t{1};
  if (length < 4) return false;
  std::size_t zeros[2] = {0, 0};
  for (std::size_t i = 0; i < length; ++i)
    if (bytes[i] == '\0') ++zeros[i % 2];
  const std::size_t pairs = length / 2;
  const auto mostly = [&](std::size_t n) { return n * 2 >= pairs; };
  const auto hardly = [&](std::size_t n) { return n * 10 < pairs; };
  return (mostly(zeros[1]) && hardly(zeros[0])) || (mostly(zeros[0]) && hardly(zeros[1]));
}

struct Line {
  int number = 0;
  std::string_view bytes;
};

// The file's lines as the profile reader counts them: CR LF, CR and LF each
// end one.
std::vector<Line> Lines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t start = 0;
  for (int number = 1; start <= bytes.size(); ++number) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back({number, bytes.substr(start, end - start)});
    start = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

// In a file that is not UTF-8 as a whole: the lines with accents that are
// not UTF-8, when others with accents are (an editor saved a line or two in
// the ANSI code page into a UTF-8 file). None when no line is UTF-8.
std::vector<Line> LinesThatAreNotUtf8(std::string_view bytes) {
  std::vector<Line> bad;
  bool someUtf8 = false;
  for (const Line& line : Lines(bytes)) {
    if (std::none_of(line.bytes.begin(), line.bytes.end(), High)) continue;
    if (DetectProfileEncoding(line.bytes) == ProfileEncoding::Utf8)
      someUtf8 = true;
    else
      bad.push_back(line);
  }
  if (!someUtf8) bad.clear();
  return bad;
}

std::wstring Shown(std::string_view line) {
  std::wstring text = DecodeProfileBytes(line, ProfileEncoding::Ansi);
  if (text.size() > kShownLength) text = text.substr(0, kShownLength) + L"...";
  return Quoted(text);
}

std::wstring MixedLinesMessage(const std::vector<Line>& bad) {
  std::vector<std::wstring> items;
  for (std::size_t i = 0; i < bad.size() && i < kLinesNamed; ++i) items.push_back(std::to_wstring(bad[i].number));
  if (bad.size() > kLinesNamed) items.push_back(std::to_wstring(bad.size() - kLinesNamed) + L" more");
  const std::wstring numbers = Listed(items);
  const std::wstring which = bad.size() == 1 ? L"line " + numbers + L" is" : L"lines " + numbers + L" are";
  return L"not UTF-8 and no byte-order mark: " + which + L" not UTF-8 but Windows-1252 (line " +
         std::to_wstring(bad[0].number) + L": " + Shown(bad[0].bytes) +
         L"), while the file's other accented lines are UTF-8. The launcher reads the whole file in the ANSI code "
         L"page, so each UTF-8 accent shows as two wrong letters; retype the accents of " +
         (bad.size() == 1 ? L"that line" : L"those lines") + L" and save the file as UTF-8 with a byte-order mark";
}

}  // namespace

bool CheckEncoding(std::string_view bytes, MenuReport& report) {
  report.encoding = DetectProfileEncoding(bytes);
  report.highBytes = std::any_of(bytes.begin(), bytes.end(), High);
  if (report.encoding != ProfileEncoding::Utf16Bom && LooksLikeUtf16WithoutMark(bytes)) {
    report.utf16WithoutMark = true;
    report.errors.push_back({"encoding", L"the file is UTF-16 without a byte-order mark, which the Windows profile "
                                         L"reader does not read: the launcher sees no key at all, and shows the "
                                         L"default title and its six design rows, each opening [Programme_0]; save "
                                         L"it as UTF-8 with a byte-order mark"});
    return false;
  }
  if (report.encoding == ProfileEncoding::Utf8) {
    report.warnings.push_back({"encoding-guessed", L"no byte-order mark: read as UTF-8 because the file is valid "
                                                   L"UTF-8; save it as UTF-8 with a byte-order mark to be sure"});
  } else if (report.encoding == ProfileEncoding::Ansi && report.highBytes) {
    const std::vector<Line> bad = LinesThatAreNotUtf8(bytes);
    report.warnings.push_back({"encoding-guessed", bad.empty() ? L"not UTF-8 and no byte-order mark: read as "
                                                                 L"Windows-1252, the launcher uses the ANSI code page "
                                                                 L"of the machine that runs it"
                                                               : MixedLinesMessage(bad)});
  }
  return true;
}
