// Rows that can only fail are errors: the existence test fails, or what the
// launcher hands the shell or the script is not there. Absolute paths are
// checked where the checker can reach them (--root, or the system's own
// drives), and otherwise said not to be checked, with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CheckFixtures.h"
#include "FakeProbe.h"
#include "check/CheckCommand.h"
#include "check/MenuCheck.h"
#include "check/ReportJson.h"
#include "check/ReportText.h"

namespace {

std::string Ini(const std::wstring& action, const std::wstring& action64 = L"") {
  std::wstring text = L"[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nTitre=Un\r\nAction=" + action + L"\r\n";
  if (!action64.empty()) text += L"Action64=" + action64 + L"\r\n";
  return std::string(text.begin(), text.end());
}

// One entry of `action` (and `action64`) in `folder`, with `files` there.
EntryReport CheckOne(const std::wstring& folder, const std::wstring& action, const std::vector<std::wstring>& files,
                     const CheckOptions& options = {}, const std::wstring& action64 = L"") {
  FakeProbe probe{folder};
  for (const std::wstring& file : files) {
    if (file.back() == L'\\') probe.Folder(file.substr(0, file.size() - 1));
    else probe.File(file);
  }
  probe.File(folder + L"start.ini", Ini(action, action64));
  const MenuReport report = CheckMenu(probe, folder + L"start.ini", folder, options);
  EXPECT_EQ(report.entries.size(), 1u);
  return report.entries.empty() ? EntryReport{} : report.entries[0];
}

const std::wstring kMenu = L"D:\\menu\\";

TEST(FailingRows, EachCommandIsAnErrorExactlyWhenItCannotStart) {
  const struct {
    const wchar_t* action;
    std::vector<std::wstring> files;  // a trailing "\" makes a folder
    Codes warnings, errors;
    std::wstring launched;
  } cases[] = {
      // The README's old sample: the shell gets "setup\setup.exe /S".
      {L"setup\\setup.exe /S /norestart", {kMenu + L"setup\\setup.exe"}, {"several-switches"}, {"shell-target-missing"},
       L"setup\\setup.exe /S"},
      {L"\"setup\\setup.exe\" /S /norestart", {kMenu + L"setup\\setup.exe"}, {}, {}, kMenu + L"setup\\setup.exe"},
      {L"setup\\setup.exe /S", {kMenu + L"setup\\setup.exe"}, {}, {}, kMenu + L"setup\\setup.exe"},
      // The first word passes the test; the script is handed the whole target, which is not there.
      {L"tools\\a b.exe /S", {kMenu + L"tools\\a"}, {"blank-in-target"}, {"script-target-missing"}, L"tools\\a b.exe"},
      {L"Mes outils\\setup.exe /S", {kMenu + L"Mes outils\\setup.exe"}, {"blank-in-target"}, {"target-missing"},
       kMenu + L"Mes outils\\setup.exe"},
      {L"docs", {kMenu + L"docs\\"}, {}, {"target-is-folder"}, L"docs"},
      {L"absent.exe", {}, {}, {"target-missing"}, L"absent.exe"},
      {L".\\docs\\guide.pdf", {kMenu + L"docs\\guide.pdf"}, {}, {}, kMenu + L"docs\\guide.pdf"},
      {L"https://example.org/", {}, {}, {}, L"https://example.org/"},
      // No file name holds a double quote: refused, with the missing-file message.
      {L"\"setup\\setup.exe /S", {kMenu + L"setup\\setup.exe"}, {"unclosed-quote"}, {"target-refused"},
       L"\"setup\\setup.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.action)));
    const EntryReport entry = CheckOne(kMenu, c.action, c.files);
    EXPECT_EQ(CodesOf(entry.warnings), c.warnings);
    EXPECT_EQ(CodesOf(entry.errors), c.errors);
    EXPECT_EQ(entry.command32.launched, c.launched);
  }
}

TEST(FailingRows, AnEmptyActionFailsUnlessSixtyFourBitWindowsHasItsOwn) {
  const EntryReport alone = CheckOne(kMenu, L"", {});
  EXPECT_EQ(CodesOf(alone.errors), Codes{"no-action"});
  EXPECT_NE(alone.errors[0].message.find(L"\"Le fichier [D:\\menu\\] n'existe pas.\""), std::wstring::npos)
      << "the launcher's own message";

  const EntryReport only64 = CheckOne(kMenu, L"", {kMenu + L"x64\\setup.exe"}, {}, L"x64\\setup.exe");
  EXPECT_EQ(CodesOf(only64.warnings), Codes{"empty-action"});
  EXPECT_TRUE(only64.errors.empty());
  EXPECT_EQ(only64.command64.start, StartState::Starts);
}

// The medium staged in /srv/cd; on the machine that runs it, that is drive D:.
TEST(FailingRows, AbsolutePathsAreCheckedWhereTheCheckerReachesThem) {
  const std::wstring staged = L"/srv/cd/menu/";
  const std::vector<std::wstring> files = {L"/srv/cd/tools/probe.exe", L"/srv/cd/menu/probe.exe",
                                           L"/work/c/Program Files/App/setup.exe"};
  CheckOptions mapped;
  mapped.roots = {{L'D', L"/srv/cd/"}, {L'C', L"/work/c/"}};
  const struct {
    const wchar_t* action;
    const CheckOptions& options;
    Codes warnings, errors;
    std::wstring unreachable;  // a part of the reason, when not checked
  } cases[] = {
      // Drive D: is the medium's own (the menu lies under its root): it works while the medium is D:.
      {L"D:\\tools\\probe.exe /S", mapped, {"drive-letter"}, {}, L""},
      {L"d:/TOOLS/PROBE.EXE", mapped, {"drive-letter"}, {}, L""},
      {L"D:\\tools\\absent.exe", mapped, {"drive-letter"}, {"target-missing"}, L""},
      {L"E:\\setup.exe", mapped, {"absolute-target"}, {}, L"drive E: is not mapped here (give --root E=FOLDER)"},
      {L"D:\\tools\\probe.exe", {}, {"absolute-target"}, {}, L"drive D: is not mapped"},
      // Checked on "C:\Program", which is no file, although the whole path is there.
      {L"C:\\Program Files\\App\\setup.exe /S", mapped, {"blank-in-target"}, {"target-missing"}, L""},
      {L"C:\\Program Files\\App\\setup.exe /S", {}, {"absolute-target", "blank-in-target"}, {}, L"drive C:"},
      {L"\"C:\\Program Files\\App\\setup.exe\" /S /norestart", mapped, {}, {}, L""},
      {L"\\\\server\\share\\setup.exe", mapped, {"absolute-target"}, {}, L"network path"},
      {L"\\setup\\setup.exe", mapped, {"absolute-target"}, {}, L"root of whatever drive"},
      {L"probe.exe /S", mapped, {"path-lookup"}, {}, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.action)));
    const EntryReport entry = CheckOne(staged, c.action, files, c.options);
    EXPECT_EQ(CodesOf(entry.warnings), c.warnings);
    EXPECT_EQ(CodesOf(entry.errors), c.errors);
    EXPECT_NE(entry.command32.unreachable.find(c.unreachable), std::wstring::npos) << entry.command32.unreachable;
    EXPECT_EQ(entry.command32.unreachable.empty(), c.unreachable.empty());
  }

  // Under a root, the launcher folder is the one the launcher sees: the launched
  // path and the missing-file message name D:.
  const EntryReport local = CheckOne(staged, L"probe.exe /S", files, mapped);
  EXPECT_EQ(local.command32.launched, L"D:\\menu\\probe.exe");
  const EntryReport missing = CheckOne(staged, L"absent.exe", files, mapped);
  EXPECT_NE(missing.errors[0].message.find(L"Le fichier [D:\\menu\\absent.exe] n'existe pas."), std::wstring::npos)
      << missing.errors[0].message;
}

// Windows' own checker reaches drive and network paths as they are.
TEST(FailingRows, DrivePathsOfTheSystemItselfAreChecked) {
  CheckOptions system;
  system.drivePaths = true;
  const EntryReport found = CheckOne(kMenu, L"C:\\Windows\\notepad.exe", {L"C:\\Windows\\notepad.exe"}, system);
  EXPECT_TRUE(found.warnings.empty());
  EXPECT_TRUE(found.errors.empty());
  EXPECT_EQ(found.command32.method, LaunchMethod::Script);
  const EntryReport split = CheckOne(kMenu, L"C:\\Program Files\\App\\app.exe", {L"C:\\Program Files\\App\\app.exe"}, system);
  EXPECT_EQ(CodesOf(split.errors), Codes{"target-missing"});
  EXPECT_NE(split.errors[0].message.find(L"Le fichier [D:\\menu\\C:\\Program] n'existe pas."), std::wstring::npos)
      << split.errors[0].message;
  const EntryReport share = CheckOne(kMenu, L"\\\\server\\share\\setup.exe", {}, system);
  EXPECT_EQ(CodesOf(share.errors), Codes{"target-missing"});
}

TEST(FailingRows, TheReportsSayWhatIsStarted) {
  FakeProbe probe{kMenu};
  probe.File(kMenu + L"setup\\setup.exe");
  probe.File(kMenu + L"start.ini",
             "[Application]\r\nNbProgs=2\r\n[Programme_1]\r\nAction=setup\\setup.exe /S /norestart\r\n"
             "[Programme_2]\r\nAction=setup\\setup.exe /S\r\n");
  const CheckOutput text = RunCheck({kMenu}, probe, L'\\');
  EXPECT_EQ(text.status, 1);
  EXPECT_NE(text.out.find(L"found, but the shell is handed \"setup\\setup.exe /S\", which does NOT EXIST: nothing is "
                          L"started"),
            std::wstring::npos)
      << text.out;
  EXPECT_NE(text.out.find(L"found; the script starts \"D:\\menu\\setup\\setup.exe\""), std::wstring::npos) << text.out;
  EXPECT_NE(text.out.find(L"Result: 1 error, 1 warning: this menu will not work as it stands"), std::wstring::npos);

  const CheckOutput json = RunCheck({L"--json", kMenu}, probe, L'\\');
  EXPECT_NE(json.out.find(L"\"checked32\": \"setup\\\\setup.exe\", \"launched32\": \"setup\\\\setup.exe /S\", "
                          L"\"starts\": false"),
            std::wstring::npos)
      << json.out;
  EXPECT_NE(json.out.find(L"\"launched32\": \"D:\\\\menu\\\\setup\\\\setup.exe\", \"starts\": true"), std::wstring::npos);
  EXPECT_NE(json.out.find(L"\"launcher_folder\": \"D:\\\\menu\\\\\""), std::wstring::npos);
  EXPECT_NE(json.out.find(L"\"ok\": false"), std::wstring::npos);
}

TEST(FailingRows, RootOptions) {
  FakeProbe probe{L"/srv/cd/"};
  probe.File(L"/srv/cd/setup.exe");
  probe.File(L"/srv/cd/start.ini", Ini(L"D:\\setup.exe /S"));
  const struct {
    std::vector<std::wstring> args;
    int status;
    const wchar_t* says;
  } cases[] = {
      {{L"/srv/cd/"}, 0, L"not checked here (drive D: is not mapped here (give --root D=FOLDER))"},
      {{L"--root", L"D=/srv/cd", L"/srv/cd/"}, 0, L"Launcher folder:    D:\\ (here /srv/cd/)"},
      {{L"--root=d=/srv/cd/", L"/srv/cd/"}, 0, L"found; the script starts \"D:\\setup.exe\""},
      {{L"--root", L"D=/srv/cd", L"--root", L"d=/srv", L"/srv/cd/"}, 2, L"drive D: is given twice"},
      {{L"--root", L"D:/srv/cd", L"/srv/cd/"}, 2, L"give a drive letter and a folder"},
      {{L"--root", L"1=/srv/cd", L"/srv/cd/"}, 2, L"give a drive letter and a folder"},
      {{L"/srv/cd", L"--root"}, 2, L"--root needs DRIVE=FOLDER"},
      // A root that is not there would make every path on its drive missing.
      {{L"--root", L"D=/srv/none", L"/srv/cd/"}, 2, L"--root D=/srv/none/: there is no such folder"},
      {{L"--root", L"D=/srv/cd/setup.exe", L"/srv/cd/"}, 2, L"--root D=/srv/cd/setup.exe/: there is no such folder"},
  };
  for (const auto& c : cases) {
    const CheckOutput result = RunCheck(c.args, probe, L'/');
    EXPECT_EQ(result.status, c.status) << result.out << result.err;
    EXPECT_NE((result.out + result.err).find(c.says), std::wstring::npos) << result.out << result.err;
  }
}

}  // namespace
