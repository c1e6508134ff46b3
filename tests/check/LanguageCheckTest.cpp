// launcher-check on a menu in several languages: the languages offered, the
// entries that lack a variant the others have, each variant's command judged
// as its own, the menu reported in a chosen language, and the JSON's variants.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "CheckFixtures.h"
#include "FakeProbe.h"
#include "check/CheckCommand.h"
#include "check/MenuCheck.h"
#include "check/MenuTree.h"
#include "check/Utf8.h"

namespace {

const std::wstring kFolder = L"D:\\menu\\";
const std::wstring kIni = kFolder + L"start.ini";

// Two entries in French and English; the second lacks its English title,
// and the English installer of the first is missing.
const std::string kTwoLanguages =
    "[Application]\r\nTitre=Installation\r\nTitre.en=Setup\r\nNbProgs=2\r\n"
    "[Programme_1]\r\nTitre=Installer\r\nTitre.en=Install\r\nAction=fr\\setup.exe\r\nAction.en=en\\setup.exe\r\n"
    "Hint.de-CH=Installieren\r\n"
    "[Programme_2]\r\nTitre=Lire le guide\r\nAction=guide.pdf\r\n";

struct Medium {
  FakeProbe probe{kFolder};
  explicit Medium(const std::string& ini) {
    probe.File(kIni, ini);
    probe.File(kFolder + L"fr\\setup.exe");
    probe.File(kFolder + L"guide.pdf");
  }
  MenuReport Check(std::optional<std::wstring> language = std::nullopt) {
    CheckOptions options;
    options.language = std::move(language);
    return CheckMenu(probe, kIni, kFolder, options);
  }
};

TEST(LanguageCheck, ListsTheLanguagesAndEachEntrysVariants) {
  Medium medium(kTwoLanguages);
  const MenuReport r = medium.Check();
  EXPECT_EQ(r.languages, (std::vector<std::wstring>{L"de-CH", L"en"}));
  EXPECT_EQ(r.language, L"");  // no --lang, no Langue: the plain keys
  EXPECT_EQ(r.title, L"Installation");
  ASSERT_EQ(r.entries.size(), 2u);
  ASSERT_EQ(r.entries[0].variants.size(), 2u);
  EXPECT_EQ(r.entries[0].variants[0].tag, L"de-CH");
  EXPECT_EQ(r.entries[0].variants[0].keys, std::vector<std::wstring>{L"Hint"});
  EXPECT_EQ(r.entries[0].variants[1].tag, L"en");
  EXPECT_EQ(r.entries[0].variants[1].keys, (std::vector<std::wstring>{L"Titre", L"Action"}));
  EXPECT_TRUE(r.entries[1].variants.empty());
}

TEST(LanguageCheck, TheEntryWithoutTheOthersVariantIsWarnedAbout) {
  Medium medium(kTwoLanguages);
  const MenuReport r = medium.Check();
  // In English entry 2 shows its French title and starts its plain Action
  // among translated ones. Entry 1's de-CH Hint is no reason to warn: entry
  // 2 has no Hint at all, so nothing French shows.
  EXPECT_EQ(CodesOf(r.entries[1].warnings), (Codes{"language-incomplete", "language-incomplete"}));
  EXPECT_NE(r.entries[1].warnings[0].message.find(L"Titre has no variant for en"), std::wstring::npos)
      << ToUtf8(r.entries[1].warnings[0].message);
  EXPECT_NE(r.entries[1].warnings[1].message.find(L"Action has no variant for en"), std::wstring::npos);
  EXPECT_TRUE(CodesOf(r.entries[0].warnings).empty());
}

TEST(LanguageCheck, EachVariantsCommandIsJudgedAsItsOwn) {
  Medium medium(kTwoLanguages);
  // In French (the plain keys) entry 1 works, but its English installer is
  // missing: the same error as for a plain Action, named by its key.
  const MenuReport plain = medium.Check();
  EXPECT_EQ(CodesOf(plain.entries[0].errors), Codes{"target-missing"});
  EXPECT_EQ(plain.entries[0].errors[0].message.rfind(L"Action.en: ", 0), 0u) << ToUtf8(plain.entries[0].errors[0].message);
  EXPECT_NE(plain.entries[0].errors[0].message.find(L"Le fichier [D:\\menu\\en\\setup.exe] n'existe pas."),
            std::wstring::npos);
  // Once the file is there, nothing is said.
  medium.probe.File(kFolder + L"en\\setup.exe");
  EXPECT_TRUE(medium.Check().entries[0].errors.empty());
}

TEST(LanguageCheck, EachVariantsMenuAndSkinAreLookedForAsThePlainKeys) {
  // The German sub-menu and the English artwork are missing; the plain ones
  // are there. Both variants get the plain keys' findings, named by their key.
  Medium medium(
      "[Application]\r\nTitre=Installation\r\nNbProgs=1\r\nSkin=fond.bmp\r\nSkin.en=fond-en.bmp\r\n"
      "[Programme_1]\r\nTitre=Pilotes\r\nMenu=pilotes.ini\r\nMenu.de=treiber.ini\r\n");
  medium.probe.File(kFolder + L"pilotes.ini", "[Application]\r\nNbProgs=0\r\n");
  medium.probe.File(kFolder + L"fond.bmp", std::string(54, '\0'));
  const MenuReport plain = medium.Check();
  ASSERT_EQ(CodesOf(plain.entries[0].errors), Codes{"menu-missing"});
  EXPECT_EQ(plain.entries[0].errors[0].message.rfind(L"Menu.de \"treiber.ini\" does not exist", 0), 0u)
      << ToUtf8(plain.entries[0].errors[0].message);
  EXPECT_NE(plain.entries[0].errors[0].message.find(L"Le fichier [D:\\menu\\treiber.ini] n'existe pas."),
            std::wstring::npos);
  const auto skinMissing = [](const MenuReport& r) {
    for (const Finding& w : r.warnings)
      if (w.code == "skin-missing" && w.message.rfind(L"Skin.en \"fond-en.bmp\"", 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(skinMissing(plain));
  // Once the files are there, nothing is said of them.
  medium.probe.File(kFolder + L"treiber.ini", "[Application]\r\nNbProgs=0\r\n");
  medium.probe.File(kFolder + L"fond-en.bmp", std::string(54, '\0'));
  const MenuReport found = medium.Check();
  EXPECT_TRUE(CodesOf(found.entries[0].errors).empty());
  EXPECT_FALSE(skinMissing(found));
}

TEST(LanguageCheck, TheMenuIsReportedAsTheChosenLanguageShowsIt) {
  Medium medium(kTwoLanguages);
  const MenuReport english = medium.Check(L"en-GB");
  EXPECT_EQ(english.language, L"en-GB");
  EXPECT_EQ(english.title, L"Setup");
  EXPECT_EQ(english.entries[0].title, L"Install");
  EXPECT_EQ(english.entries[0].action, L"en\\setup.exe");
  EXPECT_EQ(english.entries[1].title, L"Lire le guide");  // no variant: the plain key
  // Now the English installer is the entry's own command, judged as Action;
  // the French one is the variant judged beside it (it is there).
  ASSERT_EQ(CodesOf(english.entries[0].errors), Codes{"target-missing"});
  EXPECT_EQ(english.entries[0].errors[0].message.rfind(L"Action: ", 0), 0u);

  // Langue forces a language as --lang does; --lang wins over it.
  Medium langue("[Application]\r\nLangue=en\r\n" + kTwoLanguages.substr(std::string("[Application]\r\n").size()));
  EXPECT_EQ(langue.Check().title, L"Setup");
  EXPECT_EQ(langue.Check(L"fr").title, L"Installation");
}

// The message of the first error of entry 1 (in `menu`, the starting one by
// default), from its opening quote on.
std::wstring Told(const MenuReport& r) {
  if (r.entries.empty() || r.entries[0].errors.empty()) return L"(no error)";
  const std::wstring& message = r.entries[0].errors[0].message;
  const std::size_t quote = message.find(L"shows \"");
  return quote == std::wstring::npos ? message : message.substr(quote + 6);
}

TEST(LanguageCheck, TheLauncherMessagesAreQuotedInTheWordsOfTheRun) {
  // The launcher speaks the run's language only when the starting menu asks
  // for languages (a variant, or Langue); the checker quotes what it says.
  const std::string missing = "[Programme_1]\r\nTitre=Installer\r\nAction=absent.exe\r\n";
  const std::string variant = "[Application]\r\nNbProgs=1\r\nTitre.en=Setup\r\n" + missing;
  const std::string itself = "[Application]\r\nNbProgs=1\r\nTitre.it=Menu\r\n[Programme_1]\r\nSuite=1\r\n";
  struct Case {
    const char* name;
    std::string ini;
    std::optional<std::wstring> lang;
    std::string words;
    std::wstring told;
  } cases[] = {
      {"variants, no language", variant, std::nullopt, "fr", L"\"Le fichier [D:\\menu\\absent.exe] n'existe pas.\""},
      {"variants, English", variant, L"en-GB", "en", L"\"The file [D:\\menu\\absent.exe] does not exist.\""},
      {"variants, a language without words", variant, L"ja", "en",
       L"\"The file [D:\\menu\\absent.exe] does not exist.\""},
      {"Langue alone", "[Application]\r\nNbProgs=1\r\nLangue=de\r\n" + missing, std::nullopt, "de",
       L"\"Die Datei [D:\\menu\\absent.exe] ist nicht vorhanden.\""},
      {"today's menu, any --lang", "[Application]\r\nNbProgs=1\r\n" + missing, L"de", "fr",
       L"\"Le fichier [D:\\menu\\absent.exe] n'existe pas.\""},
      {"a suite's message", itself, L"it", "it",
       L"\"La sequenza di [Programme_1] nomina se stessa. Non \u00e8 stato avviato nulla.\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Medium medium(c.ini);
    const MenuReport r = medium.Check(c.lang);
    EXPECT_EQ(r.wordsLanguage, c.words);
    EXPECT_EQ(Told(r).substr(0, c.told.size()), c.told) << ToUtf8(Told(r));
  }
  // Without a Titre the launcher shows its own default title, in its words.
  Medium untitled("[Application]\r\nNbProgs=1\r\nLangue=de\r\n" + missing);
  EXPECT_EQ(untitled.Check().title, L"Die auszuf\u00fchrende Aktion w\u00e4hlen");
  // The tool buttons are named by their tips, in the same words.
  Medium small("[Application]\r\nNbProgs=1\r\nLangue=de\r\nSkin=klein.bmp\r\n" + missing);
  small.probe.File(kFolder + L"klein.bmp", Bmp(400, 300));
  const MenuReport cut = small.Check();
  const auto tooSmall = std::find_if(cut.errors.begin(), cut.errors.end(),
                                     [](const Finding& f) { return f.code == "skin-too-small"; });
  ASSERT_NE(tooSmall, cut.errors.end());
  EXPECT_NE(tooSmall->message.find(L"(without \"Schlie\u00dfen\" only Alt+F4 closes the menu)"), std::wstring::npos)
      << ToUtf8(tooSmall->message);
}

TEST(LanguageCheck, AMenuOpenedFromARowIsToldInTheStartingMenusWords) {
  // The sub-menu has no variant of its own: the run's words are chosen once,
  // from the starting menu, as the launcher chooses them.
  Medium medium("[Application]\r\nNbProgs=1\r\nTitre.de=Men\u00fc\r\n[Programme_1]\r\nTitre=Pilotes\r\n"
                "Menu=pilotes.ini\r\n");
  medium.probe.File(kFolder + L"pilotes.ini", "[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=absent.exe\r\n");
  CheckOptions options;
  options.language = L"de-AT";
  const MenuTree tree = CheckMenuTree(medium.probe, kIni, kFolder, options);
  ASSERT_EQ(tree.menus.size(), 2u);
  EXPECT_EQ(tree.menus[1].report.wordsLanguage, "de");
  EXPECT_EQ(Told(tree.menus[1].report).substr(0, 12), L"\"Die Datei [");
  // The same sub-menu checked as a starting menu asks for no language.
  EXPECT_EQ(CheckMenu(medium.probe, kFolder + L"pilotes.ini", kFolder, options).wordsLanguage, "fr");
  // A sub-menu the launcher reads no key of (UTF-16 without its mark) shows
  // the default title in the run's words.
  std::string unmarked;
  for (const char c : std::string("[Application]\r\nNbProgs=1\r\n")) unmarked += {c, '\0'};
  medium.probe.File(kFolder + L"vide.ini", unmarked);
  options.wordsLanguage = "de";
  const MenuReport unread = CheckMenu(medium.probe, kFolder + L"vide.ini", kFolder, options, MenuRole::Opened);
  EXPECT_TRUE(unread.utf16WithoutMark);
  EXPECT_EQ(unread.title, L"Die auszuf\u00fchrende Aktion w\u00e4hlen");
}

TEST(LanguageCheck, ATranslatedActionBesideAPlainAction64IsWarnedAbout) {
  Medium medium("[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nTitre=Installer\r\nAction=fr\\setup.exe\r\n"
                "Action.en=fr\\setup.exe\r\nAction64=fr\\setup.exe\r\n");
  const MenuReport r = medium.Check();
  ASSERT_EQ(CodesOf(r.entries[0].warnings), Codes{"language-incomplete"});
  EXPECT_NE(r.entries[0].warnings[0].message.find(L"64-bit Windows starts the plain Action64"), std::wstring::npos);
}

TEST(LanguageCheck, TodaysMenuIsReportedAsBefore) {
  Medium medium("[Application]\r\nTitre=Menu\r\nNbProgs=1\r\n[Programme_1]\r\nTitre=Lire\r\nAction=guide.pdf\r\n");
  const MenuReport r = medium.Check();
  EXPECT_TRUE(r.languages.empty());
  EXPECT_TRUE(r.entries[0].variants.empty());
  EXPECT_TRUE(r.entries[0].warnings.empty());
  const CheckOutput json = RunCheck({L"--json", kIni}, medium.probe, L'\\', {});
  const auto document = nlohmann::json::parse(ToUtf8(json.out));
  EXPECT_FALSE(document.contains("languages"));
  EXPECT_FALSE(document["entries"][0].contains("variants"));
  EXPECT_EQ(RunCheck({kIni}, medium.probe, L'\\', {}).out.find(L"Languages:"), std::wstring::npos);
}

TEST(LanguageCheck, TheJsonGivesTheLanguagesAndEachEntrysVariants) {
  Medium medium(kTwoLanguages);
  const CheckOutput out = RunCheck({L"--json", L"--lang=EN", kIni}, medium.probe, L'\\', {});
  const auto document = nlohmann::json::parse(ToUtf8(out.out));
  EXPECT_EQ(document["language"], "en");
  EXPECT_EQ(document["languages"], (nlohmann::json{"de-CH", "en"}));
  EXPECT_EQ(document["title"], "Setup");
  EXPECT_EQ(document["words"], "en");
  EXPECT_EQ(document["entries"][0]["variants"], (nlohmann::json{{"de-CH", {"Hint"}}, {"en", {"Titre", "Action"}}}));
  EXPECT_EQ(document["entries"][1]["variants"], nlohmann::json::object());
  const CheckOutput text = RunCheck({L"--lang", L"de-ch", kIni}, medium.probe, L'\\', {});
  EXPECT_NE(text.out.find(L"Languages:          de-CH, en; read in de-CH; the launcher's own words in de\n"),
            std::wstring::npos)
      << ToUtf8(text.out);
  EXPECT_NE(text.out.find(L"  Variant:   en (Titre, Action)\n"), std::wstring::npos);
  EXPECT_EQ(RunCheck({L"--lang=fran\u00e7ais", kIni}, medium.probe, L'\\', {}).status, 2);
  EXPECT_EQ(RunCheck({L"--lang"}, medium.probe, L'\\', {}).status, 2);
}

}  // namespace
