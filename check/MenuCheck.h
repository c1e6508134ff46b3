// The checker's analysis of a menu: what the launcher will do with each entry
// of a configuration file, and the traps it falls into, as a plain report
// that the text and JSON outputs only print.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/FileProbe.h"
#include "check/PathMap.h"
#include "check/TextMeasure.h"
#include "launch/LaunchRules.h"
#include "platform/Color.h"
#include "platform/ProfileDecoder.h"
#include "platform/Services.h"

// One warning or error: a stable code for scripts, and a sentence for people.
struct Finding {
  std::string code;
  std::wstring message;
};

// The launcher's existence test on a command.
enum class TargetState {
  Found,
  Missing,       // the test fails: a click shows the missing-file message
  Folder,
  OutsideDates,  // there, but with a last-write date the launcher's test refuses
  NotChecked,    // a web address (never tested), or a path the checker cannot reach
};

// What the start finds once the test has passed: the script or the shell is
// handed the launched target, which must be there too.
enum class StartState {
  Starts,
  Missing,  // nothing is started
  Unknown,  // a web address, a path the checker cannot reach, or the test failed
};

// Where the hand-off script of a command started through it goes: beside
// the target, or in TEMP (then TMP) and why; or, when the checker cannot
// know the drive's type, beside the target if that is a local hard disk.
enum class ScriptPlace { None, Beside, Temp, BesideIfFixed };
enum class TempReason {
  None,
  NotFixedDisk,       // not a local hard disk
  NoDrive,            // no drive part: relative to the current folder, or to the current drive's root
  PathTooLong,        // beside the target the script's path would pass 259 characters
  FolderNotWritable,  // the user running the check may not create files there
};

struct ScriptReport {
  ScriptPlace place = ScriptPlace::None;
  TempReason reason = TempReason::None;
  std::wstring beside;  // the script's path beside the target (named as for launcher.exe)
  std::wstring drive;   // the target's drive part, empty when it has none or it is not known here
};

// What becomes of one command (the 32-bit or the 64-bit one).
struct CommandReport {
  std::wstring command;
  std::wstring target;      // after the launcher's split, quotes removed
  std::wstring parameters;
  bool quoted = false;      // the target was written in double quotes
  bool web = false;
  std::wstring checked;     // what the launcher's existence test looks for
  std::wstring launched;    // the target as the launch starts it (joined to the launcher folder where it is)
  TargetState state = TargetState::NotChecked;
  StartState start = StartState::Unknown;
  std::wstring unreachable; // why a path the launch uses cannot be looked up here
  LaunchMethod method = LaunchMethod::Shell;
  // A target no file name can match: a click shows the missing-file message
  // for it whole (`checked`), and nothing is tested.
  TargetRefusal refusal = TargetRefusal::None;
  ScriptReport script;      // for a command started through the script
  // The environment variables the command names ("%NAME%"), and their
  // values on the machine that runs the check when it offers them (on
  // Windows): the target machine's may differ.
  std::vector<std::wstring> variables;
  std::vector<std::optional<std::wstring>> values;
};

// Where an entry's Menu leads: another configuration file, named relative
// to the launcher folder and joined to it as plain text.
struct MenuLink {
  std::wstring name;            // as written
  std::wstring launcherFolder;  // as the launcher names it
  std::wstring launcherPath;    // launcher folder + name, as the launcher names it
  std::optional<std::wstring> here;  // where the checker looks for it
  std::wstring unreachable;          // why there is no `here`
  TargetState state = TargetState::NotChecked;
  // Set when the menus reached are followed (CheckMenuTree): this entry led
  // to the file's report; the file is this menu or one it is opened from.
  bool followed = false;
  bool loop = false;
};

struct EntryReport;
// The menu file a Menu value names, looked for as the launcher looks for it.
MenuLink LinkTo(IFileProbe& probe, const PathMap& paths, const std::wstring& name);
// The errors of a menu link the launcher finds no file for; `key` names the
// key it was read under ("Menu", "Menu.en"); the message quoted in `words`.
void JudgeMenuFile(const MenuLink& link, const std::wstring& key, const OwnWords& words, EntryReport& e);

struct EntryReport {
  int number = 0;
  bool sectionPresent = false;
  bool hasRow = false;
  std::wstring title, hint, action, action64;  // as the launcher reads them
  std::wstring actionWritten, action64Written;  // as the file writes them
  std::optional<MenuLink> menu;  // the entry has a Menu: it opens that menu, it launches nothing
  std::wstring suite;            // the entry's Suite, as written: it runs those entries in turn
  bool judged = false;  // its commands were judged (it has a row, and no Menu)
  CommandReport command32;
  CommandReport command64;  // the same as command32 when Action64 is not set
  // The language variants of its text keys, by tag (sorted): which keys.
  struct Variant {
    std::wstring tag;
    std::vector<std::wstring> keys;  // "Titre", "Action"... in the order of kTextKeys
  };
  std::vector<Variant> variants;
  std::vector<Finding> warnings, errors;
};

struct SkinReport {
  std::wstring value;  // as written in the file
  bool usable = false;
  int width = 0, height = 0;
  // The skin's commonest colour behind the title and behind the rows shown,
  // and behind the glyph of the tool button where it reads worst (for a
  // usable skin).
  std::optional<Color> titleBackground, rowBackground, glyphBackground;
};

// One of the menu's text colours: the one in use, what stands behind it, and
// how well it reads there.
struct ColorReport {
  std::wstring key;         // CouleurTitre, CouleurLigne, CouleurSurvol, CouleurLancee
  Color color;              // in use: the configured one, else the built-in one
  bool configured = false;  // the key holds a colour
  Color background;         // the skin's (sampled) or the built-in panel blue
  double contrast = 1.0;
};

// The starting menu, or a menu opened from a row: the window keeps the
// starting menu's artwork and text colours for every menu it shows.
enum class MenuRole { Start, Opened };

struct MenuReport {
  MenuRole role = MenuRole::Start;
  std::wstring file;            // the configuration file's path
  std::wstring folder;          // the launcher folder, as the checker was given it
  std::wstring launcherFolder;  // the same as the launcher will see it (see PathMap)
  bool read = false;    // false: the file is missing or unreadable, nothing else is known
  ProfileEncoding encoding = ProfileEncoding::Ansi;
  bool highBytes = false;  // the file holds bytes above 127
  // UTF-16 without a byte-order mark: the launcher reads nothing of it.
  bool utf16WithoutMark = false;
  // The language the menu is read in (empty: none, the plain keys), and the
  // languages its variants offer.
  std::wstring language;
  std::vector<std::wstring> languages;
  // The language of the launcher's own words in the run ("fr" unless the
  // starting menu asks for languages), which the findings quote.
  std::string wordsLanguage = "fr";
  std::wstring title;
  std::optional<std::wstring> countWritten;  // NbProgs as written; nothing when the key is missing
  std::optional<std::int32_t> count;         // NbProgs when it is a valid integer
  std::optional<SkinReport> skin;
  std::vector<ColorReport> colors;  // title, row, highlighted row, launched row
  std::optional<ColorReport> glyphs;  // the tool bar's glyphs at rest, which no key sets
  std::vector<EntryReport> entries;  // 1 .. min(count, kListedEntries)
  std::vector<Finding> warnings, errors;

  bool HasErrors() const;
  std::size_t WarningCount() const;
  std::size_t ErrorCount() const;
  // No error, and with `strict` no warning either.
  bool Passes(bool strict) const { return !HasErrors() && (!strict || WarningCount() == 0); }
};

// What the checker's system offers it, beyond the file probe.
struct CheckOptions {
  std::vector<DriveRoot> roots;  // --root
  bool drivePaths = false;       // drive and network paths are looked up as they are (Windows)
  ITextMeasure* measure = nullptr;  // the labels' font; the estimate when there is none
  wchar_t systemDrive = L'C';       // the Windows drive, whose letter does not change
  // This machine's environment variables (Windows); without them a command
  // that uses one is read as written and judged only when it names a file so.
  IEnvironment* environment = nullptr;
  // --lang: the language the menus are reported in, as the launcher's
  // /lang= gives it; without it the starting menu's Langue, else none (the
  // plain keys, as on a machine in a language the menu has no variant for).
  std::optional<std::wstring> language = std::nullopt;
  // For a menu opened from a row: the starting menu's words language, which
  // holds for the whole run.
  std::optional<std::string> wordsLanguage = std::nullopt;
};

// Entries past this are not listed (a count near 2^31 is a typing slip).
inline constexpr int kListedEntries = 100;
// Files larger than this are read only this far.
inline constexpr std::size_t kReadLimit = 64u * 1024 * 1024;

// `file` is the configuration file, `folder` the launcher folder (ending in a
// separator, or empty for the current directory); the entries' paths are
// looked up as folder + the path, the way the launcher joins them.
// A menu opened from a row (`role` Opened) is read the same way; its Skin
// and colour keys are not used.
MenuReport CheckMenu(IFileProbe& probe, const std::wstring& file, const std::wstring& folder,
                     const CheckOptions& options = {}, MenuRole role = MenuRole::Start);

// Where the checker's argument points: a menu folder (start.ini in it) or a
// configuration file (its folder is the launcher folder). `separator` is the
// one appended to a folder that does not end in one.
struct MenuLocation {
  std::wstring file, folder;
};
MenuLocation LocateMenu(const std::wstring& argument, bool isFolder, wchar_t separator);
// The menu the launcher in `launcherFolder` shows for argument 1 `name`:
// the name joined to the folder as plain text (start.ini when it is empty),
// its "\" read as the system's separator.
MenuLocation LocateMenuIn(const std::wstring& launcherFolder, const std::wstring& name, wchar_t separator);
