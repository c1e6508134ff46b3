#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/DecodingProfileReader.h"
#include "platform/ProfileDecoder.h"
#include "platform/ProfileFile.h"

namespace {

using namespace std::string_literals;

const char* Name(ProfileEncoding encoding) {
  switch (encoding) {
    case ProfileEncoding::Utf16Bom: return "Utf16Bom";
    case ProfileEncoding::Utf8Bom: return "Utf8Bom";
    case ProfileEncoding::Utf8: return "Utf8";
    case ProfileEncoding::Ansi: return "Ansi";
  }
  return "?";
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
    out += ' ';
  }
  return out;
}

TEST(ProfileEncodingDetection, FollowsByteOrderMarksThenStrictUtf8) {
  const struct {
    std::string bytes;
    ProfileEncoding expected;
  } cases[] = {
      {"", ProfileEncoding::Ansi},
      {"[Application]\r\nTitre=Menu\r\n", ProfileEncoding::Ansi},  // ASCII reads the same either way
      {"\xFF\xFE[\0A\0", ProfileEncoding::Utf16Bom},
      {"\xFE\xFF\0[\0A", ProfileEncoding::Utf16Bom},
      {"\xEF\xBB\xBF[A]", ProfileEncoding::Utf8Bom},
      {"\xEF\xBB\xBF", ProfileEncoding::Utf8Bom},
      {"\xEF\xBB\xBFTitre=Install\xE9", ProfileEncoding::Utf8Bom},  // the mark decides, even before bad bytes
      {"Titre=Install\xC3\xA9", ProfileEncoding::Utf8},
      {"Titre=\xE2\x82\xAC", ProfileEncoding::Utf8},              // U+20AC
      {"Titre=\xF0\x9F\x98\x80", ProfileEncoding::Utf8},          // U+1F600
      {"Titre=\xEF\xBF\xBF", ProfileEncoding::Utf8},              // U+FFFF
      {"Titre=\xF4\x8F\xBF\xBF", ProfileEncoding::Utf8},          // U+10FFFF, the last one
      {"Titre=Install\xE9", ProfileEncoding::Ansi},               // cp1252 "é"
      {"Titre=Install\xC3\xA9 et \xE9", ProfileEncoding::Ansi},   // one bad byte is enough
      {"Titre=\xC0\xAF", ProfileEncoding::Ansi},                  // overlong "/"
      {"Titre=\xC1\xBF", ProfileEncoding::Ansi},                  // overlong
      {"Titre=\xE0\x80\xAF", ProfileEncoding::Ansi},              // overlong in three bytes
      {"Titre=\xF0\x80\x80\xAF", ProfileEncoding::Ansi},          // overlong in four bytes
      {"Titre=\xED\xA0\x80", ProfileEncoding::Ansi},              // surrogate U+D800
      {"Titre=\xED\xBF\xBF", ProfileEncoding::Ansi},              // surrogate U+DFFF
      {"Titre=\xF4\x90\x80\x80", ProfileEncoding::Ansi},          // above U+10FFFF
      {"Titre=\xF5\x80\x80\x80", ProfileEncoding::Ansi},
      {"Titre=\x80", ProfileEncoding::Ansi},                      // a continuation byte alone
      {"Titre=\xC3", ProfileEncoding::Ansi},                      // cut at the end
      {"Titre=\xE2\x82", ProfileEncoding::Ansi},
      {"Titre=\xC3(", ProfileEncoding::Ansi},                     // not followed by a continuation
      {"\xFE", ProfileEncoding::Ansi},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(Name(DetectProfileEncoding(c.bytes)), Name(c.expected)) << Hex(c.bytes);
}

TEST(ProfileDecoding, AnsiIsWindows1252) {
  const struct {
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"\x80", L"\u20ac"},
      {"\xE9", L"\u00e9"},
      {"Install\xE9 \xC0 la cl\xE9", L"Install\u00e9 \u00c0 la cl\u00e9"},
      {"\x8C\x9C\x9F\x99\x85\x96", L"\u0152\u0153\u0178\u2122\u2026\u2013"},
      {"\x81\x8D\x8F\x90\x9D", L"\u0081\u008d\u008f\u0090\u009d"},  // undefined in cp1252
      {"\xA0\xFF", L"\u00a0\u00ff"},
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeProfileBytes(c.bytes, ProfileEncoding::Ansi), c.text) << Hex(c.bytes);
}

TEST(ProfileDecoding, Utf8WithAndWithoutMark) {
  EXPECT_EQ(DecodeProfileBytes("Install\xC3\xA9", ProfileEncoding::Utf8), L"Install\u00e9");
  EXPECT_EQ(DecodeProfileBytes("\xEF\xBB\xBF" "D\xC3\xA9marrer", ProfileEncoding::Utf8Bom), L"D\u00e9marrer");
  EXPECT_EQ(DecodeProfileBytes("\xE2\x82\xAC \xC5\x81\xC3\xB3\x64\xC5\xBA", ProfileEncoding::Utf8),
            L"\u20ac \u0141\u00f3d\u017a");
  // A file marked UTF-8 may still hold a bad byte: it reads as U+FFFD.
  EXPECT_EQ(DecodeProfileBytes("\xEF\xBB\xBF" "a\xE9" "b", ProfileEncoding::Utf8Bom), L"a\ufffd" L"b");
  EXPECT_EQ(DecodeProfileBytes("\xEF\xBB\xBF", ProfileEncoding::Utf8Bom), L"");

  std::wstring emoji;
  if constexpr (sizeof(wchar_t) == 2)
    emoji = {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
  else
    emoji = {static_cast<wchar_t>(0x1F600)};
  EXPECT_EQ(DecodeProfileBytes("\xF0\x9F\x98\x80", ProfileEncoding::Utf8), emoji);
}

TEST(ProfileDecoding, Utf16LittleAndBigEndianWithMark) {
  // "[é€]" with its mark, in both byte orders.
  EXPECT_EQ(DecodeProfileBytes(std::string("\xFF\xFE[\0\xE9\0\xAC\x20]\0", 10), ProfileEncoding::Utf16Bom),
            L"[\u00e9\u20ac]");
  EXPECT_EQ(DecodeProfileBytes(std::string("\xFE\xFF\0[\0\xE9\x20\xAC\0]", 10), ProfileEncoding::Utf16Bom),
            L"[\u00e9\u20ac]");
  // An odd last byte is dropped.
  EXPECT_EQ(DecodeProfileBytes(std::string("\xFF\xFE" "a\0b", 5), ProfileEncoding::Utf16Bom), L"a");

  std::wstring emoji;
  if constexpr (sizeof(wchar_t) == 2)
    emoji = {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
  else
    emoji = {static_cast<wchar_t>(0x1F600)};
  EXPECT_EQ(DecodeProfileBytes(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), ProfileEncoding::Utf16Bom), emoji);
}

std::wstring Letters(std::size_t length) {
  std::wstring value;
  for (std::size_t i = 0; i < length; ++i) value += static_cast<wchar_t>(L'a' + i % 26);
  return value;
}

TEST(ProfileParsing, KeepsTheProfileReadersRules) {
  const struct {
    const char* rule;
    std::wstring text;
    std::wstring section, key;
    std::optional<std::wstring> value;
  } cases[] = {
      {"names ignore case", L"[Application]\r\nTitre=Menu\r\n", L"APPLICATION", L"tItRe", L"Menu"},
      {"accented names ignore case", L"[Entr\u00e9e]\r\nCl\u00e9=1\r\n", L"ENTR\u00c9E", L"cl\u00c9", L"1"},
      {"blanks and tabs around names and values", L" [ App ] \r\n \t Titre \t=\t  Menu  du jour \t \r\n", L"App",
       L"Titre", L"Menu  du jour"},
      {"requested names trimmed", L"[App]\r\nTitre=x\r\n", L" App\t", L" Titre ", L"x"},
      {"double quotes removed, blanks inside kept", L"[A]\r\nv=  \"  dans  \"  \r\n", L"A", L"v", L"  dans  "},
      {"single quotes removed", L"[A]\r\nv='x'\r\n", L"A", L"v", L"x"},
      {"empty quotes", L"[A]\r\nv=\"\"\r\n", L"A", L"v", L""},
      {"unmatched quotes stay", L"[A]\r\nv=\"x'\r\n", L"A", L"v", L"\"x'"},
      {"a lone quote stays", L"[A]\r\nv=\"\r\n", L"A", L"v", L"\""},
      {"quotes not around the whole value stay", L"[A]\r\nv=\"C:\\a b\\s.exe\" /S\r\n", L"A", L"v",
       L"\"C:\\a b\\s.exe\" /S"},
      {"only one pair removed", L"[A]\r\nv=\"\"x\"\"\r\n", L"A", L"v", L"\"x\""},
      {"a comment after a value is part of it", L"[A]\r\nv=val ;note\r\n", L"A", L"v", L"val ;note"},
      {"comment lines ignored", L"[A]\r\n;v=1\r\n ; w=2\r\n", L"A", L";v", std::nullopt},
      {"first of duplicate keys", L"[A]\r\nk=1\r\nK=2\r\n", L"A", L"k", L"1"},
      {"first of duplicate sections", L"[A]\r\nk=1\r\n[B]\r\nk=b\r\n[a]\r\nk=2\r\n", L"A", L"k", L"1"},
      {"a key only in a repeated section is not seen", L"[A]\r\nk=1\r\n[a]\r\nonly=2\r\n", L"A", L"only",
       std::nullopt},
      {"a section after a repeated one reads again", L"[A]\r\n[a]\r\nk=1\r\n[B]\r\nk=2\r\n", L"B", L"k", L"2"},
      {"LF endings", L"[A]\nk=1\nm=2\n", L"A", L"m", L"2"},
      {"CR endings", L"[A]\rk=1\rm=2", L"A", L"m", L"2"},
      {"no final line end", L"[A]\r\nk=last", L"A", L"k", L"last"},
      {"missing section", L"[A]\r\nk=1\r\n", L"B", L"k", std::nullopt},
      {"missing key", L"[A]\r\nk=1\r\n", L"A", L"m", std::nullopt},
      {"empty value is a value", L"[A]\r\nk=\r\n", L"A", L"k", L""},
      {"lines without = ignored", L"[A]\r\nk\r\nk=after\r\n", L"A", L"k", L"after"},
      {"keys before the first section ignored", L"k=1\r\n[A]\r\n", L"", L"k", std::nullopt},
      {"the value runs past a second =", L"[A]\r\nk=a=b\r\n", L"A", L"k", L"a=b"},
      {"the name runs to the last ]", L"[T]x]\r\nt=1\r\n", L"T]x", L"t", L"1"},
      {"a [ line without ] is no section", L"[A]\r\n[bad\r\nk=1\r\n", L"A", L"k", L"1"},
      {"blank inside a key", L"[A]\r\nmy key = v\r\n", L"A", L"MY KEY", L"v"},
      // A NUL ends a name or a value, as the system reader hands them out;
      // the rest of the line is not read, the next line is.
      {"a value ends at a NUL", L"[A]\r\nk=probe.exe\0 canary.exe\r\n"s, L"A", L"k", L"probe.exe"},
      {"the line after a NUL reads", L"[A]\r\nk=probe.exe\0 canary.exe\r\nm=after\r\n"s, L"A", L"m", L"after"},
      {"blanks before a NUL stay", L"[A]\r\nk= pro \0x \r\n"s, L"A", L"k", L"pro "},
      {"quotes count around what comes before a NUL", L"[A]\r\nk=\"pr\0o\"\r\n"s, L"A", L"k", L"\"pr"},
      {"a key ends at a NUL", L"[A]\r\nk\0q=v\r\n"s, L"A", L"k", L"v"},
      {"a section name ends at a NUL", L"[S\0x]\r\nk=1\r\n"s, L"S", L"k", L"1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProfileText::Parse(c.text).Value(c.section, c.key), c.value) << c.rule;
  }
}

TEST(ProfileParsing, ValuesAreCutAt2047Characters) {
  const std::wstring longValue = Letters(3000);
  const ProfileText profile = ProfileText::Parse(L"[A]\r\nlong=" + longValue + L"\r\nexact=" + Letters(2047) +
                                                 L"\r\nquoted=\"" + Letters(2047) + L"\"\r\n");
  EXPECT_EQ(profile.Value(L"A", L"long"), longValue.substr(0, 2047));
  EXPECT_EQ(profile.Value(L"A", L"exact"), Letters(2047));
  EXPECT_EQ(profile.Value(L"A", L"quoted"), Letters(2047)) << "quotes come off before the cut";
}

TEST(ProfileParsing, ListsSectionsOnceInFileOrder) {
  const ProfileText profile = ProfileText::Parse(L"[Application]\r\n[Programme_1]\r\n[APPLICATION]\r\n[ Programme_2 ]\r\n");
  EXPECT_EQ(profile.Sections(), (std::vector<std::wstring>{L"Application", L"Programme_1", L"Programme_2"}));
  EXPECT_TRUE(ProfileText::Parse(L"").Sections().empty());
}

// --- Which reader a file goes to -------------------------------------------

class FakeFileBytes final : public IFileBytes {
public:
  std::optional<std::string> ReadAll(const std::wstring& path) override {
    reads.push_back(path);
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::wstring, std::string> files;
  std::vector<std::wstring> reads;
};

// Answers every question with a text naming it, and keeps the questions.
class RecordingSystemReader final : public IProfileReader {
public:
  std::wstring ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                          const std::wstring& fallback) override {
    const std::wstring question = path + L"|" + section + L"|" + key + L"|" + fallback;
    asked.push_back(question);
    return L"system:" + question;
  }
  std::vector<std::wstring> asked;
};

const std::wstring kIni = L"D:\\menu\\start.ini";

class ReaderRouting : public ::testing::Test {
protected:
  std::wstring Read(const std::wstring& section, const std::wstring& key, const std::wstring& fallback = L"") {
    return reader.ReadString(kIni, section, key, fallback);
  }
  FakeFileBytes files;
  RecordingSystemReader system;
  DecodingProfileReader reader{files, system};
};

TEST_F(ReaderRouting, Utf8FilesNeverReachTheSystemReader) {
  const struct {
    const char* label;
    std::string bytes;
    std::wstring title;
  } cases[] = {
      {"without mark", "[Application]\r\nTitre=Install\xC3\xA9\r\nNbProgs=2\r\n", L"Install\u00e9"},
      {"with mark", "\xEF\xBB\xBF[Application]\r\nTitre=Install\xC3\xA9\r\nNbProgs=2\r\n", L"Install\u00e9"},
      {"with mark, ASCII only", "\xEF\xBB\xBF[Application]\r\nTitre=Installe\r\nNbProgs=2\r\n", L"Installe"},
  };
  for (const auto& c : cases) {
    files.files[kIni] = c.bytes;
    files.reads.clear();
    EXPECT_EQ(Read(L"application", L"TITRE", L"d\u00e9faut"), c.title) << c.label;
    EXPECT_EQ(Read(L"Application", L"NbProgs"), L"2") << c.label;
    EXPECT_EQ(Read(L"Application", L"Absent", L"d\u00e9faut"), L"d\u00e9faut") << c.label;
    EXPECT_EQ(Read(L"Programme_1", L"Titre"), L"") << c.label;
    EXPECT_EQ(files.reads.size(), 4u) << c.label << ": one read of the file per value";
  }
  EXPECT_TRUE(system.asked.empty());
}

TEST_F(ReaderRouting, TheDefaultReadsAsTheSystemGivesIt) {
  files.files[kIni] = "\xEF\xBB\xBF[A]\r\n";
  EXPECT_EQ(Read(L"A", L"k", L"d\u00e9faut   "), L"d\u00e9faut");
  EXPECT_EQ(Read(L"A", L"k", Letters(3000)), Letters(2047));
}

TEST_F(ReaderRouting, AnsiUtf16AndUnreadableFilesGoToTheSystemReader) {
  const struct {
    const char* label;
    std::optional<std::string> bytes;
  } cases[] = {
      {"ANSI accents", "[Application]\r\nTitre=Install\xE9\r\n"},
      {"ASCII", "[Application]\r\nTitre=Menu\r\n"},
      {"empty", ""},
      {"UTF-16 LE", std::string("\xFF\xFE[\0A\0]\0", 8)},
      {"UTF-16 BE", std::string("\xFE\xFF\0[\0A\0]", 8)},
      {"unreadable", std::nullopt},
  };
  for (const auto& c : cases) {
    files.files.erase(kIni);
    if (c.bytes) files.files[kIni] = *c.bytes;
    system.asked.clear();
    EXPECT_EQ(Read(L"Application", L"Titre", L"d\u00e9faut   "),
              L"system:" + kIni + L"|Application|Titre|d\u00e9faut   ")
        << c.label;
    EXPECT_EQ(system.asked.size(), 1u) << c.label;
  }
}

// Whether a file names a variant of a text key, told from its bytes in
// every encoding (so the language's reader asks today's menus each key
// once), and read once with the values of an open file.
TEST_F(ReaderRouting, TellsWhetherAFileNamesVariants) {
  const struct {
    const char* label;
    std::optional<std::string> bytes;
    bool variants;
  } cases[] = {
      {"ANSI", "[Application]\r\nTitre=Install\xE9\r\nTitre.en=Setup\r\n", true},
      {"UTF-8", "[Programme_1]\r\nHint.DE-ch=Hilfe \xC3\xA4\r\n", true},
      {"UTF-16 LE", std::string("\xFF\xFE[\0A\0]\0\r\0\n\0M\0e\0n\0u\0.\0n\0l\0=\0x\0", 30), true},
      {"today's menu", "[Application]\r\nTitre=Menu\r\nLangue=en\r\n[Programme_1]\r\nAction=a.exe\r\n", false},
      {"a key that has no variants", "[Application]\r\nNbProgs.en=1\r\nTitre.x=y\r\n", false},
      {"unreadable", std::nullopt, false},
  };
  for (const auto& c : cases) {
    files.files.erase(kIni);
    if (c.bytes) files.files[kIni] = *c.bytes;
    EXPECT_EQ(reader.NamesVariants(kIni), c.variants) << c.label;
  }
  files.files[kIni] = "[A]\r\nTitre=x\r\n";
  files.reads.clear();
  {
    const ProfileFile ini(reader, kIni);
    ini.ReadString(L"A", L"Titre", L"");
    EXPECT_FALSE(reader.NamesVariants(kIni));
  }
  EXPECT_EQ(files.reads.size(), 1u);
  EXPECT_TRUE(reader.NamesVariants(L"start.ini")) << "the system's file: not known";
}

TEST_F(ReaderRouting, ANameWithoutAFolderIsLeftToTheSystem) {
  // The system reader looks for such a name in the Windows folder.
  files.files[L"start.ini"] = "[A]\r\nk=\xC3\xA9\r\n";
  EXPECT_EQ(reader.ReadString(L"start.ini", L"A", L"k", L""), L"system:start.ini|A|k|");
  EXPECT_TRUE(files.reads.empty());
}

// A handler opens the file for its values (ProfileFile): its bytes are read
// once for them all, and again at the next opening, so an edit still counts
// at the next click; which reader reads it stays the bytes' choice.
TEST_F(ReaderRouting, AnOpenFileIsReadOnceForTheValuesOfItsScope) {
  const std::wstring other = L"D:\\menu\\pilotes.ini";
  files.files[kIni] = "[A]\r\nk=premi\xC3\xA8re\r\nl=2\r\n";
  files.files[other] = "[A]\r\nk=Pilot\xC3\xA9s\r\n";
  {
    const ProfileFile ini(reader, kIni);
    EXPECT_EQ(ini.ReadString(L"A", L"k", L""), L"premi\u00e8re");
    EXPECT_EQ(ini.ReadInteger(L"A", L"l", 0), 2);
    {
      const ProfileFile same(reader, kIni), second(reader, other);  // opened within: nested
      EXPECT_EQ(second.ReadString(L"A", L"k", L""), L"Pilot\u00e9s");
      EXPECT_EQ(same.ReadString(L"A", L"l", L""), L"2");
    }
    files.files[kIni] = "[A]\r\nk=derni\xC3\xA8re\r\n";
    EXPECT_EQ(ini.ReadString(L"A", L"k", L""), L"premi\u00e8re") << "the bytes read at the opening";
    EXPECT_FALSE(ini.DroppedDoubleQuotes(L"A", L"k"));
  }
  EXPECT_EQ(files.reads, (std::vector<std::wstring>{kIni, other}));
  EXPECT_EQ(ProfileFile(reader, kIni).ReadString(L"A", L"k", L""), L"derni\u00e8re") << "read again when opened again";
  EXPECT_EQ(files.reads.size(), 3u);
  EXPECT_EQ(Read(L"A", L"k"), L"derni\u00e8re") << "read at the call outside an opening";
  EXPECT_EQ(files.reads.size(), 4u);

  files.files[kIni] = "[A]\r\nk=derni\xE8re\r\n";  // ANSI: the system reader's, value by value
  system.asked.clear();
  {
    const ProfileFile ini(reader, kIni);
    ini.ReadString(L"A", L"k", L"");
    ini.ReadString(L"A", L"l", L"");
  }
  EXPECT_EQ(system.asked.size(), 2u);
  EXPECT_EQ(files.reads.size(), 5u);
}

TEST_F(ReaderRouting, AnEditCountsAtTheNextRead) {
  files.files[kIni] = "[A]\r\nk=premi\xC3\xA8re\r\n";
  EXPECT_EQ(Read(L"A", L"k"), L"premi\u00e8re");
  files.files[kIni] = "[A]\r\nk=derni\xC3\xA8re\r\n";
  EXPECT_EQ(Read(L"A", L"k"), L"derni\u00e8re");
  files.files[kIni] = "[A]\r\nk=derni\xE8re\r\n";  // saved again as ANSI
  EXPECT_EQ(Read(L"A", L"k"), L"system:" + kIni + L"|A|k|");
}

}  // namespace
