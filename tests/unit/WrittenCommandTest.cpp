// Commands as admins write them in the file: read with the profile reader's
// rules (one pair of quotes around a whole value dropped), then split the
// way a click splits them.
#include <gtest/gtest.h>

#include "launch/CommandSplit.h"
#include "launch/LaunchRules.h"
#include "platform/ProfileDecoder.h"

namespace {

struct Read {
  SplitCommand split;
  LaunchMethod method;
};

Read ReadAndSplit(const std::wstring& written) {
  const ProfileText profile = ProfileText::Parse(L"[Programme_1]\r\nAction=" + written + L"\r\n");
  const std::wstring value = profile.Value(L"Programme_1", L"Action").value_or(L"");
  const SplitCommand split = SplitEntryCommand(value, profile.DroppedDoubleQuotes(L"Programme_1", L"Action"));
  return {split, MethodFor(split.target, IsWebAddress(split.target))};
}

TEST(WrittenCommand, AQuotedTargetWithAQuotedSwitchAtTheEndSplitsAsWritten) {
  const struct {
    const wchar_t* written;
    const wchar_t* target;
    const wchar_t* parameters;
    LaunchMethod method;
  } cases[] = {
      // The reader drops the outer pair; the launcher puts it back.
      {L"\"office\\setup.exe\" /S /DIR=\"C:\\Program Files\\X\"", L"office\\setup.exe",
       L"/S /DIR=\"C:\\Program Files\\X\"", LaunchMethod::Script},
      {L"\"setup.exe\" \"/D=C:\\a b\"", L"setup.exe", L"\"/D=C:\\a b\"", LaunchMethod::Script},
      {L"\"Mes docs\\guide.pdf\" \"page 2\"", L"Mes docs\\guide.pdf", L"\"page 2\"", LaunchMethod::Shell},
      // Split as the reader gives them: not ending in a quote, one quoted
      // word, the two-pair form, a quoted whole command, single quotes, none.
      {L"\"C:\\Program Files\\App\\setup.exe\" /S /norestart", L"C:\\Program Files\\App\\setup.exe",
       L"/S /norestart", LaunchMethod::Script},
      {L"\"setup.exe\"", L"setup.exe", L"", LaunchMethod::Script},
      {L"'setup.exe'", L"setup.exe", L"", LaunchMethod::Script},
      {L"\"\"C:\\Program Files\\App\\app.exe\"\"", L"C:\\Program Files\\App\\app.exe", L"", LaunchMethod::Script},
      {L"\"setup.exe /S\"", L"setup.exe", L"/S", LaunchMethod::Script},
      {L"\"C:\\Program Files\\app.exe\"", L"C:\\Program", L"Files\\app.exe", LaunchMethod::Shell},
      {L"'setup.exe\" /D=\"x'", L"setup.exe\"", L"/D=\"x", LaunchMethod::Shell},
      {L"setup\\setup.exe /S", L"setup\\setup.exe", L"/S", LaunchMethod::Script},
      {L"setup.exe /D=\"C:\\a b\"", L"setup.exe /D=\"C:\\a", L"b\"", LaunchMethod::Shell},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.written)));
    const Read read = ReadAndSplit(c.written);
    EXPECT_EQ(read.split.target, c.target);
    EXPECT_EQ(read.split.parameters, c.parameters);
    EXPECT_EQ(read.method, c.method);
  }
}

}  // namespace
