#include <gtest/gtest.h>

#include "platform/IntegerReader.h"

namespace {

struct Case {
  const wchar_t* text;
  std::optional<std::int32_t> expected;
};

TEST(IntegerReader, ReadsDecimalHexadecimalAndRejectsTheRest) {
  const Case cases[] = {
      {L"0", 0},
      {L"3", 3},
      {L"  12", 12},             // leading blanks skipped
      {L"+7", 7},
      {L"-7", -7},
      {L"007", 7},
      {L"2147483647", 2147483647},
      {L"-2147483648", INT32_MIN},
      {L"2147483648", std::nullopt},   // overflow
      {L"-2147483649", std::nullopt},
      {L"99999999999999999999", std::nullopt},
      {L"$A", 10},
      {L"$a", 10},
      {L"$ff", 255},
      {L"0xabcdef", 0xABCDEF},
      {L"x0A", 10},
      {L"X0A", 10},
      {L"0x0A", 10},
      {L"0X0a", 10},
      {L"-$10", -16},
      {L"$7FFFFFFF", 2147483647},
      {L"$80000000", INT32_MIN},        // above 7FFFFFFF: negative
      {L"0xFFFFFFFF", -1},
      {L"$00000000FF", 255},            // leading zeros are not significant
      {L"$123456789", std::nullopt},    // nine significant digits
      {L"$", std::nullopt},
      {L"0x", std::nullopt},
      {L"$G", std::nullopt},
      {L"", std::nullopt},
      {L"   ", std::nullopt},
      {L"+", std::nullopt},
      {L"-", std::nullopt},
      {L"12 ", std::nullopt},           // nothing may follow the digits
      {L"12a", std::nullopt},
      {L"1.5", std::nullopt},
      {L"- 5", std::nullopt},
      {L"\t5", std::nullopt},           // only code 32 counts as a leading blank
      {L"x", std::nullopt},
      {L"0A", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "text: \"" << std::string(c.text, c.text + std::wcslen(c.text)) << "\"");
    EXPECT_EQ(ReadInteger(c.text), c.expected);
  }
}

}  // namespace
