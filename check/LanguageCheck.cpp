#include "check/LanguageCheck.h"

#include <algorithm>
#include <set>

#include "check/CommandCheck.h"
#include "check/Quoted.h"
#include "check/SkinCheck.h"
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

// The keys' variants the report has not judged yet: for each of the menu's
// languages in turn, the name each key is read under, when that is a variant
// other than the one read in the report's language (`shownIn`), each once.
struct Variant {
  std::wstring tag, name, value;
};
std::vector<Variant> OtherVariants(const ProfileText& written, const std::wstring& section,
                                   std::initializer_list<const wchar_t*> keys, const std::wstring& shownIn,
                                   const std::vector<std::wstring>& languages) {
  std::vector<Variant> variants;
  std::set<std::wstring> seen;
  for (const wchar_t* key : keys) seen.insert(ReadName(written, section, key, shownIn));
  for (const std::wstring& tag : languages)
    for (const wchar_t* key : keys) {
      std::wstring name = ReadName(written, section, key, tag);
      if (IsPlain(name) || !seen.insert(name).second) continue;
      std::wstring value = written.Value(section, name).value_or(L"");
      variants.push_back({tag, std::move(name), std::move(value)});
    }
  return variants;
}

// Each language's Action and Action64 judged as its own command.
void JudgeVariantCommands(IFileProbe& probe, const PathMap& paths, const CheckOptions& options,
                          const ProfileText& written, const std::wstring& shownIn, const OwnWords& words,
                          MenuReport& report) {
  for (EntryReport& e : report.entries) {
    if (!e.judged) continue;
    const std::wstring section = menu::EntrySection(e.number);
    for (const Variant& v : OtherVariants(written, section, {menu::kAction, menu::kAction64}, shownIn, report.languages)) {
      const CommandReport r =
          AnalyzeCommand(probe, paths, v.value, written.DroppedDoubleQuotes(section, v.name), options.environment);
      JudgeCommand(r, v.name, false, paths, words, e);
    }
  }
}

// Each language's Menu and the start menu's Skin looked for as the plain keys
// are: a missing menu is an error, a missing skin shows the built-in artwork.
void JudgeVariantFiles(IFileProbe& probe, const PathMap& paths, const ProfileText& written,
                       const std::wstring& shownIn, bool start, const OwnWords& words, MenuReport& report) {
  for (EntryReport& e : report.entries) {
    if (!e.hasRow) continue;
    for (const Variant& v : OtherVariants(written, menu::EntrySection(e.number), {menu::kMenu}, shownIn, report.languages))
      if (!v.value.empty()) JudgeMenuFile(LinkTo(probe, paths, v.value), v.name, words, e);
  }
  if (!start) return;
  for (const Variant& v : OtherVariants(written, menu::kApplication, {menu::kSkin}, shownIn, report.languages)) {
    std::optional<std::wstring> here;
    const wchar_t* missing = v.value.empty() ? nullptr : SkinMissingReason(FindSkin(probe, paths, v.value, here));
    if (missing)
      report.warnings.push_back({"skin-missing", v.name + L" " + Quoted(v.value) + L" " + missing + L": in " + v.tag +
                                                     L" the built-in artwork is shown instead"});
  }
}

}  // namespace

void CheckLanguages(IFileProbe& probe, const PathMap& paths, const CheckOptions& options, const ProfileText& written,
                    bool start, const OwnWords& words, MenuReport& report) {
  for (EntryReport& e : report.entries) ListVariants(written, menu::EntrySection(e.number), e);
  if (report.languages.empty()) return;
  FindIncomplete(written, report);
  JudgeVariantCommands(probe, paths, options, written, report.language, words, report);
  JudgeVariantFiles(probe, paths, written, report.language, start, words, report);
}
