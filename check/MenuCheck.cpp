#include "check/MenuCheck.h"

#include <algorithm>
#include <set>

#include "launch/CommandSplit.h"
#include "launch/LaunchRules.h"
#include "launch/MenuKeys.h"
#include "platform/BmpInfo.h"
#include "platform/IntegerReader.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

const std::wstring kEntryPrefix = menu::kEntryPrefix;

std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

std::vector<std::wstring> Words(const std::wstring& s) {
  std::vector<std::wstring> words;
  std::size_t at = 0;
  while (at < s.size()) {
    const std::size_t blank = s.find(L' ', at);
    const std::size_t end = blank == std::wstring::npos ? s.size() : blank;
    if (end > at) words.push_back(s.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

bool IsSwitch(const std::wstring& word) { return !word.empty() && (word[0] == L'/' || word[0] == L'-'); }

// A drive, UNC or rooted path: the launcher's folder plays no part, and what
// it names depends on the machine that runs the menu.
bool IsAbsolute(const std::wstring& path) {
  if (path.size() >= 2 && path[1] == L':') return true;
  return !path.empty() && (path[0] == L'\\' || path[0] == L'/');
}

TargetState StateOf(FoundKind found) {
  switch (found) {
    case FoundKind::File: return TargetState::Found;
    case FoundKind::Folder: return TargetState::Folder;
    case FoundKind::FileOutsideDates: return TargetState::OutsideDates;
    case FoundKind::Nothing: break;
  }
  return TargetState::Missing;
}

// What the launcher does with `command`: its split, its existence test
// against the launcher folder, and the choice between script and shell.
// `droppedQuotes`: the reader dropped a pair of double quotes around it.
CommandReport AnalyzeCommand(IFileProbe& probe, const std::wstring& folder, const std::wstring& command,
                             bool droppedQuotes) {
  CommandReport r;
  r.command = command;
  const SplitCommand split = SplitEntryCommand(command, droppedQuotes);
  r.target = split.target;
  r.parameters = split.parameters;
  r.quoted = split.quoted;
  r.web = IsWebAddress(r.target);
  if (!r.web) {
    r.checked = ExistenceCandidate(r.target, r.quoted);
    r.absolute = IsAbsolute(r.checked);
    if (!command.empty() && !r.absolute) r.state = StateOf(probe.Find(folder + r.checked));
  }
  // Where the current directory is unknown, a relative target is found in
  // the launcher folder or not at all.
  r.launched = LaunchedTarget(r.target, folder, [&](const std::wstring& path) {
    return path.rfind(folder, 0) == 0 && probe.Find(path) == FoundKind::File;
  });
  r.method = MethodFor(r.launched, r.web);
  return r;
}

// The traps of one command; `key` is "Action" or "Action64".
void JudgeCommand(const CommandReport& r, const std::wstring& key, EntryReport& entry) {
  auto warn = [&](const char* code, const std::wstring& message) { entry.warnings.push_back({code, key + L": " + message}); };
  auto fail = [&](const char* code, const std::wstring& message) { entry.errors.push_back({code, key + L": " + message}); };

  if (r.command.empty()) {
    warn("empty-action", L"empty: a click shows the missing-file message and starts nothing");
    return;
  }
  if (!r.quoted && !r.command.empty() && r.command[0] == L'"')
    warn("unclosed-quote", L"the opening double quote has no closing one, so the launcher splits the command at "
                           L"its last blank");
  if (!r.quoted && !r.web) {
    const std::vector<std::wstring> words = Words(r.target);
    std::wstring pathRest, switches;
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (IsSwitch(words[i]) || !switches.empty())
        switches += (switches.empty() ? L"" : L" ") + words[i];
      else
        pathRest += L" " + words[i];
    }
    if (!pathRest.empty())
      warn("blank-in-target", L"the target " + Quoted(r.target) + L" holds a blank, but the launcher checks only " +
                                  Quoted(r.checked) + L"; write the path in double quotes");
    else if (words.size() <= 1 && !r.parameters.empty() && !IsSwitch(r.parameters) &&
             r.parameters.find(L'\\') != std::wstring::npos)
      // "C:\Program Files\App\app.exe": one blank, so the path's end became the parameters.
      warn("blank-in-target", L"the command looks like a path with a blank: the launcher cuts it into the target " +
                                  Quoted(r.target) + L" and the parameters " + Quoted(r.parameters) +
                                  L"; write the path in double quotes");
    if (!switches.empty())
      warn("several-switches", L"only " + Quoted(r.parameters) + L" becomes the parameters; " + Quoted(switches) +
                                   L" stays in the target " + Quoted(r.target) +
                                   (r.method == LaunchMethod::Shell ? L", and the shell, not the script, gets it" : L"") +
                                   L"; write the target in double quotes, followed by all its switches");
  }
  if (r.target.size() > kBufferLength)
    warn("target-too-long", L"the target is " + std::to_wstring(r.target.size()) +
                                L" characters long; the launcher keeps only its first 255");
  if (r.parameters.size() > kBufferLength)
    warn("parameters-too-long", L"the parameters are " + std::to_wstring(r.parameters.size()) +
                                    L" characters long; the launcher keeps only their first 255");
  if (r.absolute)
    warn("absolute-target", L"the target " + Quoted(r.checked) +
                                L" is an absolute path: not checked here, it depends on the machine that runs the menu");

  const std::wstring where = Quoted(r.checked) + L" in the launcher folder";
  switch (r.state) {
    case TargetState::Missing:
      fail("target-missing", L"no file " + where + L": a click shows the missing-file message");
      break;
    case TargetState::Folder:
      fail("target-is-folder", where + L" is a folder, not a file: a click shows the missing-file message");
      break;
    case TargetState::OutsideDates:
      fail("target-date", where + L" has a last-write date outside 1980..2107, which the launcher's file test "
                                  L"refuses: a click shows the missing-file message");
      break;
    case TargetState::Found:
    case TargetState::NotChecked:
      break;
  }
}

// Entry numbers 1..count that have a [Programme_N] section. The launcher
// writes N in decimal without leading zeros, so "Programme_01" is not entry 1.
std::set<std::int32_t> PresentEntries(const ProfileText& profile, std::int32_t count) {
  std::set<std::int32_t> present;
  for (const std::wstring& name : profile.Sections()) {
    const std::wstring trimmed = text::Trim(name);
    if (trimmed.size() <= kEntryPrefix.size() ||
        !text::SameTextAZ(std::wstring_view(trimmed).substr(0, kEntryPrefix.size()), kEntryPrefix))
      continue;
    const std::wstring digits = trimmed.substr(kEntryPrefix.size());
    if (digits.size() > 10 || digits[0] == L'0' ||
        !std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
      continue;
    const long long n = std::stoll(digits);
    if (n >= 1 && n <= count) present.insert(static_cast<std::int32_t>(n));
  }
  return present;
}

void CheckCount(const ProfileText& profile, MenuReport& report) {
  const std::wstring outcome = L": the menu shows its six design rows, and each opens [Programme_0]";
  const std::optional<std::wstring> raw = profile.Value(menu::kApplication, menu::kCount);
  if (!raw || raw->empty()) {
    report.errors.push_back({"count-missing", L"NbProgs is missing from [Application]" + outcome});
    return;
  }
  report.count = ReadInteger(*raw);
  if (!report.count) {
    report.errors.push_back({"count-invalid", L"NbProgs " + Quoted(*raw) + L" is not an integer" + outcome});
    return;
  }
  const std::int32_t count = *report.count;
  if (count <= 0) {
    report.errors.push_back({"count-not-positive", L"NbProgs is " + std::to_wstring(count) + outcome});
    return;
  }
  if (count > menu::kRows)
    report.warnings.push_back({"more-than-ten", L"NbProgs is " + std::to_wstring(count) +
                                                    L": the menu has ten rows, entries 11 to " +
                                                    std::to_wstring(count) + L" have none"});
  if (count > kListedEntries)
    report.warnings.push_back({"count-capped", L"NbProgs is " + std::to_wstring(count) + L": only entries 1 to " +
                                                   std::to_wstring(kListedEntries) + L" are listed"});
  const std::size_t present = PresentEntries(profile, count).size();
  if (present < static_cast<std::size_t>(count))
    report.warnings.push_back({"sections-missing", L"NbProgs is " + std::to_wstring(count) + L" but only " +
                                                       std::to_wstring(present) + L" of the sections [Programme_1] to [Programme_" +
                                                       std::to_wstring(count) + L"] are present"});
}

EntryReport CheckEntry(IFileProbe& probe, const ProfileText& profile, const std::wstring& folder, int number,
                       bool sectionPresent) {
  EntryReport e;
  e.number = number;
  e.sectionPresent = sectionPresent;
  e.hasRow = number <= menu::kRows;
  const std::wstring section = menu::EntrySection(number);
  e.title = profile.Value(section, menu::kTitle).value_or(L"");
  e.hint = profile.Value(section, menu::kHint).value_or(L"");
  e.action = profile.Value(section, menu::kAction).value_or(L"");
  e.action64 = profile.Value(section, menu::kAction64).value_or(L"");

  if (!sectionPresent) e.warnings.push_back({"no-section", L"there is no section [" + section + L"]"});
  if (!e.hasRow)
    e.warnings.push_back({"no-row", L"entry " + std::to_wstring(number) + L" has no row: it cannot be started"});

  e.command32 = AnalyzeCommand(probe, folder, e.action, profile.DroppedDoubleQuotes(section, menu::kAction));
  JudgeCommand(e.command32, L"Action", e);
  if (e.action64.empty()) {
    e.command64 = e.command32;
  } else {
    e.command64 = AnalyzeCommand(probe, folder, e.action64, profile.DroppedDoubleQuotes(section, menu::kAction64));
    JudgeCommand(e.command64, L"Action64", e);
  }
  return e;
}

void CheckSkin(IFileProbe& probe, const ProfileText& profile, MenuReport& report) {
  const std::wstring value = profile.Value(menu::kApplication, menu::kSkin).value_or(L"");
  if (value.empty()) return;
  SkinReport skin;
  skin.value = value;
  const std::wstring path = report.folder + value;
  const std::wstring fallback = L": the built-in artwork is shown instead";
  auto warn = [&](const char* code, const std::wstring& why) {
    report.warnings.push_back({code, L"skin " + Quoted(value) + L" " + why + fallback});
  };

  const FoundKind found = probe.Find(path);
  if (found == FoundKind::Nothing || found == FoundKind::Folder) {
    warn("skin-missing", found == FoundKind::Folder ? L"is a folder" : L"is not in the launcher folder");
  } else if (const std::optional<std::string> bytes = probe.ReadBytes(path, kReadLimit); !bytes) {
    warn("skin-unreadable", L"cannot be read");
  } else {
    const std::optional<BmpInfo> info = ReadBmpInfo(*bytes);
    if (info) {
      skin.width = info->width;
      skin.height = info->height < 0 && info->height > INT32_MIN ? -info->height : info->height;
    }
    const std::wstring size = std::to_wstring(skin.width) + L" x " + std::to_wstring(skin.height);
    switch (JudgeSkin(*bytes)) {
      case SkinVerdict::Usable: skin.usable = true; break;
      case SkinVerdict::NotBmp: warn("skin-not-bmp", L"is not a BMP file"); break;
      case SkinVerdict::NotUncompressed24Bit:
        warn("skin-not-24-bit", L"is a " + std::to_wstring(info->bitsPerPixel) + L"-bit" +
                                    (info->compression != 0 ? L" compressed" : L"") +
                                    L" bitmap, not an uncompressed 24-bit one");
        break;
      case SkinVerdict::BadSize: warn("skin-bad-size", L"has no usable size (" + size + L")"); break;
      case SkinVerdict::TooBig:
        warn("skin-too-big", L"is " + size + L" pixels, more than " + std::to_wstring(kMaxSkinSide) + L" a side");
        break;
      case SkinVerdict::Truncated: warn("skin-truncated", L"is cut short: its pixels are not all in the file"); break;
    }
  }
  report.skin = skin;
}

}  // namespace

bool MenuReport::HasErrors() const { return ErrorCount() != 0; }

std::size_t MenuReport::ErrorCount() const {
  std::size_t n = errors.size();
  for (const EntryReport& e : entries) n += e.errors.size();
  return n;
}

std::size_t MenuReport::WarningCount() const {
  std::size_t n = warnings.size();
  for (const EntryReport& e : entries) n += e.warnings.size();
  return n;
}

MenuReport CheckMenu(IFileProbe& probe, const std::wstring& file, const std::wstring& folder) {
  MenuReport report;
  report.file = file;
  report.folder = folder;

  switch (probe.Find(file)) {
    case FoundKind::Nothing:
      report.errors.push_back({"file-missing", L"the configuration file does not exist: the launcher ends at once"});
      return report;
    case FoundKind::Folder:
      report.errors.push_back({"file-missing", L"the configuration file is a folder: the launcher ends at once"});
      return report;
    case FoundKind::FileOutsideDates:
      report.errors.push_back({"file-date", L"the configuration file has a last-write date outside 1980..2107, "
                                            L"which the launcher's file test refuses: it ends at once"});
      return report;
    case FoundKind::File:
      break;
  }
  const std::optional<std::string> bytes = probe.ReadBytes(file, kReadLimit);
  if (!bytes) {
    report.errors.push_back({"file-unreadable", L"the configuration file cannot be read"});
    return report;
  }
  report.read = true;
  report.encoding = DetectProfileEncoding(*bytes);
  report.highBytes = std::any_of(bytes->begin(), bytes->end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
  if (report.encoding == ProfileEncoding::Utf8)
    report.warnings.push_back({"encoding-guessed", L"no byte-order mark: read as UTF-8 because the file is valid "
                                                   L"UTF-8; save it as UTF-8 with a byte-order mark to be sure"});
  else if (report.encoding == ProfileEncoding::Ansi && report.highBytes)
    report.warnings.push_back({"encoding-guessed", L"not UTF-8 and no byte-order mark: read as Windows-1252, the "
                                                   L"launcher uses the ANSI code page of the machine that runs it"});

  const ProfileText profile = ProfileText::Parse(DecodeProfileBytes(*bytes, report.encoding));
  report.title = profile.Value(menu::kApplication, menu::kTitle).value_or(menu::kDefaultTitle);
  CheckSkin(probe, profile, report);
  CheckCount(profile, report);

  if (report.count && *report.count > 0) {
    const std::int32_t listed = std::min(*report.count, static_cast<std::int32_t>(kListedEntries));
    const std::set<std::int32_t> present = PresentEntries(profile, listed);
    for (std::int32_t n = 1; n <= listed; ++n)
      report.entries.push_back(CheckEntry(probe, profile, folder, n, present.count(n) != 0));
  }
  return report;
}

MenuLocation LocateMenu(const std::wstring& argument, bool isFolder, wchar_t separator) {
  const std::wstring separators = separator == L'\\' ? L"\\/:" : L"/\\";
  if (isFolder) {
    std::wstring folder = argument;
    if (!folder.empty() && separators.find(folder.back()) == std::wstring::npos) folder += separator;
    return {folder + menu::kDefaultFile, folder};
  }
  const std::size_t last = argument.find_last_of(separators);
  return {argument, last == std::wstring::npos ? std::wstring() : argument.substr(0, last + 1)};
}
