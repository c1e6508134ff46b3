// The launcher and launcher-check read a command the same way: each row of
// the table is clicked in the launcher (against the recording fake) and
// checked by the checker (against the fake probe) on the same files, and
// both must name the same target, parameters and method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FakePlatform.h"
#include "FakeProbe.h"
#include "check/MenuCheck.h"
#include "launch/ScriptText.h"
#include "ui/uMain.h"

namespace {

const std::wstring kFolder = L"D:\\menu\\";
const std::wstring kIni = kFolder + L"start.ini";

struct Launch {
  bool missing = false;  // the missing-file message was shown
  LaunchMethod method = LaunchMethod::Shell;
  std::wstring target, parameters;  // as the shell or line 4 of the script gets them
};

std::wstring Narrow(const std::string& bytes) { return std::wstring(bytes.begin(), bytes.end()); }

// A click on the one row of a menu whose entry is `command`.
Launch Click(const std::wstring& command, const std::vector<std::wstring>& files) {
  FakePlatform platform;
  platform.existingFiles = {kIni};
  // The fake matches paths as written; Windows also finds "D:\menu\.\x" as "D:\menu\x".
  for (const std::wstring& file : files) platform.existingFiles.insert({kFolder + file, kFolder + L".\\" + file});
  platform.SetProfile(kIni, L"Application", L"NbProgs", L"1");
  platform.SetProfile(kIni, L"Programme_1", L"Action", command);
  TfMain form(platform.services, CommandLine(L"launcher.exe"));
  form.FormCreate();
  form.lProg_Click(*form.lProg[0]);

  Launch launch;
  if (!platform.messages.empty()) {
    launch.missing = platform.messages[0].text.find(L"n'existe pas") != std::wstring::npos;
  } else if (!platform.shellRequests.empty()) {
    launch.target = platform.shellRequests[0].file;
    launch.parameters = platform.shellRequests[0].parameters;
  } else if (!platform.written.empty()) {
    // Line 4: "<target>" <parameters>, as cmd will read them.
    launch.method = LaunchMethod::Script;
    const std::string bytes = platform.written[0].bytes;
    const std::size_t start = bytes.find(":1\r\n\"") + 5;
    const std::size_t close = bytes.find('"', start);
    const std::size_t end = bytes.find("\r\n", close);
    launch.target = Narrow(bytes.substr(start, close - start));
    launch.parameters = close + 1 < end ? Narrow(bytes.substr(close + 2, end - close - 2)) : L"";
  }
  return launch;
}

CommandReport Check(const std::wstring& command, const std::vector<std::wstring>& files) {
  FakeProbe probe{kFolder};
  for (const std::wstring& file : files) probe.File(kFolder + file);
  const std::wstring ini = L"[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=" + command + L"\r\n";
  probe.File(kIni, std::string(ini.begin(), ini.end()));
  const MenuReport report = CheckMenu(probe, kIni, kFolder);
  EXPECT_EQ(report.entries.size(), 1u);
  return report.entries.empty() ? CommandReport{} : report.entries[0].command32;
}

TEST(LaunchParity, TheCheckerNamesWhatAClickStarts) {
  const std::wstring longName = std::wstring(244, L'n') + L".exe";  // 255 with the folder: its extension is cut
  const struct {
    std::wstring command;
    std::vector<std::wstring> files;
  } cases[] = {
      {L"setup\\setup.exe /S", {L"setup\\setup.exe"}},
      {L"setup\\setup.exe /S /norestart", {L"setup\\setup.exe"}},  // the shell gets "setup\setup.exe /S"
      {L"\"Mes outils\\setup.exe\" /S /norestart", {L"Mes outils\\setup.exe"}},
      {L"\"Mes outils\\setup.exe\" /S /DIR=\"C:\\Program Files\\X\"", {L"Mes outils\\setup.exe"}},
      {L"\"\"Mes outils\\setup.exe\"\"", {L"Mes outils\\setup.exe"}},
      {L"Office.2021\\setup.exe", {L"Office.2021\\setup.exe"}},
      {L"pack.msi /qn", {L"pack.msi"}},
      {L".\\docs\\guide.pdf", {L"docs\\guide.pdf"}},
      {L"tools\\readme.txt", {L"tools\\readme.txt"}},
      {L"https://example.org/", {}},
      {L"http://example.org/SETUP.EXE", {}},
      {L"absent.exe /S", {}},
      {L"Mes outils\\setup.exe", {L"Mes outils\\setup.exe"}},  // checked on "Mes": missing
      {longName, {longName}},
      // One pair of quotes around a path with blanks: the file, no parameters.
      {L"\"Mes outils\\setup.exe\"", {L"Mes outils\\setup.exe"}},
      {L"\"docs\\Guide d'installation.pdf\"", {L"docs\\Guide d'installation.pdf"}},
      {L"\"docs\\Guide d'installation.pdf\"", {}},
      {L"\"setup.exe /S\"", {L"setup.exe"}},
      // The whole command quoted, with a quote inside: read as it always was.
      {L"\"D:\\menu\\probe.exe /D=\"x\"\"", {L"probe.exe"}},
      {L"\"Mes docs\\guide.pdf\" \"page 2\"", {L"Mes docs\\guide.pdf"}},
      // No file name holds a quote, a control character or a wildcard.
      {L"probe.exe \" canary.exe & goto Fin & rem \".exe /S", {L"probe.exe", L"canary.exe"}},
      {L"prob?.exe /S", {L"probe.exe"}},
      {L"*.exe", {L"probe.exe"}},
      {L"probe\t.exe", {L"probe\t.exe"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.command));
    const Launch launched = Click(c.command, c.files);
    const CommandReport checked = Check(c.command, c.files);
    EXPECT_EQ(launched.missing, checked.state == TargetState::Missing);
    if (launched.missing) continue;
    EXPECT_EQ(launched.method, checked.method);
    EXPECT_EQ(launched.target, checked.launched);
    EXPECT_EQ(launched.parameters,
              checked.method == LaunchMethod::Script ? EscapeParameters(checked.parameters) : checked.parameters);
  }
}

// launcher-check LAUNCHER-FOLDER CONFIGURATION reads the file the launcher
// opens for its argument 1.
TEST(LaunchParity, TheCheckerReadsTheFileArgumentOneNames) {
  for (const std::wstring argument : {L"", L"autre.ini", L"menus\\pilotes.ini", L".\\MENUS\\pilotes.ini", L"D:\\x.ini"}) {
    SCOPED_TRACE(testing::PrintToString(argument));
    FakePlatform platform;
    TfMain form(platform.services, CommandLine(L"launcher.exe \"" + argument + L"\""));
    form.FormCreate();
    ASSERT_FALSE(platform.fileChecks.empty());
    EXPECT_EQ(platform.fileChecks.front(), LocateMenuIn(kFolder, argument, L'\\').file);
  }
}

}  // namespace
