#include "check/MenuCheck.h"

#include <algorithm>
#include <set>

#include "check/BuiltInWords.h"
#include "check/CaptionCheck.h"
#include "check/ColorCheck.h"
#include "check/CommandCheck.h"
#include "check/DriveLetterCheck.h"
#include "check/EncodingCheck.h"
#include "check/LanguageCheck.h"
#include "check/Quoted.h"
#include "check/SignatureCheck.h"
#include "check/SkinCheck.h"
#include "launch/MissingFileText.h"
#include "menu/MenuKeys.h"
#include "menu/Suite.h"
#include "platform/IntegerReader.h"
#include "platform/MenuLanguages.h"
#include "platform/OwnWords.h"
#include "platform/RunLanguage.h"
#include "platform/Text.h"

namespace {

const std::wstring kEntryPrefix = menu::kEntryPrefix;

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
  report.countWritten = raw;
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

}  // namespace

MenuLink LinkTo(IFileProbe& probe, const PathMap& paths, const std::wstring& name) {
  MenuLink link;
  link.name = name;
  link.launcherFolder = paths.LauncherFolder();
  link.launcherPath = link.launcherFolder + name;
  const Place place = paths.Locate(link.launcherPath);
  link.here = place.here;
  link.unreachable = place.whyNot;
  if (!place.here) return link;
  switch (probe.Find(*place.here)) {
    case FoundKind::File: link.state = TargetState::Found; break;
    case FoundKind::Nothing: link.state = TargetState::Missing; break;
    case FoundKind::Folder: link.state = TargetState::Folder; break;
    case FoundKind::FileOutsideDates: link.state = TargetState::OutsideDates; break;
  }
  return link;
}

void JudgeMenuFile(const MenuLink& link, const std::wstring& key, const OwnWords& words, EntryReport& e) {
  const std::wstring told = L": a click shows " + Quoted(MissingFileText(link.launcherFolder, link.name, words)) +
                            L" and the menu stays";
  if (link.state == TargetState::Missing)
    e.errors.push_back({"menu-missing", key + L" " + Quoted(link.name) + L" does not exist" + told});
  else if (link.state == TargetState::Folder)
    e.errors.push_back({"menu-missing", key + L" " + Quoted(link.name) + L" is a folder" + told});
  else if (link.state == TargetState::OutsideDates)
    e.errors.push_back({"menu-missing", key + L" " + Quoted(link.name) + L" has a last-write date outside 1980..2107, "
                                        L"which the launcher's file test refuses" + told});
}

namespace {

void JudgeMenu(const MenuLink& link, const OwnWords& words, EntryReport& e) {
  JudgeMenuFile(link, menu::kMenu, words, e);
  if (!e.action.empty() || !e.action64.empty())
    e.warnings.push_back({"menu-and-action", std::wstring(menu::kMenu) + L" and " +
                                                 (e.action.empty() ? menu::kAction64 : menu::kAction) +
                                                 L" are both set: Menu wins, the command is never started"});
}

// A Suite the launcher refuses: it names itself, a missing entry, or one
// with a Menu or a Suite of its own; the click shows why and starts nothing.
void JudgeSuite(const ProfileText& profile, const std::wstring& suite, int count, const OwnWords& words,
                EntryReport& e) {
  const std::vector<menu::SuiteItem> items = menu::ReadSuite(suite);
  std::vector<menu::SuiteMember> members;
  for (const menu::SuiteItem& item : items) {
    if (!menu::NamesEntry(item, count)) break;
    const std::wstring section = menu::EntrySection(*item.entry);
    members.push_back({!profile.Value(section, menu::kMenu).value_or(L"").empty(),
                       !profile.Value(section, menu::kSuite).value_or(L"").empty()});
  }
  const menu::SuiteProblem problem = menu::FindSuiteProblem(e.number, items, count, members);
  const std::wstring told =
      L": a click shows " + Quoted(menu::SuiteProblemText(words, e.number, problem)) + L" and starts nothing";
  switch (problem.fault) {
    case menu::SuiteFault::None: break;
    case menu::SuiteFault::NamesItself:
      e.errors.push_back({"suite-loop", L"Suite " + Quoted(suite) + L" names this entry itself" + told});
      break;
    case menu::SuiteFault::Missing:
      e.errors.push_back({"suite-missing", L"Suite " + Quoted(suite) + L" names " + Quoted(problem.item->written) +
                                               L", which is no entry of this menu (1 to " + std::to_wstring(count) + L")" + told});
      break;
    case menu::SuiteFault::OpensMenu:
    case menu::SuiteFault::IsSuite:
      e.errors.push_back({"suite-menu", L"Suite " + Quoted(suite) + L" names entry " + problem.item->written +
                                            (problem.fault == menu::SuiteFault::OpensMenu ? L", which opens a menu"
                                                                                          : L", which is a suite itself") +
                                            told});
      break;
  }
  if (!e.action.empty() || !e.action64.empty())
    e.warnings.push_back({"suite-and-action", L"Suite and " + std::wstring(e.action.empty() ? L"Action64" : L"Action") +
                                                  L" are both set: the suite is run, the command is never started"});
}

// A value as the file writes it: with the pair of quotes the profile reader
// drops (its blanks around dropped, and cut, as the reader does).
std::wstring Written(const ProfileText& profile, const std::wstring& section, const wchar_t* key) {
  const std::wstring value = profile.Value(section, key).value_or(L"");
  const wchar_t quote = profile.DroppedQuote(section, key);
  return quote ? quote + value + quote : value;
}

EntryReport CheckEntry(IFileProbe& probe, const PathMap& paths, const CheckOptions& options, const ProfileText& profile,
                       const OwnWords& words, int number, bool sectionPresent, int count) {
  EntryReport e;
  e.number = number;
  e.sectionPresent = sectionPresent;
  e.hasRow = number <= menu::kRows;
  const std::wstring section = menu::EntrySection(number);
  e.title = profile.Value(section, menu::kTitle).value_or(L"");
  e.hint = profile.Value(section, menu::kHint).value_or(L"");
  e.action = profile.Value(section, menu::kAction).value_or(L"");
  e.action64 = profile.Value(section, menu::kAction64).value_or(L"");
  e.actionWritten = Written(profile, section, menu::kAction);
  e.action64Written = Written(profile, section, menu::kAction64);
  if (const std::wstring name = profile.Value(section, menu::kMenu).value_or(L""); !name.empty())
    e.menu = LinkTo(probe, paths, name);

  if (!sectionPresent) e.warnings.push_back({"no-section", L"there is no section [" + section + L"]"});
  e.command32 = AnalyzeCommand(probe, paths, e.action, profile.DroppedDoubleQuotes(section, menu::kAction), options.environment);
  e.command64 = e.action64.empty() ? e.command32
                                   : AnalyzeCommand(probe, paths, e.action64,
                                                    profile.DroppedDoubleQuotes(section, menu::kAction64), options.environment);
  // An entry without a row is never started: what its commands would do does not matter.
  if (!e.hasRow) {
    e.warnings.push_back({"no-row", L"entry " + std::to_wstring(number) +
                                        L" has no row: it cannot be started, and its commands are not judged"});
    return e;
  }
  // Menu wins: the commands are shown, never started.
  if (e.menu) {
    JudgeMenu(*e.menu, words, e);
    return e;
  }
  // A suite runs its entries: its own commands are never started.
  if (const std::wstring suite = profile.Value(section, menu::kSuite).value_or(L""); !suite.empty()) {
    e.suite = suite;
    JudgeSuite(profile, suite, count, words, e);
    return e;
  }
  e.judged = true;
  JudgeCommand(e.command32, menu::kAction, !e.action64.empty(), paths, words, e);
  if (!e.action64.empty()) JudgeCommand(e.command64, menu::kAction64, false, paths, words, e);
  JudgeDriveLetter(e.command32, menu::kAction, paths, options.systemDrive, words, e);
  if (!e.action64.empty()) JudgeDriveLetter(e.command64, menu::kAction64, paths, options.systemDrive, words, e);
  return e;
}

// Sections and keys that are never read: the first of a name counts.
void CheckDuplicates(const ProfileText& profile, MenuReport& report) {
  for (const ProfileText::Duplicate& d : profile.Duplicates()) {
    const std::wstring lines = L" at line " + std::to_wstring(d.line) + L" is not read: the first, at line " +
                               std::to_wstring(d.firstLine) + L", counts";
    if (d.key.empty())
      report.warnings.push_back({"duplicate-section", L"section [" + d.section + L"]" + lines + L", and the keys of the "
                                                      L"second are never seen"});
    else
      report.warnings.push_back({"duplicate-key", L"key " + d.key + L" of [" + d.section + L"]" + lines});
  }
}

// Notepad saves "start.ini" as "start.ini.txt" unless told otherwise, and
// Explorer hides the ".txt": say so when that file is there.
std::wstring TxtBeside(IFileProbe& probe, const std::wstring& file) {
  const std::wstring txt = file + L".txt";
  if (probe.Find(txt) != FoundKind::File) return L"";
  const std::wstring name = txt.substr(txt.find_last_of(L"/\\:") + 1);
  const std::wstring wanted = name.substr(0, name.size() - 4);
  return L"; but " + Quoted(name) + L" is there beside it: the editor added \".txt\" to the name (Explorer hides it), "
         L"rename it to " + Quoted(wanted);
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

// A skin in a menu opened from a row is not used: the window keeps its artwork.
void CheckOpenedSkin(const ProfileText& profile, MenuReport& report) {
  const std::wstring value = profile.Value(menu::kApplication, menu::kSkin).value_or(L"");
  if (value.empty()) return;
  report.warnings.push_back({"skin-in-submenu", L"skin " + Quoted(value) + L" is not used: this menu is opened from "
                                                L"another, and the window keeps the starting menu's artwork (and its "
                                                L"text colours)"});
}

MenuReport CheckMenu(IFileProbe& probe, const std::wstring& file, const std::wstring& folder,
                     const CheckOptions& options, MenuRole role) {
  const PathMap paths(options.roots, options.drivePaths, folder);
  MenuReport report;
  report.role = role;
  report.file = file;
  report.folder = folder;
  report.launcherFolder = paths.LauncherFolder();

  switch (probe.Find(file)) {
    case FoundKind::Nothing:
      report.errors.push_back({"file-missing", L"the configuration file does not exist: the launcher ends at once" +
                                                   TxtBeside(probe, file)});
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
  if (!CheckEncoding(*bytes, report)) {
    // The launcher sees no key: the default title (in the run's words: a
    // start menu without keys asks for no language), the built-in colours.
    if (role == MenuRole::Opened) report.wordsLanguage = options.wordsLanguage.value_or(report.wordsLanguage);
    report.title = BuiltInWords(report.wordsLanguage).Words()[Word::DefaultTitle];
    if (role == MenuRole::Start) CheckColors(ProfileText::Parse(L""), report);
    return report;
  }

  const ProfileText written = ProfileText::Parse(DecodeProfileBytes(*bytes, report.encoding));
  CheckDuplicates(written, report);
  // Read as the launcher reads it in the run's language: /lang=, else the
  // starting menu's Langue (a menu opened from a row keeps the start's).
  const std::wstring langue = role == MenuRole::Start ? written.Value(menu::kApplication, menu::kLanguage).value_or(L"") : L"";
  const RunLanguage language = ChooseRunLanguage(options.language, langue, L"");
  report.language = language.tag;
  report.languages = MenuLanguages(written);
  // The launcher's words follow the language only when the starting menu
  // asks for languages; they hold for the menus opened from it.
  const bool asks = MenuAsksForLanguages(langue, !report.languages.empty());
  report.wordsLanguage = role == MenuRole::Start ? std::string(OwnWordsLanguage(language, asks))
                                                 : options.wordsLanguage.value_or(report.wordsLanguage);
  const BuiltInWords runWords(report.wordsLanguage);
  const OwnWords& words = runWords.Words();
  const ProfileText profile = written.ShownIn(language);
  report.title = profile.Value(menu::kApplication, menu::kTitle).value_or(words[Word::DefaultTitle]);
  CheckCount(profile, report);
  EstimatedTextMeasure estimate;
  ITextMeasure& measure = options.measure ? *options.measure : estimate;
  if (role == MenuRole::Start) {
    CheckSkin(probe, paths, profile, PartsShown(profile, report.title, report.count, words), measure, report);
    CheckColors(profile, report);
    CheckLauncherSignature(probe, folder, report);
  } else {
    CheckOpenedSkin(profile, report);
  }

  if (report.count && *report.count > 0) {
    const std::int32_t listed = std::min(*report.count, static_cast<std::int32_t>(kListedEntries));
    const std::set<std::int32_t> present = PresentEntries(profile, listed);
    for (std::int32_t n = 1; n <= listed; ++n)
      report.entries.push_back(
          CheckEntry(probe, paths, options, profile, words, n, present.count(n) != 0, *report.count));
  }
  CheckLanguages(probe, paths, options, written, role == MenuRole::Start, words, report);
  CheckCaptions(measure, report);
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

MenuLocation LocateMenuIn(const std::wstring& launcherFolder, const std::wstring& name, wchar_t separator) {
  const MenuLocation folder = LocateMenu(launcherFolder, true, separator);
  std::wstring file = folder.folder + menu::ConfigurationName(name);
  if (separator == L'/') std::replace(file.begin() + static_cast<std::ptrdiff_t>(folder.folder.size()), file.end(), L'\\', L'/');
  return {file, folder.folder};
}
