// Decimal text of numbers, written by hand rather than through swprintf.
#include <gtest/gtest.h>

#include <climits>

#include "platform/Text.h"

TEST(Decimal, WritesEveryRange) {
  const struct {
    long long value;
    const wchar_t* text;
  } cases[] = {
      {0, L"0"},
      {7, L"7"},
      {10, L"10"},
      {-1, L"-1"},
      {-10, L"-10"},
      {1234567890, L"1234567890"},
      {INT_MAX, L"2147483647"},
      {INT_MIN, L"-2147483648"},
      {LLONG_MAX, L"9223372036854775807"},
      {LLONG_MIN, L"-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::Decimal(c.value), c.text) << c.value;
}
