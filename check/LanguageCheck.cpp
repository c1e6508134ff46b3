#include "check/LanguageCheck.h"

#include <algorithm>
#include <set>

#include "check/CommandCheck.h"
#include "check/Quoted.h"
#include "menu/MenuKeys.h"
#include "platform/RunLanguage.h"
#include "platform/Text.h"

namespace {

// The name under which `key` is read in `tag`: a variant's, or the plain key.
std::wstring ReadName(const ProfileText& written, const std::wstring& section, const wchar_t* key,
                      const std::wstring& tag) {
  const KeyVariants variants = VariantsOf(key, RunLanguage{tag, true});
  return variants.names[FirstPresent(variants, [&](const std::wstring& name) {
    return written.Value(section, name).has_value();
  })];
}

bool IsPlain(const std::wstring& name) { return name.find(L'.') == std::wstring::npos; }

void ListVariants(const ProfileText& written, const std::wstring& section, EntryReport& e) {
  for (const std::wstring& folded : written.FoldedKeys(section)) {
    const std::optional<std::wstring> tag = VariantTagOf(folded);
    if (!tag) continue;
    auto at = std::find_if(e.variants.begin(), e.variants.end(), [&](const EntryReport::Variant& v) { return v.tag == *tag; });
    if (at == e.variants.end()) at = e.variants.insert(e.variants.end(), {*tag, {}});
    for (const wchar_t* key : kTextKeys)
      if (text::SameTextAZ(folded.substr(0, folded.find(L'.')), key)) at->keys.push_back(key);
  }
  std::sort(e.variants.begin(), e.variants.end(), [](const auto& a, const auto& b) { return a.tag < b.tag; });
  for (EntryReport::Variant& v : e.variants)
    std::sort(v.keys.begin(), v.keys.end(), [](const std::wstring& a, const std::wstring& b) {
      const auto rank = [](const std::wstring& k) {
        return std::find_if(kTextKeys.begin(), kTextKeys.end(), [&](const wchar_t* t) { return k == t; }) - kTextKeys.begin();
      };
      return rank(a) < rank(b);
    });
}

// Entries that lack, for a language and a key, the variant other entries
// have: in that language the plain key shows among translated ones.
void FindIncomplete(const ProfileText& written, MenuReport& report) {
  for (const std::wstring& tag : report.languages)
    for (const wchar_t* key : kTextKeys) {
      bool someHave = false;
      for (const EntryReport& e : report.entries)
        someHave = someHave || !IsPlain(ReadName(written, menu::EntrySection(e.number), key, tag));
      if (!someHave) continue;
      for (EntryReport& e : report.entries) {
        const std::wstring section = menu::EntrySection(e.number);
        if (!e.hasRow || written.Value(section, key).value_or(L"").empty()) continue;
        if (!IsPlain(ReadName(written, section, key, tag))) continue;
        e.warnings.push_back({"language-incomplete",
                              std::wstring(key) + L" has no variant for " + tag + L", which other entries have: in " +
                                  tag + L" the plain " + key + L" " + Quoted(*written.Value(section, key)) + L" shows"});
      }
    }
  // Action and Action64 are read each on its own: a translated Action beside
  // a plain Action64 starts the plain program on 64-bit Windows.
  for (EntryReport& e : report.entries) {
    const std::wstring section = menu::EntrySection(e.number);
    if (!e.hasRow || written.Value(section, menu::kAction64).value_or(L"").empty()) continue;
    for (const std::wstring& tag : report.languages)
      if (!IsPlain(ReadName(written, section, menu::kAction, tag)) &&
          IsPlain(ReadName(written, section, menu::kAction64, tag)))
        e.warnings.push_back({"language-incomplete", L"Action has a variant for " + tag + L" but Action64 has none: "
                                                     L"in " + tag + L", 64-bit Windows starts the plain Action64 " +
                                                     Quoted(*written.Value(section, menu::kAction64))});
  }
}

// Each language's Action and Action64 judged as its own command, unless it is
// the one the report already judged (the language it is read in).
void JudgeVariantCommands(IFileProbe& probe, const PathMap& paths, const CheckOptions& options,
                          const ProfileText& written, const std::wstring& shownIn, MenuReport& report) {
  for (EntryReport& e : report.entries) {
    if (!e.judged) continue;
    const std::wstring section = menu::EntrySection(e.number);
    std::set<std::wstring> judged{ReadName(written, section, menu::kAction, shownIn),
                                  ReadName(written, section, menu::kAction64, shownIn)};
    for (const std::wstring& tag : report.languages)
      for (const wchar_t* key : {menu::kAction, menu::kAction64}) {
        const std::wstring name = ReadName(written, section, key, tag);
        if (IsPlain(name) || !judged.insert(name).second) continue;
        const std::wstring command = written.Value(section, name).value_or(L"");
        const CommandReport r =
            AnalyzeCommand(probe, paths, command, written.DroppedDoubleQuotes(section, name), options.environment);
        JudgeCommand(r, name, false, paths, e);
      }
  }
}

// Whether a file the launcher joins to its folder as plain text is there for
// it: a file, not a folder.
bool FoundBeside(IFileProbe& probe, const PathMap& paths, const std::wstring& name) {
  const Place place = paths.Locate(paths.LauncherFolder() + name);
  return place.here && probe.Find(*place.here) == FoundKind::File;
}

// Each language's Menu and the start menu's Skin looked for as the plain keys
// are, unless the report already looked (the language it is read in): a
// missing menu is an error, a missing skin shows the built-in artwork.
void JudgeVariantFiles(IFileProbe& probe, const PathMap& paths, const ProfileText& written,
                       const std::wstring& shownIn, bool start, MenuReport& report) {
  for (EntryReport& e : report.entries) {
    if (!e.hasRow) continue;
    const std::wstring section = menu::EntrySection(e.number);
    std::set<std::wstring> judged{ReadName(written, section, menu::kMenu, shownIn)};
    for (const std::wstring& tag : report.languages) {
      const std::wstring name = ReadName(written, section, menu::kMenu, tag);
      const std::wstring value = written.Value(section, name).value_or(L"");
      if (IsPlain(name) || !judged.insert(name).second || value.empty() || FoundBeside(probe, paths, value)) continue;
      e.errors.push_back({"menu-missing", name + L" " + Quoted(value) + L" does not exist: in " + tag +
                                              L" a click shows \"Le fichier [" + paths.LauncherFolder() + value +
                                              L"] n'existe pas.\" and the menu stays"});
    }
  }
  if (!start) return;
  std::set<std::wstring> judged{ReadName(written, menu::kApplication, menu::kSkin, shownIn)};
  for (const std::wstring& tag : report.languages) {
    const std::wstring name = ReadName(written, menu::kApplication, menu::kSkin, tag);
    const std::wstring value = written.Value(menu::kApplication, name).value_or(L"");
    if (IsPlain(name) || !judged.insert(name).second || value.empty() || FoundBeside(probe, paths, value)) continue;
    report.warnings.push_back({"skin-missing", name + L" " + Quoted(value) + L" is not in the launcher folder: in " +
                                                   tag + L" the built-in artwork is shown instead"});
  }
}

}  // namespace

void CheckLanguages(IFileProbe& probe, const PathMap& paths, const CheckOptions& options, const ProfileText& written,
                    bool start, MenuReport& report) {
  for (EntryReport& e : report.entries) ListVariants(written, menu::EntrySection(e.number), e);
  if (report.languages.empty()) return;
  FindIncomplete(written, report);
  JudgeVariantCommands(probe, paths, options, written, report.language, report);
  JudgeVariantFiles(probe, paths, written, report.language, start, report);
}
