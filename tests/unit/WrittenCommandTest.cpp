// Commands as admins write them in the file: read with the profile reader's
// rules (one pair of quotes around a whole value dropped), then read the way
// a click reads them, on a launcher folder holding the files each row names.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "launch/EntryCommand.h"
#include "launch/LaunchRules.h"
#include "platform/ProfileDecoder.h"

namespace {

const std::wstring kFolder = L"D:\\menu\\";

struct Read {
  SplitCommand split;
  LaunchMethod method;
};

Read ReadAndSplit(const std::wstring& written, const std::vector<std::wstring>& files) {
  const ProfileText profile = ProfileText::Parse(L"[Programme_1]\r\nAction=" + written + L"\r\n");
  const std::wstring value = profile.Value(L"Programme_1", L"Action").value_or(L"");
  const std::set<std::wstring> there(files.begin(), files.end());
  const SplitCommand split = ReadEntryCommand(value, profile.DroppedDoubleQuotes(L"Programme_1", L"Action"), kFolder,
                                              [&](const std::wstring& path) { return there.count(path) != 0; });
  return {split, MethodFor(split.target, IsWebAddress(split.target))};
}

TEST(WrittenCommand, AQuotedTargetWithAQuotedSwitchAtTheEndSplitsAsWritten) {
  const struct {
    const wchar_t* written;
    std::vector<std::wstring> files;  // what the file test finds
    const wchar_t* target;
    const wchar_t* parameters;
    LaunchMethod method;
  } cases[] = {
      // The reader drops the outer pair; the launcher puts it back: a quote
      // before the first blank, so the value as read could never launch.
      {L"\"office\\setup.exe\" /S /DIR=\"C:\\Program Files\\X\"", {}, L"office\\setup.exe",
       L"/S /DIR=\"C:\\Program Files\\X\"", LaunchMethod::Script},
      {L"\"setup.exe\" \"/D=C:\\a b\"", {}, L"setup.exe", L"\"/D=C:\\a b\"", LaunchMethod::Script},
      // The first quote after the first blank: put back unless the first word
      // is there, which the reading without the pair would launch.
      {L"\"Mes docs\\guide.pdf\" \"page 2\"", {kFolder + L"Mes docs\\guide.pdf"}, L"Mes docs\\guide.pdf",
       L"\"page 2\"", LaunchMethod::Shell},
      {L"\"Mes docs\\guide.pdf\" \"page 2\"", {}, L"Mes docs\\guide.pdf", L"\"page 2\"", LaunchMethod::Shell},
      {L"\"Mes docs\\guide.pdf\" \"page 2\"", {kFolder + L"Mes"}, L"Mes docs\\guide.pdf\" \"page", L"2",
       LaunchMethod::Shell},
      // The whole value quoted, with a quote inside: read as it always was
      // wherever its first word is there.
      {L"\"C:\\menu\\probe.exe /D=\"x\"\"", {L"C:\\menu\\probe.exe"}, L"C:\\menu\\probe.exe", L"/D=\"x\"",
       LaunchMethod::Script},
      {L"\"probe.exe /D=\"x\"\"", {kFolder + L"probe.exe"}, L"probe.exe", L"/D=\"x\"", LaunchMethod::Script},
      {L"\"https://example.org/aide /lang=\"fr\"\"", {}, L"https://example.org/aide", L"/lang=\"fr\"",
       LaunchMethod::Shell},
      // Split as the reader gives them: not ending in a quote, one quoted
      // word, the two-pair form, a quoted whole command, single quotes, none.
      {L"\"C:\\Program Files\\App\\setup.exe\" /S /norestart", {}, L"C:\\Program Files\\App\\setup.exe",
       L"/S /norestart", LaunchMethod::Script},
      {L"\"setup.exe\"", {}, L"setup.exe", L"", LaunchMethod::Script},
      {L"'setup.exe'", {}, L"setup.exe", L"", LaunchMethod::Script},
      {L"\"\"C:\\Program Files\\App\\app.exe\"\"", {}, L"C:\\Program Files\\App\\app.exe", L"", LaunchMethod::Script},
      {L"\"setup.exe /S\"", {}, L"setup.exe", L"/S", LaunchMethod::Script},
      {L"\"setup.exe /S\"", {kFolder + L"setup.exe"}, L"setup.exe", L"/S", LaunchMethod::Script},
      {L"\"C:\\Program Files\\app.exe\"", {}, L"C:\\Program", L"Files\\app.exe", LaunchMethod::Shell},
      {L"'setup.exe\" /D=\"x'", {}, L"setup.exe\"", L"/D=\"x", LaunchMethod::Shell},
      {L"setup\\setup.exe /S", {}, L"setup\\setup.exe", L"/S", LaunchMethod::Script},
      {L"setup.exe /D=\"C:\\a b\"", {}, L"setup.exe /D=\"C:\\a", L"b\"", LaunchMethod::Shell},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.written)) + " with " + ::testing::PrintToString(c.files));
    const Read read = ReadAndSplit(c.written, c.files);
    EXPECT_EQ(read.split.target, c.target);
    EXPECT_EQ(read.split.parameters, c.parameters);
    EXPECT_EQ(read.method, c.method);
  }
}

// One pair of quotes around a path with blanks, the way admins quote a
// path: the file it names, with no parameters, where that file is there and
// the split at the last blank finds nothing.
TEST(WrittenCommand, APathInOnePairOfQuotesNamesThatFile) {
  const std::wstring guide = L"docs\\Guide d'installation.pdf";
  const struct {
    const wchar_t* written;
    std::vector<std::wstring> files;
    const wchar_t* target;
    const wchar_t* parameters;
    bool quoted;
  } cases[] = {
      {L"\"docs\\Guide d'installation.pdf\"", {kFolder + guide}, guide.c_str(), L"", true},
      {L"\"docs\\Guide d'installation.pdf\"", {guide}, guide.c_str(), L"", true},  // in the current folder
      {L"\"C:\\Program Files\\App\\app.exe\"", {L"C:\\Program Files\\App\\app.exe"},
       L"C:\\Program Files\\App\\app.exe", L"", true},
      // Nothing of that name: the split at the last blank, as before.
      {L"\"docs\\Guide d'installation.pdf\"", {}, L"docs\\Guide", L"d'installation.pdf", false},
      // The first word is there: its reading stands, whatever else is.
      {L"\"setup.exe /S\"", {kFolder + L"setup.exe", kFolder + L"setup.exe /S"}, L"setup.exe", L"/S", false},
      {L"\"docs\\Guide d'installation.pdf\"", {kFolder + L"docs\\Guide", kFolder + guide}, L"docs\\Guide",
       L"d'installation.pdf", false},
      // Not taken out of quotes by the reader: split at the last blank.
      {L"docs\\Guide d'installation.pdf", {kFolder + guide}, L"docs\\Guide", L"d'installation.pdf", false},
      {L"'docs\\Guide d'installation.pdf'", {kFolder + guide}, L"docs\\Guide", L"d'installation.pdf", false},
      // A web address is never tested.
      {L"\"http://example.org/a b\"", {}, L"http://example.org/a", L"b", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.written)) + " with " + ::testing::PrintToString(c.files));
    const Read read = ReadAndSplit(c.written, c.files);
    EXPECT_EQ(read.split.target, c.target);
    EXPECT_EQ(read.split.parameters, c.parameters);
    EXPECT_EQ(read.split.quoted, c.quoted);
  }
}

}  // namespace
