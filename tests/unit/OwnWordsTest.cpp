// The launcher's own words: every language has every word with the French
// one's placeholders, the packed words launcher.exe carries are those of
// assets/words.txt, and the French ones are today's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "launch/MissingFileText.h"
#include "launch/ShellErrorText.h"
#include "menu/MenuKeys.h"
#include "platform/OwnWords.h"
#include "tests/support/Assets.h"

namespace {

const char* const kNames[] = {
#define OWN_WORD(name, text) #name,
#include "platform/OwnWordList.h"
#undef OWN_WORD
};

// The "%1".."%9" of a text, sorted ("%%1%" holds one).
std::string Placeholders(std::string_view text) {
  std::string found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found += text[i + 1];
  std::sort(found.begin(), found.end());
  return found;
}

// UTF-8 to Latin-1; '?' for anything beyond.
std::string Latin1(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else {
      out += '?';
    }
  }
  return out;
}

// words.txt as {language: {name: text}}, and each language's names in order.
struct Source {
  std::map<std::string, std::map<std::string, std::string>> texts;
  std::map<std::string, std::vector<std::string>> order;
};

Source ReadSource() {
  Source source;
  std::istringstream in(ReadAsset("words.txt"));
  std::string line, language;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      language = line.substr(1, line.size() - 2);
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    source.texts[language][line.substr(0, equals)] = Latin1(line.substr(equals + 1));
    source.order[language].push_back(line.substr(0, equals));
  }
  return source;
}

TEST(OwnWords, EveryLanguageHasEveryWordWithTheFrenchPlaceholders) {
  const Source source = ReadSource();
  const std::string packed = ReadAsset("words.z");
  ASSERT_FALSE(packed.empty()) << "assets/words.z is missing";
  const std::vector<std::string> names(std::begin(kNames), std::end(kNames));
  ASSERT_EQ(names.size(), kWordCount);
  for (const std::string_view language : kTranslatedLanguages) {
    const std::string tag(language);
    ASSERT_TRUE(source.order.count(tag)) << "words.txt has no [" << tag << "]";
    EXPECT_EQ(source.order.at(tag), names) << "[" << tag << "] lacks words, has others, or not in order";
    const std::unique_ptr<OwnWords> words = OwnWords::Unpack(packed, language);
    ASSERT_TRUE(words) << "words.z has no " << tag << ": run tools/make_assets.py words";
    EXPECT_EQ(words->Language(), tag);
    for (std::size_t i = 0; i < kWordCount; ++i) {
      const Word word = static_cast<Word>(i);
      const std::string_view text = words->Pattern(word);
      EXPECT_FALSE(text.empty()) << tag << " " << kNames[i];
      EXPECT_EQ(Placeholders(text), Placeholders(OwnWords::French().Pattern(word))) << tag << " " << kNames[i];
      // What launcher.exe carries is what words.txt says.
      const auto written = source.texts.at(tag).find(kNames[i]);
      if (written != source.texts.at(tag).end()) {
        EXPECT_EQ(text, written->second) << tag << " " << kNames[i] << ": run tools/make_assets.py words";
      }
    }
  }
  EXPECT_EQ(source.order.size(), kTranslatedLanguages.size()) << "words.txt has a language the launcher does not list";
}

TEST(OwnWords, ThePackedWordsRefuseDamageAndUnknownLanguages) {
  const std::string packed = ReadAsset("words.z");
  ASSERT_GT(packed.size(), 16u);
  EXPECT_FALSE(OwnWords::Unpack(packed, "ja"));
  EXPECT_FALSE(OwnWords::Unpack(packed, "fr"));  // French is never packed: it is built in
  EXPECT_FALSE(OwnWords::Unpack(packed.substr(0, packed.size() / 2), "en"));
  std::string damaged = packed;
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x10);
  EXPECT_FALSE(OwnWords::Unpack(damaged, "en"));
  EXPECT_FALSE(OwnWords::Unpack("WDZ1", "en"));
  EXPECT_FALSE(OwnWords::Unpack("", "en"));
}

TEST(OwnWords, TheFrenchAreTodaysAndTheOthersFillTheSameWay) {
  const OwnWords& french = OwnWords::French();
  EXPECT_EQ(french.Language(), "fr");
  EXPECT_EQ(french[Word::DefaultTitle], menu::kDefaultTitle);
  EXPECT_EQ(french[Word::Minimize], L"R\u00e9duire");
  EXPECT_EQ(french.Fill(Word::LogVariable, {L"TEMP", L"C:\\t"}), L"Variable %TEMP% = [C:\\t]");
  EXPECT_EQ(MissingFileText(L"D:\\menu", L"absent.exe", OwnWords::French()), L"Le fichier [D:\\menu\\absent.exe] n'existe pas.");
  EXPECT_EQ(ShellErrorText(L"x.pdf", 31, OwnWords::French()), L"Impossible d'ouvrir [x.pdf] : aucune application n'est associ\u00e9e \u00e0 ce type de fichier.");
  EXPECT_EQ(ShellErrorText(L"x.pdf", 77, OwnWords::French()), L"Impossible d'ouvrir [x.pdf] : erreur 77.");

  const std::unique_ptr<OwnWords> english = OwnWords::Unpack(ReadAsset("words.z"), "en");
  ASSERT_TRUE(english);
  EXPECT_EQ(MissingFileText(L"D:\\menu", L"absent.exe", *english), L"The file [D:\\menu\\absent.exe] does not exist.");
  EXPECT_EQ(ShellErrorText(L"x.pdf", 2, *english), L"Cannot open [x.pdf]: file not found.");
  const std::unique_ptr<OwnWords> german = OwnWords::Unpack(ReadAsset("words.z"), "de");
  ASSERT_TRUE(german);
  EXPECT_EQ((*german)[Word::Close], L"Schlie\u00dfen");  // Latin-1 through the packing
  EXPECT_EQ((*german)[Word::Back], L"Zur\u00fcck");
}

}  // namespace
