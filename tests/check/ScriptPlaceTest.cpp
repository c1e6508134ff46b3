// Where launcher-check says each hand-off script goes: beside the target, or
// TEMP and why, by the launcher's rules; beside the target "when the drive
// is a local hard disk" where the checker cannot know the drive's type. And
// the targets it refuses, and the bare names the PATH could answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckFixtures.h"
#include "FakeProbe.h"
#include "check/MenuCheck.h"
#include "check/ReportJson.h"
#include "check/ReportText.h"

namespace {

struct Checked {
  MenuReport report;
  const EntryReport& Entry() const { return report.entries.at(0); }
};

// One entry of `action` in `folder`, the probe set up by `furnish`.
Checked CheckOne(const std::wstring& folder, const std::wstring& action, const std::vector<std::wstring>& files,
                 void (*furnish)(FakeProbe&), const CheckOptions& options) {
  FakeProbe probe{folder};
  for (const std::wstring& file : files) probe.File(file);
  if (furnish) furnish(probe);
  const std::wstring ini = L"[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nTitre=Un\r\nAction=" + action + L"\r\n";
  probe.File(folder + L"start.ini", std::string(ini.begin(), ini.end()));
  return {CheckMenu(probe, folder + L"start.ini", folder, options)};
}

TEST(ScriptPlace, EachScriptIsPlacedAsTheLaunchWillPlaceIt) {
  const std::wstring deep = L"D:\\" + std::wstring(240, L'd') + L"\\";  // 244: launcher.bat makes 256, fine
  const std::wstring deeper = L"D:\\" + std::wstring(244, L'd') + L"\\";  // 248: 260, too long
  CheckOptions windows;  // drive paths looked up as they are
  windows.drivePaths = true;
  CheckOptions staged;  // the medium in a folder, drive D: there
  staged.roots = {{L'D', L"/srv/cd/"}};
  const struct {
    const char* what;
    std::wstring folder, action;
    std::vector<std::wstring> files;
    void (*furnish)(FakeProbe&);
    const CheckOptions& options;
    ScriptPlace place;
    TempReason reason;
    std::wstring beside;
    const wchar_t* text;  // the report's line
  } cases[] = {
      {"a local hard disk", L"D:\\menu\\", L"setup\\setup.exe /S", {L"D:\\menu\\setup\\setup.exe"},
       [](FakeProbe& p) {
         p.fixedDisks[L"D:"] = true;
         p.creatable[L"D:\\MENU\\SETUP\\"] = true;
       },
       windows, ScriptPlace::Beside, TempReason::None, L"D:\\menu\\setup\\launcher.bat",
       L"script: beside the target, \"D:\\menu\\setup\\launcher.bat\""},
      {"a DVD", L"D:\\menu\\", L"setup\\setup.exe /S", {L"D:\\menu\\setup\\setup.exe"},
       [](FakeProbe& p) { p.fixedDisks[L"D:"] = false; }, windows, ScriptPlace::Temp, TempReason::NotFixedDisk,
       L"D:\\menu\\setup\\launcher.bat", L"script: in %TEMP% (else %TMP%): D: is not a local hard disk"},
      {"a folder this user may not write", L"D:\\menu\\", L"C:\\Windows\\System32\\msiexec.exe /i",
       {L"C:\\Windows\\System32\\msiexec.exe"},
       [](FakeProbe& p) {
         p.fixedDisks[L"C:"] = true;
         p.creatable[L"C:\\WINDOWS\\SYSTEM32\\"] = false;
       },
       windows, ScriptPlace::Temp, TempReason::FolderNotWritable, L"C:\\Windows\\System32\\launcher.bat",
       L"script: in %TEMP% (else %TMP%): this user may not create files in \"C:\\Windows\\System32\\\""},
      {"259 characters beside", deep, L"a.exe", {deep + L"a.exe"}, [](FakeProbe& p) { p.fixedDisks[L"D:"] = true; },
       windows, ScriptPlace::Beside, TempReason::None, deep + L"launcher.bat", nullptr},
      {"260 characters beside", deeper, L"a.exe", {deeper + L"a.exe"},
       [](FakeProbe& p) { p.fixedDisks[L"D:"] = true; }, windows, ScriptPlace::Temp, TempReason::PathTooLong,
       deeper + L"launcher.bat",
       L"script: in %TEMP% (else %TMP%): beside the target its path would be 260 characters, and the file layer "
       L"holds 259"},
      {"from the current drive's root", L"D:\\menu\\", L"\\outils\\setup.exe", {}, nullptr, windows,
       ScriptPlace::Temp, TempReason::NoDrive, L"\\outils\\launcher.bat",
       L"script: in %TEMP% (else %TMP%): the target names no drive"},
      {"a medium staged in a folder", L"/srv/cd/menu/", L"setup\\setup.exe /S", {L"/srv/cd/menu/setup/setup.exe"},
       nullptr, staged, ScriptPlace::BesideIfFixed, TempReason::None, L"D:\\menu\\setup\\launcher.bat",
       L"script: beside the target, \"D:\\menu\\setup\\launcher.bat\", when D: is a local hard disk, else in %TEMP%"},
      {"a launcher folder of this system", L"/srv/cd/menu/", L"setup\\setup.exe /S", {L"/srv/cd/menu/setup/setup.exe"},
       nullptr, {}, ScriptPlace::BesideIfFixed, TempReason::None, L"",
       L"script: beside the target when its drive is a local hard disk, else in %TEMP%"},
      {"a drive not known here", L"D:\\menu\\", L"E:\\setup.exe", {}, nullptr, {}, ScriptPlace::BesideIfFixed,
       TempReason::None, L"E:\\launcher.bat", nullptr},
      {"a document", L"D:\\menu\\", L".\\guide.pdf", {L"D:\\menu\\guide.pdf"}, nullptr, windows, ScriptPlace::None,
       TempReason::None, L"", nullptr},
      {"a missing target", L"D:\\menu\\", L"absent.exe", {}, nullptr, windows, ScriptPlace::None, TempReason::None,
       L"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Checked checked = CheckOne(c.folder, c.action, c.files, c.furnish, c.options);
    const ScriptReport& script = checked.Entry().command32.script;
    EXPECT_EQ(script.place, c.place);
    EXPECT_EQ(script.reason, c.reason);
    EXPECT_EQ(script.beside, c.beside);
    const std::wstring text = ReportText(checked.report, false);
    if (c.text) {
      EXPECT_NE(text.find(c.text), std::wstring::npos) << testing::PrintToString(text);
    }
    if (c.place == ScriptPlace::None) {
      EXPECT_EQ(text.find(L"script:"), std::wstring::npos);
    }
  }
}

TEST(ScriptPlace, TheJsonReportNamesThePlaceAndTheReason) {
  CheckOptions windows;
  windows.drivePaths = true;
  const Checked dvd = CheckOne(L"D:\\menu\\", L"setup\\setup.exe /S", {L"D:\\menu\\setup\\setup.exe"},
                               [](FakeProbe& p) { p.fixedDisks[L"D:"] = false; }, windows);
  const std::wstring json = ReportJson(dvd.report, false);
  EXPECT_NE(json.find(L"\"script32\": {\"place\": \"temp\", \"reason\": \"not-fixed-disk\", \"beside\": "
                      L"\"D:\\\\menu\\\\setup\\\\launcher.bat\"}"),
            std::wstring::npos)
      << testing::PrintToString(json);
  EXPECT_NE(json.find(L"\"script64\": {\"place\": \"temp\""), std::wstring::npos);

  const Checked document = CheckOne(L"D:\\menu\\", L".\\guide.pdf", {L"D:\\menu\\guide.pdf"}, nullptr, windows);
  EXPECT_NE(ReportJson(document.report, false).find(L"\"script32\": null"), std::wstring::npos);
}

// A target no file name can match is an error with the launcher's message;
// the checker looks nothing up for it.
TEST(ScriptPlace, RefusedTargetsAreErrors) {
  const struct {
    const wchar_t* action;
    const wchar_t* holds;
    const wchar_t* named;  // in the missing-file message
  } cases[] = {
      {L"probe.exe \" canary.exe & goto Fin & rem \".exe /S", L"a double quote",
       L"probe.exe \" canary.exe & goto Fin & rem \".exe"},
      {L"prob?.exe /S", L"a wildcard (* or ?)", L"prob?.exe"},
      {L"*.exe", L"a wildcard (* or ?)", L"*.exe"},
      {L"outils\\pro\tbe.exe", L"a control character", L"outils\\pro\tbe.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.action)));
    const Checked checked = CheckOne(L"D:\\menu\\", c.action, {L"D:\\menu\\probe.exe", L"D:\\menu\\canary.exe"}, nullptr, {});
    const EntryReport& entry = checked.Entry();
    ASSERT_EQ(CodesOf(entry.errors), Codes{"target-refused"});
    EXPECT_NE(entry.errors[0].message.find(std::wstring(L"holds ") + c.holds), std::wstring::npos)
        << testing::PrintToString(entry.errors[0].message);
    EXPECT_NE(entry.errors[0].message.find(L"\"Le fichier [D:\\menu\\" + std::wstring(c.named) + L"] n'existe pas.\""),
              std::wstring::npos)
        << testing::PrintToString(entry.errors[0].message);
    EXPECT_EQ(entry.command32.state, TargetState::Missing);
    EXPECT_EQ(entry.command32.script.place, ScriptPlace::None);
    EXPECT_NE(ReportText(checked.report, false).find(L"REFUSED"), std::wstring::npos);
  }
}

// A bare name through the script: started from a folder that holds it, the
// launcher hands the script that name, which cmd looks for on the PATH when
// the file is gone. Names with a folder part, and documents, are not noted.
TEST(ScriptPlace, BareNamesThroughTheScriptAreNoted) {
  const struct {
    const wchar_t* action;
    std::vector<std::wstring> files;
    bool noted;
  } cases[] = {
      {L"setup.exe /S", {L"D:\\menu\\setup.exe"}, true},
      {L"\"setup.exe\" /S /norestart", {L"D:\\menu\\setup.exe"}, true},
      {L".\\setup.exe /S", {L"D:\\menu\\setup.exe"}, false},
      {L"outils\\setup.exe /S", {L"D:\\menu\\outils\\setup.exe"}, false},
      {L"guide.pdf", {L"D:\\menu\\guide.pdf"}, false},
      {L"absent.exe", {}, false},  // an error already
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.action)));
    const Checked checked = CheckOne(L"D:\\menu\\", c.action, c.files, nullptr, {});
    const std::vector<Finding>& warnings = checked.Entry().warnings;
    const bool noted =
        std::any_of(warnings.begin(), warnings.end(), [](const Finding& f) { return f.code == "path-lookup"; });
    EXPECT_EQ(noted, c.noted);
    if (noted) {
      EXPECT_NE(checked.Entry().warnings[0].message.find(L"on the PATH"), std::wstring::npos);
    }
  }
}

}  // namespace
