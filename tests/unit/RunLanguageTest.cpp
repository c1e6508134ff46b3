// The run's language: which one is chosen, under which names a menu's keys
// are read in it, and when the launcher's own words follow it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/LanguageProfileReader.h"
#include "platform/MenuLanguages.h"
#include "platform/ProfileDecoder.h"
#include "platform/RunLanguage.h"
#include "ui/LanguageChoice.h"

namespace {

const std::wstring kMenu = L"D:\\menu\\start.ini";

// A reader over one menu's text, read by the launcher's own parser.
class TextReader final : public IProfileReader {
public:
  explicit TextReader(std::wstring_view text) : text_(ProfileText::Parse(text)) {}
  std::wstring ReadString(const std::wstring&, const std::wstring& section, const std::wstring& key,
                          const std::wstring& fallback) override {
    ++reads;
    return text_.Value(section, key).value_or(fallback);
  }
  bool DroppedDoubleQuotes(const std::wstring&, const std::wstring& section, const std::wstring& key) override {
    return text_.DroppedDoubleQuotes(section, key);
  }
  bool NamesVariants(const std::wstring&) override { return text_.AnyKey(&IsVariantKey); }
  int reads = 0;

private:
  ProfileText text_;
};

RunLanguage In(const wchar_t* tag) { return RunLanguage{LanguageTag(tag).value_or(L""), false}; }

struct LookupCase {
  const char* name;
  const wchar_t* tag;      // the run's language
  const wchar_t* section;  // of the menu
  const wchar_t* key;
  const wchar_t* expected;
};

TEST(RunLanguage, ReadsTheExactTagThenThePrimaryLanguageThenThePlainKey) {
  const wchar_t* menu =
      L"[Application]\r\nTitre=Menu\r\nTitre.de=Men\u00fc\r\nTitre.de-CH=Men\u00fc (Schweiz)\r\nNbProgs=2\r\n"
      L"NbProgs.en=5\r\nCouleurTitre.en=#000000\r\nSkin.en=english.bmp\r\nSkin=french.bmp\r\n"
      L"[Programme_1]\r\nTitre=Installer\r\ntitre.EN=Install\r\nAction=setup_fr.exe\r\nAction.en=setup_en.exe\r\n"
      L"Action64.en=setup64_en.exe\r\nHint.en=\r\nHint=Une aide\r\nSuite=2\r\nSuite.en=1\r\n"
      L"[Programme_2]\r\nMenu=sous.ini\r\nMenu.pt-BR=sub.ini\r\n";
  const LookupCase cases[] = {
      {"exact tag first", L"de-CH", L"Application", L"Titre", L"Men\u00fc (Schweiz)"},
      {"then the primary language", L"de-AT", L"Application", L"Titre", L"Men\u00fc"},
      {"the primary alone skips the regions", L"de", L"Application", L"Titre", L"Men\u00fc"},
      {"no variant: the plain key", L"it-IT", L"Application", L"Titre", L"Menu"},
      {"no language known: the plain key", L"", L"Programme_1", L"Titre", L"Installer"},
      {"names match without regard to case", L"en-GB", L"Programme_1", L"Titre", L"Install"},
      {"Action", L"en", L"Programme_1", L"Action", L"setup_en.exe"},
      {"Action64", L"en", L"Programme_1", L"Action64", L"setup64_en.exe"},
      {"Action64 without its plain key", L"fr", L"Programme_1", L"Action64", L"(absent)"},
      {"an empty variant is the variant", L"en", L"Programme_1", L"Hint", L""},
      {"Skin", L"en-US", L"Application", L"Skin", L"english.bmp"},
      {"Menu with a region only", L"pt-BR", L"Programme_2", L"Menu", L"sub.ini"},
      {"a region variant is not the primary's", L"pt", L"Programme_2", L"Menu", L"sous.ini"},
      {"NbProgs has no variants", L"en", L"Application", L"NbProgs", L"2"},
      {"the colours have none", L"en", L"Application", L"CouleurTitre", L"(absent)"},
      {"Suite has none", L"en", L"Programme_1", L"Suite", L"2"},
  };
  for (const LookupCase& c : cases) {
    TextReader text(menu);
    LanguageProfileReader reader(text, In(c.tag));
    EXPECT_EQ(reader.ReadString(kMenu, c.section, c.key, L"(absent)"), c.expected) << c.name;
  }
}

TEST(RunLanguage, AMenuWithoutVariantsIsReadAsWritten) {
  // Every value and every fallback as the plain reader gives them, blanks
  // and quotes handled by the reader below.
  const wchar_t* menu = L"[Application]\r\nTitre=  \"Mon menu\"  \r\nNbProgs=1\r\n[Programme_1]\r\nAction=a.exe\r\n";
  for (const wchar_t* tag : {L"", L"fr", L"en", L"de-CH"}) {
    TextReader plain(menu), under(menu);
    LanguageProfileReader reader(under, In(tag));
    for (const wchar_t* key : {L"Titre", L"NbProgs", L"Hint", L"Skin"})
      EXPECT_EQ(reader.ReadString(kMenu, L"Application", key, L"d\u00e9faut"),
                plain.ReadString(kMenu, L"Application", key, L"d\u00e9faut"));
    EXPECT_EQ(reader.ReadString(kMenu, L"Programme_1", L"Action", L""), L"a.exe");
    EXPECT_TRUE(reader.DroppedDoubleQuotes(kMenu, L"Application", L"Titre"));
  }
  // Keys that have no variants are read once; so are the text keys of a
  // file that names no variant (the system's reader answers each read).
  TextReader counted(menu);
  LanguageProfileReader reader(counted, In(L"de-CH"));
  reader.ReadString(kMenu, L"Application", L"NbProgs", L"0");
  EXPECT_EQ(counted.reads, 1);
  reader.ReadString(kMenu, L"Application", L"Titre", L"");
  reader.DroppedDoubleQuotes(kMenu, L"Application", L"Titre");
  EXPECT_EQ(counted.reads, 2);
}

TEST(RunLanguage, TheQuotesAreThoseOfTheVariantRead) {
  // A quoted command is read as its author wrote it: the variant's quotes count.
  TextReader text(L"[Programme_1]\r\nAction=setup.exe /q\r\nAction.en=\"C:\\Program Files\\en\\setup.exe\"\r\n");
  LanguageProfileReader english(text, In(L"en"));
  LanguageProfileReader french(text, In(L"fr"));
  EXPECT_TRUE(english.DroppedDoubleQuotes(kMenu, L"Programme_1", L"Action"));
  EXPECT_FALSE(french.DroppedDoubleQuotes(kMenu, L"Programme_1", L"Action"));
}

struct ChoiceCase {
  const char* name;
  std::optional<std::wstring> languageSwitch;
  const wchar_t* langue;
  const wchar_t* windows;
  const wchar_t* tag;
  bool forced;
};

TEST(RunLanguage, TheSwitchWinsOverLangueWhichWinsOverWindows) {
  const ChoiceCase cases[] = {
      {"Windows' language", std::nullopt, L"", L"de-CH", L"de-CH", false},
      {"Langue forces one", std::nullopt, L"it", L"de-CH", L"it", true},
      {"/lang= forces one over Langue", L"en", L"it", L"de-CH", L"en", true},
      {"an underscore is a hyphen", L"pt_BR", L"", L"", L"pt-BR", true},
      {"an unusable switch falls to Langue", L"", L"nl", L"de", L"nl", true},
      {"a switch that is no tag falls to Langue", L"../x", L"nl", L"de", L"nl", true},
      {"a Langue that is no tag falls to Windows", std::nullopt, L"fran\u00e7ais", L"es-ES", L"es-ES", false},
      {"a one-letter language is none", std::nullopt, L"e", L"x", L"", false},
      {"nothing known", std::nullopt, L"", L"", L"", false},
  };
  for (const ChoiceCase& c : cases) {
    const RunLanguage chosen = ChooseRunLanguage(c.languageSwitch, c.langue, c.windows);
    EXPECT_EQ(chosen.tag, c.tag) << c.name;
    EXPECT_EQ(chosen.forced, c.forced) << c.name;
  }
}

TEST(RunLanguage, LanguageTagsAreTakenOnlyInTheirForm) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"en", L"en"}, {L" de-CH ", L"de-CH"}, {L"zh-Hant-TW", L"zh-Hant-TW"}, {L"es-419", L"es-419"},
      {L"fil", L"fil"}, {L"de_DE", L"de-DE"}, {L"DE-ch", L"de-CH"}, {L"ZH-hANT-tw", L"zh-Hant-TW"}, {L"e", nullptr}, {L"engl", nullptr}, {L"en-", nullptr},
      {L"-en", nullptr}, {L"en--GB", nullptr}, {L"1e", nullptr}, {L"en GB", nullptr}, {L"en.GB", nullptr},
      {L"en\\..", nullptr}, {L"", nullptr},
  };
  for (const auto& [written, expected] : cases) {
    const std::optional<std::wstring> tag = LanguageTag(written);
    if (expected) {
      EXPECT_EQ(tag, std::wstring(expected)) << ::testing::PrintToString(std::wstring(written));
    } else {
      EXPECT_FALSE(tag) << ::testing::PrintToString(std::wstring(written));
    }
  }
}

struct WordsCase {
  const wchar_t* tag;
  bool variants, langue;
  const char* words;
};

TEST(RunLanguage, OwnWordsFollowTheLanguageOnlyWhenTheMenuAsksForLanguages) {
  const WordsCase cases[] = {
      {L"de-CH", true, false, "de"},  {L"de-CH", false, true, "de"}, {L"de-CH", false, false, "fr"},
      {L"en-US", false, false, "fr"}, {L"fr-CA", true, true, "fr"},  {L"ja-JP", true, false, "en"},
      {L"pt-BR", true, false, "pt"},  {L"ES", true, false, "es"},    {L"it", true, false, "it"},
      {L"nl-BE", true, false, "nl"},  {L"", true, true, "fr"},
  };
  for (const WordsCase& c : cases)
    EXPECT_EQ(OwnWordsLanguage(In(c.tag), c.variants || c.langue), c.words)
        << ::testing::PrintToString(std::wstring(c.tag)) << " variants " << c.variants << " langue " << c.langue;
}

TEST(RunLanguage, AMenuOffersTheLanguagesOfItsTextKeysVariants) {
  const ProfileText menu = ProfileText::Parse(
      L"[Application]\r\nTitre.en=Menu\r\nNbProgs.ja=1\r\nLangue=de\r\n[Programme_1]\r\nHint.de-CH=x\r\n"
      L"Action.EN=y\r\nSuite.it=1\r\nAction.e=z\r\nMenu.nl_BE=a.ini\r\n[Programme_2]\r\nTitre.de-ch=w\r\n");
  EXPECT_EQ(MenuLanguages(menu), (std::vector<std::wstring>{L"de-CH", L"en", L"nl-BE"}));
  EXPECT_TRUE(menu.AnyKey(&IsVariantKey));
  const ProfileText plain = ProfileText::Parse(L"[Application]\r\nTitre=Menu\r\nLangue=en\r\nNbProgs.en=1\r\n");
  EXPECT_TRUE(MenuLanguages(plain).empty());
  EXPECT_FALSE(plain.AnyKey(&IsVariantKey));
}

struct SwitchCase {
  const wchar_t* raw;
  std::optional<std::wstring> taken;
  std::vector<std::wstring> left;
};

TEST(RunLanguage, TheLanguageSwitchStandsBeforeOrAfterTheEntryNumber) {
  const SwitchCase cases[] = {
      {L"launcher.exe start.ini /lang=en 2 /wait", L"en", {L"start.ini", L"2", L"/wait"}},
      {L"launcher.exe start.ini 2 /LANG=de-CH /quiet", L"de-CH", {L"start.ini", L"2", L"/quiet"}},
      {L"launcher.exe start.ini /lang=en", L"en", {L"start.ini"}},
      {L"launcher.exe start.ini 2 /log=a.log", std::nullopt, {L"start.ini", L"2", L"/log=a.log"}},
      // Argument 1 is the configuration whatever it says.
      {L"launcher.exe /lang=en 2", std::nullopt, {L"/lang=en", L"2"}},
      // One switch is taken; a second is refused as any unknown one.
      {L"launcher.exe a.ini 1 /lang=en /lang=de", L"en", {L"a.ini", L"1", L"/lang=de"}},
  };
  for (const SwitchCase& c : cases) {
    CommandLine args(c.raw);
    EXPECT_EQ(TakeLanguageSwitch(args), c.taken) << ::testing::PrintToString(std::wstring(c.raw));
    ASSERT_EQ(args.Count(), c.left.size());
    for (std::size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(args.Argument(i + 1), c.left[i]);
    EXPECT_EQ(args.Raw(), c.raw);  // the log shows the command line as given
  }
}

class FixedLanguage final : public IUserLanguage {
public:
  explicit FixedLanguage(std::wstring name) : name_(std::move(name)) {}
  std::wstring LocaleName() override {
    ++asked;
    return name_;
  }
  int asked = 0;

private:
  std::wstring name_;
};

struct StartCase {
  const char* name;
  std::string menu;  // the file's bytes (ANSI or UTF-8)
  std::optional<std::wstring> languageSwitch;
  const wchar_t* windows;
  const wchar_t* tag;
  const char* words;
};

TEST(RunLanguage, TheStartMenuDecidesTheRunsLanguageAndWords) {
  const std::string plain = "[Application]\r\nTitre=Menu\r\nNbProgs=1\r\n";
  const std::string twoLanguages = plain + "Titre.en=Menu\r\n";
  const std::string forcedGerman = plain + "Langue=de\r\n";
  const StartCase cases[] = {
      {"today's menu on a German Windows", plain, std::nullopt, L"de-DE", L"de-DE", "fr"},
      {"a menu with variants on a German Windows", twoLanguages, std::nullopt, L"de-DE", L"de-DE", "de"},
      {"a menu with variants on a Japanese Windows", twoLanguages, std::nullopt, L"ja-JP", L"ja-JP", "en"},
      {"a menu with variants on a French Windows", twoLanguages, std::nullopt, L"fr-FR", L"fr-FR", "fr"},
      {"Langue forces German", forcedGerman, std::nullopt, L"en-US", L"de", "de"},
      {"/lang= over Langue", forcedGerman, L"it", L"en-US", L"it", "it"},
      {"/lang= alone reads the variants", twoLanguages, L"en", L"fr-FR", L"en", "en"},
      {"/lang= on today's menu: words stay French", plain, L"en", L"fr-FR", L"en", "fr"},
      {"a UTF-8 menu", "\xEF\xBB\xBF" + plain + "Hint.es=\xC2\xA1Hola!\r\n", std::nullopt, L"es-ES", L"es-ES", "es"},
  };
  for (const StartCase& c : cases) {
    TextReader profile(DecodeProfileBytes(c.menu, DetectProfileEncoding(c.menu)));
    FixedLanguage windows(c.windows);
    const LanguageChoice choice = ChooseLanguage(c.languageSwitch, profile, kMenu, windows);
    EXPECT_EQ(choice.language.tag, c.tag) << c.name;
    EXPECT_EQ(choice.words, c.words) << c.name;
    EXPECT_EQ(choice.menuAsks, c.menu != plain) << c.name;
    // Windows is asked only when nothing forces a language.
    EXPECT_EQ(windows.asked, choice.language.forced ? 0 : 1) << c.name;
  }
}

}  // namespace
