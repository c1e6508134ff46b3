// Reading configuration files ourselves: the encoding found agrees with an
// independent UTF-8 check and with what decoding gives back; parsing never
// throws; every section listed can be found by its name; no value passes
// 2047 characters; the decoding reader hands UTF-8 files to the parser and
// every other file to the system reader.
#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/DecodingProfileReader.h"
#include "platform/ProfileDecoder.h"
#include "platform/Text.h"

namespace {

unsigned char At(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Well-formed UTF-8 by the table of the Unicode standard (3-7): each lead
// byte allows a fixed range for the byte after it.
bool WellFormedUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = At(s, i);
    int length;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (b <= 0x7F) length = 1;
    else if (b >= 0xC2 && b <= 0xDF) length = 2;
    else if (b == 0xE0) length = 3, low = 0xA0;
    else if (b == 0xED) length = 3, high = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF) length = 3;
    else if (b == 0xF0) length = 4, low = 0x90;
    else if (b == 0xF4) length = 4, high = 0x8F;
    else if (b >= 0xF1 && b <= 0xF3) length = 4;
    else return false;
    if (i + length > s.size()) return false;
    for (int k = 1; k < length; ++k) {
      const unsigned char c = At(s, i + k);
      if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

std::string Utf8Of(const std::wstring& text) {
  std::string out;
  for (wchar_t w : text) {
    const auto cp = static_cast<unsigned long>(w);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

void CheckDetectionAndDecoding(std::string_view bytes) {
  const ProfileEncoding encoding = DetectProfileEncoding(bytes);
  const bool utf16Mark = StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF");
  const bool utf8Mark = StartsWith(bytes, "\xEF\xBB\xBF");
  const bool high = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
  FUZZ_CHECK((encoding == ProfileEncoding::Utf16Bom) == utf16Mark);
  FUZZ_CHECK((encoding == ProfileEncoding::Utf8Bom) == (utf8Mark && !utf16Mark));
  FUZZ_CHECK((encoding == ProfileEncoding::Utf8) == (!utf16Mark && !utf8Mark && high && WellFormedUtf8(bytes)));

  const std::wstring text = DecodeProfileBytes(bytes, encoding);
  switch (encoding) {
    case ProfileEncoding::Utf8:
      FUZZ_CHECK(Utf8Of(text) == bytes);  // nothing lost, nothing replaced
      break;
    case ProfileEncoding::Utf8Bom:
      if (WellFormedUtf8(bytes.substr(3))) FUZZ_CHECK(Utf8Of(text) == bytes.substr(3));
      break;
    case ProfileEncoding::Ansi:
      // One character a byte; ASCII and Latin-1 letters stand for themselves.
      FUZZ_CHECK(text.size() == bytes.size());
      for (std::size_t i = 0; i < bytes.size(); ++i)
        if (At(bytes, i) < 0x80 || At(bytes, i) >= 0xA0) FUZZ_CHECK(text[i] == static_cast<wchar_t>(At(bytes, i)));
      break;
    case ProfileEncoding::Utf16Bom:
      FUZZ_CHECK(text.size() <= (bytes.size() - 2) / 2);
      break;
  }
  // Whatever the bytes, decoded text is made of Unicode characters; UTF-8
  // decoding never makes more characters than there are bytes.
  const std::wstring asUtf8 = DecodeProfileBytes(bytes, ProfileEncoding::Utf8);
  FUZZ_CHECK(asUtf8.size() <= bytes.size());
  for (wchar_t c : asUtf8) {
    const auto cp = static_cast<unsigned long>(c);
    FUZZ_CHECK(cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF));
  }
}

std::wstring TrimBlanksAndTabs(std::wstring_view s) {
  const std::size_t first = s.find_first_not_of(L" \t");
  if (first == std::wstring_view::npos) return {};
  return std::wstring(s.substr(first, s.find_last_not_of(L" \t") - first + 1));
}

// The key names the text could hold: what stands before "=" on each line.
std::vector<std::wstring> CandidateKeys(const std::wstring& text, std::size_t most) {
  std::vector<std::wstring> keys;
  std::size_t start = 0;
  while (start <= text.size() && keys.size() < most) {
    std::size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring_view line = std::wstring_view(text).substr(start, end - start);
    if (const std::size_t equals = line.find(L'='); equals != std::wstring_view::npos)
      keys.push_back(TrimBlanksAndTabs(line.substr(0, equals)));
    start = end + 1;
  }
  return keys;
}

ProfileText ParseOrStop(std::wstring_view text) {
  try {
    return ProfileText::Parse(text);
  } catch (const std::exception& e) {
    PropertyBroken(e.what(), __LINE__);
  } catch (...) {
    PropertyBroken("Parse threw", __LINE__);
  }
}

void CheckParse(const std::wstring& text) {
  const ProfileText profile = ParseOrStop(text);
  const std::vector<std::wstring> sections = profile.Sections();
  for (std::size_t i = 0; i < sections.size() && i < 64; ++i)
    for (std::size_t j = i + 1; j < sections.size(); ++j)
      FUZZ_CHECK(!text::SameTextAZ(sections[i], sections[j]));  // each once

  const std::vector<std::wstring> keys = CandidateKeys(text, 32);
  for (std::size_t i = 0; i < sections.size() && i < 32; ++i) {
    const std::wstring& name = sections[i];
    // A key put in front of the file lands in the section of that name,
    // which stays the one listed first (a few sections: each costs a parse).
    if (i < 3 || i + 1 == sections.size()) {
      const ProfileText probed = ParseOrStop(L"[" + name + L"]\r\nfuzz_probe=found\r\n" + text);
      FUZZ_CHECK(probed.Value(name, L"fuzz_probe") == L"found");
      FUZZ_CHECK(probed.Value(text::UpperAZ(name), L"FUZZ_PROBE") == L"found");
      FUZZ_CHECK(probed.Sections().front() == name);
    }
    for (const std::wstring& key : keys) {
      const std::optional<std::wstring> value = profile.Value(name, key);
      if (!value) continue;
      FUZZ_CHECK(value->size() <= 2047);
      FUZZ_CHECK(profile.Value(text::UpperAZ(name), text::UpperAZ(key)) == value);
    }
  }
}

class BytesOf final : public IFileBytes {
public:
  explicit BytesOf(std::string_view bytes) : bytes_(bytes) {}
  std::optional<std::string> ReadAll(const std::wstring&) override { return bytes_; }

private:
  std::string bytes_;
};

class MarkingSystemReader final : public IProfileReader {
public:
  std::wstring ReadString(const std::wstring&, const std::wstring&, const std::wstring&,
                          const std::wstring&) override {
    ++reads;
    return L"<system>";
  }
  int reads = 0;
};

void CheckDecodingReader(std::string_view bytes, const std::wstring& section, const std::wstring& key) {
  BytesOf files(bytes);
  MarkingSystemReader system;
  DecodingProfileReader reader(files, system);
  const std::wstring value = reader.ReadString(L"C:\\menu\\start.ini", section, key, L"d\u00e9faut");
  const ProfileEncoding encoding = DetectProfileEncoding(bytes);
  if (encoding == ProfileEncoding::Utf8 || encoding == ProfileEncoding::Utf8Bom) {
    FUZZ_CHECK(system.reads == 0);
    const ProfileText profile = ProfileText::Parse(DecodeProfileBytes(bytes, encoding));
    FUZZ_CHECK(value == profile.Value(section, key).value_or(L"d\u00e9faut"));
  } else {
    FUZZ_CHECK(system.reads == 1 && value == L"<system>");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckDetectionAndDecoding(bytes);

  const std::wstring text = DecodeProfileBytes(bytes, DetectProfileEncoding(bytes));
  CheckParse(text);

  // Ask the reader for the first section and key of the file.
  const ProfileText profile = ProfileText::Parse(text);
  const std::vector<std::wstring> sections = profile.Sections();
  const std::vector<std::wstring> keys = CandidateKeys(text, 1);
  CheckDecodingReader(bytes, sections.empty() ? L"Application" : sections.front(), keys.empty() ? L"Titre" : keys.front());
  return 0;
}
