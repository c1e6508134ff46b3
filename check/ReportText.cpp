#include "check/ReportText.h"

#include "check/ColorCheck.h"
#include "check/CommandCheck.h"

#include "check/Quoted.h"
#include "menu/MenuKeys.h"

namespace {

std::wstring OrNone(const std::wstring& s) { return s.empty() ? L"(none)" : s; }

std::wstring EncodingText(const MenuReport& r) {
  if (r.utf16WithoutMark) return L"UTF-16 without byte-order mark: NOT READ by the launcher";
  switch (r.encoding) {
    case ProfileEncoding::Utf16Bom: return L"UTF-16 with byte-order mark";
    case ProfileEncoding::Utf8Bom: return L"UTF-8 with byte-order mark";
    case ProfileEncoding::Utf8: return L"UTF-8 without byte-order mark (guessed)";
    case ProfileEncoding::Ansi: break;
  }
  return r.highBytes ? L"ANSI code page (Windows-1252 assumed)" : L"ANSI code page (ASCII only)";
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\') + 1); }

// NbProgs: the number, or why there is none.
std::wstring CountText(const MenuReport& r) {
  if (r.count) return std::to_wstring(*r.count);
  if (!r.countWritten) return L"(missing)";
  if (r.countWritten->empty()) return L"(empty)";
  return Quoted(*r.countWritten) + L" (not a number)";
}

std::wstring Method(const CommandReport& c) {
  return c.method == LaunchMethod::Script ? L"started through the script" : L"opened by the shell";
}

// What the script or the shell is handed, and how.
std::wstring Start(const CommandReport& c) {
  return c.method == LaunchMethod::Script ? L"the script starts " + Quoted(c.launched)
                                          : L"the shell opens " + Quoted(c.launched);
}

// Where the target stands and what a click does with it.
std::wstring Outcome(const CommandReport& c) {
  if (c.command.empty()) return L"empty command: nothing is started";
  if (c.refusal != TargetRefusal::None) return L"REFUSED, no file name holds " + RefusalText(c.refusal) + L": nothing is started";
  if (c.web) return L"web address, not checked, " + Method(c);
  switch (c.state) {
    case TargetState::Missing: return L"MISSING: nothing is started";
    case TargetState::Folder: return L"a FOLDER, not a file: nothing is started";
    case TargetState::OutsideDates: return L"there, but its date HIDES it from the launcher: nothing is started";
    case TargetState::NotChecked: return L"not checked here (" + c.unreachable + L"); " + Start(c);
    case TargetState::Found: break;
  }
  switch (c.start) {
    case StartState::Missing:
      return L"found, but " + std::wstring(c.method == LaunchMethod::Script ? L"the script" : L"the shell") +
             L" is handed " + Quoted(c.launched) + L", which does NOT EXIST: nothing is started";
    case StartState::Unknown: return L"found; " + Start(c) + L", not checked here (" + c.unreachable + L")";
    case StartState::Starts: break;
  }
  return L"found; " + Start(c);
}

// Where the hand-off script goes, and why not beside the target.
std::wstring ScriptText(const ScriptReport& s) {
  const std::wstring temp = L"in %TEMP% (else %TMP%): ";
  switch (s.place) {
    case ScriptPlace::None: return {};
    case ScriptPlace::Beside: return L"beside the target, " + Quoted(s.beside);
    case ScriptPlace::BesideIfFixed:
      return s.beside.empty() ? L"beside the target when its drive is a local hard disk, else in %TEMP%"
                              : L"beside the target, " + Quoted(s.beside) + L", when " + s.drive +
                                    L" is a local hard disk, else in %TEMP%";
    case ScriptPlace::Temp: break;
  }
  switch (s.reason) {
    case TempReason::NotFixedDisk: return temp + s.drive + L" is not a local hard disk";
    case TempReason::NoDrive: return temp + L"the target names no drive (it is relative to the current folder)";
    case TempReason::PathTooLong:
      return temp + L"beside the target its path would be " + std::to_wstring(s.beside.size()) +
             L" characters, and the file layer holds 259";
    case TempReason::FolderNotWritable: return temp + L"this user may not create files in " + Quoted(FolderOf(s.beside));
    case TempReason::None: break;
  }
  return temp;
}

// The variables a command uses: their values are the target machine's.
std::wstring VariablesText(const CommandReport& c) {
  if (c.variables.empty()) return {};
  std::wstring out = L"             uses";
  for (std::size_t i = 0; i < c.variables.size(); ++i) {
    out += (i ? L", %" : L" %") + c.variables[i] + L"%";
    if (i < c.values.size()) out += c.values[i] ? L" (here " + Quoted(*c.values[i]) + L")" : L" (not set here)";
  }
  return out + L": the values are the target machine's\n";
}

std::wstring CommandText(const CommandReport& c) {
  std::wstring out = L"target " + Quoted(c.target) + (c.quoted ? L" (quoted)" : L"") + L", parameters " +
                     (c.parameters.empty() ? L"(none)" : Quoted(c.parameters)) + L"\n             " + Outcome(c) + L"\n";
  if (c.script.place != ScriptPlace::None) out += L"             script: " + ScriptText(c.script) + L"\n";
  return out + VariablesText(c);
}

std::wstring Findings(const std::vector<Finding>& warnings, const std::vector<Finding>& errors,
                      const std::wstring& indent) {
  std::wstring out;
  for (const Finding& f : errors)
    out += indent + L"error [" + std::wstring(f.code.begin(), f.code.end()) + L"]: " + f.message + L"\n";
  for (const Finding& f : warnings)
    out += indent + L"warning [" + std::wstring(f.code.begin(), f.code.end()) + L"]: " + f.message + L"\n";
  return out;
}

std::wstring Plural(std::size_t n, const wchar_t* word) {
  return std::to_wstring(n) + L" " + word + (n == 1 ? L"" : L"s");
}

// Where a row's Menu leads.
std::wstring Opens(const MenuLink& link) {
  const std::wstring menu = L"the menu " + Quoted(link.name);
  switch (link.state) {
    case TargetState::Missing: return menu + L": MISSING, nothing is opened";
    case TargetState::Folder: return menu + L": a FOLDER, not a file: nothing is opened";
    case TargetState::OutsideDates: return menu + L": there, but its date HIDES it from the launcher: nothing is opened";
    case TargetState::NotChecked: return menu + L": not checked here (" + link.unreachable + L")";
    case TargetState::Found: break;
  }
  const std::wstring found = menu + L" (" + link.here.value_or(L"") + L")";
  if (link.loop) return found + L" again: a loop (each opening stacks, Retour goes back), reported once";
  if (link.followed) return found + L", reported below";
  return found + L", reported once, for an earlier entry";
}

std::wstring EntryText(const EntryReport& e) {
  std::wstring out = L"\nEntry " + std::to_wstring(e.number) + L": " + (e.title.empty() ? L"(no title)" : e.title) + L"\n";
  out += L"  Hint:      " + OrNone(e.hint) + L"\n";
  for (const EntryReport::Variant& v : e.variants) {
    out += L"  Variant:   " + v.tag + L" (";
    for (std::size_t i = 0; i < v.keys.size(); ++i) out += (i ? L", " : L"") + v.keys[i];
    out += L")\n";
  }
  if (e.menu) out += L"  Menu:      " + e.menu->name + L"\n";
  if (!e.suite.empty() && !e.menu) out += L"  Suite:     " + e.suite + L" (these entries in turn, each waited for)\n";
  // As written in the file; the lines below say what the launcher makes of it.
  out += std::wstring(L"  ") + menu::kAction + L":    " + OrNone(e.actionWritten) + L"\n";
  out += std::wstring(L"  ") + menu::kAction64 + L":  " +
         (e.action64.empty() ? std::wstring(L"(not set)") : e.action64Written) + L"\n";
  if (!e.hasRow) {
    out += L"  (no row: never started)\n";
  } else if (e.menu) {
    out += L"  Opens:     " + Opens(*e.menu) + L"\n";
  } else if (e.suite.empty()) {  // a suite's own commands are never started
    out += L"  32-bit:    " + CommandText(e.command32);
    out += L"  64-bit:    " + (e.action64.empty() ? std::wstring(L"as 32-bit\n") : CommandText(e.command64));
  }
  return out + Findings(e.warnings, e.errors, L"  ");
}

// One menu's header, findings and entries.
std::wstring MenuText(const MenuReport& r) {
  std::wstring out = L"Configuration file: " + r.file + L"\n";
  out += L"Launcher folder:    " + (r.folder.empty() ? std::wstring(L"(current directory)") : r.launcherFolder) +
         (r.launcherFolder != r.folder ? L" (here " + r.folder + L")" : L"") + L"\n";
  if (r.read) {
    out += L"Encoding:           " + EncodingText(r) + L"\n";
    if (!r.languages.empty() || !r.language.empty()) {
      out += L"Languages:          ";
      for (std::size_t i = 0; i < r.languages.size(); ++i) out += (i ? L", " : L"") + r.languages[i];
      out += (r.languages.empty() ? L"(none)" : L"") + std::wstring(L"; read in ") +
             (r.language.empty() ? std::wstring(L"none (the plain keys)") : r.language) +
             L"; the launcher's own words in " + std::wstring(r.wordsLanguage.begin(), r.wordsLanguage.end()) + L"\n";
    }
    out += L"Title:              " + r.title + L"\n";
    out += L"Entries (NbProgs):  " + CountText(r) + L"\n";
    if (r.role == MenuRole::Opened) {
      out += L"Skin:               (the starting menu's artwork and text colours)\n";
    } else if (r.skin) {
      out += L"Skin:               " + r.skin->value;
      if (r.skin->usable)
        out += L", " + std::to_wstring(r.skin->width) + L" x " + std::to_wstring(r.skin->height) + L", usable";
      else
        out += L", NOT usable";
      out += L"\n";
    } else {
      out += L"Skin:               (built-in artwork)\n";
    }
    for (const ColorReport& c : r.colors)
      out += L"Colour:             " + c.key + L" " + ColorText(c.color) + (c.configured ? L"" : L" (built-in)") +
             L" on " + ColorText(c.background) + L", contrast " + ContrastText(c.contrast) + L"\n";
    if (r.glyphs)
      out += L"Colour:             tool bar glyphs " + ColorText(r.glyphs->color) + L" on " +
             ColorText(r.glyphs->background) + L", contrast " + ContrastText(r.glyphs->contrast) + L"\n";
  }
  out += Findings(r.warnings, r.errors, L"");
  for (const EntryReport& e : r.entries) out += EntryText(e);
  return out;
}

std::wstring Result(std::size_t errors, std::size_t warnings, bool strict) {
  std::wstring out = L"\nResult: " + Plural(errors, L"error") + L", " + Plural(warnings, L"warning");
  if (errors) out += L": this menu will not work as it stands";
  else if (strict && warnings) out += L": --strict counts the warnings as errors";
  return out + L"\n";
}

}  // namespace

std::wstring ReportText(const MenuReport& r, bool strict) {
  return MenuText(r) + Result(r.ErrorCount(), r.WarningCount(), strict);
}

std::wstring ReportText(const MenuTree& tree, bool strict) {
  std::wstring out;
  for (std::size_t i = 0; i < tree.menus.size(); ++i) {
    const ReachedMenu& m = tree.menus[i];
    if (i > 0) {
      std::wstring by;
      for (const MenuOpener& o : m.openedBy)
        by += (by.empty() ? L"" : L", ") + (L"entry " + std::to_wstring(o.entry) + L" of " + o.file);
      out += L"\n--- Menu opened by " + by + L"\n";
    }
    out += MenuText(m.report);
  }
  return out + Result(tree.ErrorCount(), tree.WarningCount(), strict);
}
