// The Windows user interface language as the launcher asks it. Wine takes it
// from LC_ALL, even for a locale the machine has not installed (LANG and
// LC_MESSAGES count only for an installed one): the test layer runs with
// LC_ALL=C.UTF-8, which Wine reads as en-US; the runs CMake adds set LC_ALL
// to other locales and say here what Windows must answer.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/Win32Language.h"

namespace {

TEST(UserLanguage, IsTheLocaleNameWineTakesFromLcAll) {
  wchar_t expected[LOCALE_NAME_MAX_LENGTH] = {};
  const DWORD n = GetEnvironmentVariableW(L"LAUNCHER_EXPECTED_UI_LANGUAGE", expected, LOCALE_NAME_MAX_LENGTH);
  const std::wstring wanted = n > 0 && n < LOCALE_NAME_MAX_LENGTH ? std::wstring(expected) : L"en-US";
  Win32UserLanguage windows;
  EXPECT_EQ(windows.LocaleName(), wanted);
}

}  // namespace
