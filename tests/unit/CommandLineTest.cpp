#include <gtest/gtest.h>

#include "ui/CommandLine.h"

namespace {

struct Case {
  const wchar_t* raw;
  std::vector<std::wstring> args;
};

TEST(CommandLine, SplitsAtBlanksAndGroupsQuotes) {
  const Case cases[] = {
      {L"launcher.exe", {}},
      {L"\"C:\\Mes menus\\launcher.exe\"", {}},
      {L"launcher.exe autre.ini", {L"autre.ini"}},
      {L"launcher.exe   autre.ini    2  ", {L"autre.ini", L"2"}},
      {L"launcher.exe \"mes menus\\start.ini\" 2", {L"mes menus\\start.ini", L"2"}},
      {L"launcher.exe \"\" 2", {L"2"}},             // an empty pair is skipped
      {L"launcher.exe \"\" \"\"", {}},
      {L"launcher.exe a\"b c\"d", {L"ab cd"}},      // quotes group blanks inside one argument
      {L"launcher.exe \"unterminated arg", {L"unterminated arg"}},
      {L"launcher.exe\tautre.ini\t3", {L"autre.ini", L"3"}},
      {L"\"C:\\a b\\launcher.exe\" start.ini 0x0A", {L"start.ini", L"0x0A"}},
  };
  for (const Case& c : cases) {
    const CommandLine line(c.raw);
    ASSERT_EQ(line.Count(), c.args.size()) << "raw: " << ::testing::PrintToString(std::wstring(c.raw));
    for (std::size_t i = 0; i < c.args.size(); ++i) EXPECT_EQ(line.Argument(i + 1), c.args[i]);
    EXPECT_EQ(line.Argument(c.args.size() + 1), L"");
  }
  EXPECT_EQ(CommandLine(L"launcher.exe a").Argument(0), L"");
}

}  // namespace
