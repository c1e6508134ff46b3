#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/support/FakePlatform.h"
#include "launch/AddBackslash.h"
#include "launch/InOutErrorText.h"
#include "launch/ResolveEnvFolder.h"
#include "launch/ScriptText.h"
#include "launch/StartThroughScript.h"
#include "platform/Failure.h"

namespace {

class HandOffScript : public ::testing::Test {
protected:
  FakePlatform platform;
  void Start(const std::wstring& target, const std::wstring& parameters) {
    StartThroughScript(platform.services, target, parameters);
  }
};

TEST_F(HandOffScript, NineLinesNextToATargetOnAFixedDisk) {
  Start(L"C:\\Setup\\setup.exe", L"");
  ASSERT_EQ(platform.written.size(), 1u);
  EXPECT_EQ(platform.written[0].path, L"C:\\Setup\\launcher.bat");
  EXPECT_EQ(platform.written[0].bytes,
            "If exist \"C:\\Setup\\setup.exe\" Goto 1 else goto Fin\r\n"
            "\r\n"
            ":1\r\n"
            "\"C:\\Setup\\setup.exe\"\r\n"
            "Goto Fin\r\n"
            "\r\n"
            ":Fin\r\n"
            "Erase \"C:\\Setup\\launcher.bat\"\r\n"
            "exit\r\n");
  EXPECT_EQ(platform.journal, (std::vector<std::wstring>{L"write C:\\Setup\\launcher.bat",
                                                         L"run \"C:\\Setup\\launcher.bat\""}))
      << "written as a new file, then run; nothing is deleted first";
}

TEST_F(HandOffScript, ParametersPercentAndAccentsAsCmdNeedsThem) {
  const struct {
    const wchar_t* target;
    const wchar_t* parameters;
    const char* line1;
    const char* line4;
  } cases[] = {
      {L"C:\\Setup\\setup.exe", L"/S", "If exist \"C:\\Setup\\setup.exe\" Goto 1 else goto Fin", "\"C:\\Setup\\setup.exe\" /S"},
      {L"C:\\100%\\setup.exe", L"/p=50%", "If exist \"C:\\100%%\\setup.exe\" Goto 1 else goto Fin",
       "\"C:\\100%%\\setup.exe\" /p=50%%"},
      {L"C:\\%TEMP%\\a.exe", L"", "If exist \"C:\\%%TEMP%%\\a.exe\" Goto 1 else goto Fin", "\"C:\\%%TEMP%%\\a.exe\""},
      {L"C:\\Install\u00e9\\setup.exe", L"", "If exist \"C:\\Install\x82\\setup.exe\" Goto 1 else goto Fin",
       "\"C:\\Install\x82\\setup.exe\""},
      {L"C:\\a\\setup.exe", L"a&b|c<d>e^f", "If exist \"C:\\a\\setup.exe\" Goto 1 else goto Fin",
       "\"C:\\a\\setup.exe\" a^&b^|c^<d^>e^^f"},
      {L"C:\\a\\setup.exe", L"/dir=\"x&y\"&z", "If exist \"C:\\a\\setup.exe\" Goto 1 else goto Fin",
       "\"C:\\a\\setup.exe\" /dir=\"x&y\"^&z"},
  };
  for (const auto& c : cases) {
    platform.written.clear();
    Start(c.target, c.parameters);
    ASSERT_EQ(platform.written.size(), 1u);
    const std::string& bytes = platform.written[0].bytes;
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), c.line1);
    const std::size_t line4 = bytes.find(":1\r\n") + 4;
    EXPECT_EQ(bytes.substr(line4, bytes.find("\r\n", line4) - line4), c.line4);
  }
}

TEST_F(HandOffScript, ScriptPathWithPercentIsEscapedInTheEraseLine) {
  Start(L"C:\\50%\\setup.exe", L"");
  EXPECT_NE(platform.written[0].bytes.find("Erase \"C:\\50%%\\launcher.bat\"\r\n"), std::string::npos);
  EXPECT_EQ(platform.written[0].path, L"C:\\50%\\launcher.bat") << "the file itself keeps its real name";
}

TEST_F(HandOffScript, PathsTheConsoleCannotHoldUseTheirShortForm) {
  platform.shortPaths[L"C:\\\u0141\u00f3d\u017a\\setup.exe"] = L"C:\\LODZ~1\\setup.exe";
  platform.shortPaths[L"C:\\\u0141\u00f3d\u017a\\"] = L"C:\\LODZ~1\\";
  Start(L"C:\\\u0141\u00f3d\u017a\\setup.exe", L"");
  ASSERT_EQ(platform.written.size(), 1u);
  EXPECT_EQ(platform.written[0].path, L"C:\\\u0141\u00f3d\u017a\\launcher.bat");
  EXPECT_NE(platform.written[0].bytes.find("\"C:\\LODZ~1\\setup.exe\"\r\n"), std::string::npos);
  EXPECT_NE(platform.written[0].bytes.find("Erase \"C:\\LODZ~1\\launcher.bat\""), std::string::npos);
}

// A path without a short form, or parameters, that the console code page
// cannot hold: the user is told what to do, and nothing mangled is launched.
TEST_F(HandOffScript, WhatTheConsoleCannotReadIsToldNotLaunched) {
  const struct {
    const wchar_t* target;
    const wchar_t* parameters;
    const wchar_t* message;
  } cases[] = {
      {L"C:\\\u0141\u00f3d\u017a\\setup.exe", L"",
       L"Le chemin [C:\\\u0141\u00f3d\u017a\\setup.exe] contient des caract\u00e8res que l'invite de commandes ne "
       L"peut pas lire. Renommez le dossier ou lancez le programme directement."},
      {L"C:\\Setup\\setup.exe", L"/dir=\u0141\u00f3d\u017a",
       L"Les param\u00e8tres [/dir=\u0141\u00f3d\u017a] contiennent des caract\u00e8res que l'invite de commandes "
       L"ne peut pas lire. Lancez le programme directement."},
  };
  for (const auto& c : cases) {
    FakePlatform p;
    EXPECT_EQ(StartThroughScript(p.services, c.target, c.parameters), LaunchOutcome::UnreadablePath) << c.message;
    EXPECT_TRUE(p.written.empty());
    EXPECT_TRUE(p.hiddenRuns.empty());
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_TRUE(p.messages[0].error);
    EXPECT_EQ(p.messages[0].text, c.message);
  }
}

// A folder path of exactly `length` characters, ending in a backslash, made
// of ten-character folder names as a deep install tree would be.
std::wstring FolderOfLength(std::size_t length) {
  std::wstring folder(length, L'd');
  folder.replace(0, 3, L"C:\\");
  for (std::size_t i = 13; i + 1 < length; i += 10) folder[i] = L'\\';
  folder.back() = L'\\';
  return folder;
}

// TEMP, then TMP, off a fixed disk, and on a fixed disk when the script's
// path beside the target would pass the 259 characters the file layer holds.
TEST_F(HandOffScript, TheScriptGoesToTempThenTmpOffAFixedDiskOrPast259Characters) {
  const std::wstring longTemp = FolderOfLength(250);  // with "launcher.bat": 262 characters
  const struct {
    DriveType type;
    std::wstring target;
    std::map<std::wstring, std::wstring> variables;
    std::wstring script;  // empty: the warning, nothing written
    std::wstring module = L"D:\\menu\\launcher.exe";
  } cases[] = {
      {DriveType::CdRom, L"E:\\setup.exe", {{L"TEMP", L"C:\\Temp"}}, L"C:\\Temp\\launcher.bat"},
      {DriveType::CdRom, L"E:\\setup.exe", {{L"TEMP", L"C:\\Temp\\"}}, L"C:\\Temp\\launcher.bat"},
      {DriveType::CdRom, L"E:\\setup.exe", {{L"TMP", L"C:\\Tmp"}}, L"C:\\Tmp\\launcher.bat"},
      {DriveType::CdRom, L"E:\\setup.exe", {{L"TEMP", L""}, {L"TMP", L"C:\\Tmp"}}, L"C:\\Tmp\\launcher.bat"},
      {DriveType::Removable, L"F:\\x\\setup.exe", {{L"TEMP", L"C:\\T"}, {L"TMP", L"C:\\U"}}, L"C:\\T\\launcher.bat"},
      {DriveType::NoRoot, L"\\\\server\\share\\setup.exe", {{L"TEMP", L"C:\\T"}}, L"C:\\T\\launcher.bat"},
      {DriveType::CdRom, L"E:\\setup.exe", {}, L""},
      // A fixed disk, the target's folder 247 characters long: 259 fit beside it, 260 do not.
      {DriveType::Fixed, FolderOfLength(247) + L"a.exe", {{L"TEMP", L"C:\\Temp"}}, FolderOfLength(247) + L"launcher.bat"},
      {DriveType::Fixed, FolderOfLength(248) + L"a.exe", {{L"TEMP", L"C:\\Temp"}}, L"C:\\Temp\\launcher.bat"},
      {DriveType::Fixed, FolderOfLength(240) + L"a.exe", {{L"TEMP", L"C:\\Temp"}}, L"C:\\Temp\\Installation du poste.bat",
       L"D:\\menu\\Installation du poste.exe"},
      {DriveType::Fixed, FolderOfLength(248) + L"a.exe", {{L"TEMP", longTemp}, {L"TMP", L"C:\\Tmp"}},
       L"C:\\Tmp\\launcher.bat"},
      {DriveType::Fixed, FolderOfLength(248) + L"a.exe", {{L"TMP", L"C:\\Tmp"}}, L"C:\\Tmp\\launcher.bat"},
      {DriveType::Fixed, FolderOfLength(248) + L"a.exe", {{L"TEMP", longTemp}}, L""},
      {DriveType::Fixed, FolderOfLength(248) + L"a.exe", {}, L""},
      // No drive part (a target found relative to the current folder, or from
      // the current drive's root): no fixed disk, whatever the current drive is.
      {DriveType::Fixed, L"setup.exe", {{L"TEMP", L"C:\\Temp"}}, L"C:\\Temp\\launcher.bat"},
      {DriveType::Fixed, L"outils\\setup.exe", {{L"TMP", L"C:\\Tmp"}}, L"C:\\Tmp\\launcher.bat"},
      {DriveType::Fixed, L"\\outils\\setup.exe", {{L"TEMP", L"C:\\Temp"}}, L"C:\\Temp\\launcher.bat"},
      {DriveType::Fixed, L"setup.exe", {}, L""},
      // A TEMP whose text cannot stand in the script is no folder: TMP.
      {DriveType::CdRom, L"E:\\setup.exe", {{L"TEMP", L"\"C:\\Temp\""}, {L"TMP", L"C:\\Tmp"}}, L"C:\\Tmp\\launcher.bat"},
      {DriveType::CdRom, L"E:\\setup.exe", {{L"TEMP", L"C:\\Te\tmp"}, {L"TMP", L"C:\\Tmp"}}, L"C:\\Tmp\\launcher.bat"},
      {DriveType::CdRom, L"E:\\setup.exe", {{L"TEMP", L"\"C:\\Temp\""}}, L""},
  };
  for (const auto& c : cases) {
    FakePlatform p;
    p.driveTypes[L"C:"] = DriveType::Fixed;
    p.driveTypes[L"E:"] = p.driveTypes[L"F:"] = p.driveTypes[L"\\\\server\\share"] = c.type;
    p.driveTypes[L""] = c.type;  // were an empty drive part asked about
    p.variables = c.variables;
    p.modulePath = c.module;
    ASSERT_LE(c.target.size(), 255u) << "the launch's buffers hold the target whole";
    StartThroughScript(p.services, c.target, L"");
    if (!c.script.empty()) {
      ASSERT_EQ(p.written.size(), 1u) << ::testing::PrintToString(c.target);
      EXPECT_EQ(p.written[0].path, c.script);
      EXPECT_LE(p.written[0].path.size(), 259u);
      EXPECT_NE(p.written[0].bytes.find("Erase \"" + std::string(c.script.begin(), c.script.end()) + "\""),
                std::string::npos);
      EXPECT_TRUE(p.messages.empty());
    } else {
      EXPECT_TRUE(p.written.empty()) << ::testing::PrintToString(c.target);
      EXPECT_TRUE(p.deleted.empty());
      EXPECT_TRUE(p.hiddenRuns.empty());
      ASSERT_EQ(p.messages.size(), 1u);
      EXPECT_FALSE(p.messages[0].error);
      EXPECT_EQ(p.messages[0].text,
                L"Attention ! Cette installation ne peut pas fonctionner \u00e0 partir de cet emplacement. "
                L"Veuiller transf\u00e9rer les installations sur le disque dur du poste local.");
    }
  }
}

// The script's own form for `path`, as an earlier launch left it.
std::string LeftoverAt(const std::wstring& path) {
  const std::wstring text = ScriptText(L"C:\\Ancien\\setup.exe", L"", path);
  return std::string(text.begin(), text.end());
}

// A folder that refuses the script passes it on, beside the target, then
// TEMP, then TMP; a name taken by a file the launcher did not write passes
// it on to the next name; a leftover of the launcher's own form is deleted
// and written anew. When no folder takes it, the first refusal is raised.
TEST(ScriptFolders, RefusedFoldersAndTakenNamesPassTheScriptOn) {
  const std::wstring deep = FolderOfLength(247);  // launcher.bat fits beside, launcher-2.bat does not
  const std::string medium = "@echo off\r\necho le script du support\r\n";
  const struct {
    const char* what;
    std::wstring target;
    std::map<std::wstring, std::wstring> variables;
    std::map<std::wstring, std::uint32_t> folderErrors;
    std::map<std::wstring, std::string> disk;  // before the launch
    std::set<std::wstring> undeletable;
    std::wstring script;  // written and run; empty: the failure is raised
    std::vector<std::wstring> deleted;
    std::uint32_t raised = 0;
    std::wstring module = L"D:\\menu\\launcher.exe";
  } cases[] = {
      {"access denied beside", L"C:\\Setup\\setup.exe", {{L"TEMP", L"C:\\Temp"}}, {{L"C:\\Setup\\", 5}}, {}, {},
       L"C:\\Temp\\launcher.bat", {}},
      {"write protection beside", L"C:\\Setup\\setup.exe", {{L"TEMP", L"C:\\Temp"}}, {{L"C:\\Setup\\", 19}}, {}, {},
       L"C:\\Temp\\launcher.bat", {}},
      {"full disk beside", L"C:\\Setup\\setup.exe", {{L"TEMP", L"C:\\Temp"}}, {{L"C:\\Setup\\", 112}}, {}, {},
       L"C:\\Temp\\launcher.bat", {}},
      {"beside and TEMP refuse", L"C:\\Setup\\setup.exe", {{L"TEMP", L"C:\\Temp"}, {L"TMP", L"C:\\Tmp"}},
       {{L"C:\\Setup\\", 5}, {L"C:\\Temp\\", 5}}, {}, {}, L"C:\\Tmp\\launcher.bat", {}},
      {"a TEMP that names a file", L"E:\\setup.exe", {{L"TEMP", L"C:\\Temp\\notes.txt"}, {L"TMP", L"C:\\Tmp"}},
       {{L"C:\\Temp\\notes.txt\\", 3}}, {}, {}, L"C:\\Tmp\\launcher.bat", {}},
      {"a TEMP this user cannot write", L"E:\\setup.exe", {{L"TEMP", L"C:\\Temp"}, {L"TMP", L"C:\\Tmp"}},
       {{L"C:\\Temp\\", 5}}, {}, {}, L"C:\\Tmp\\launcher.bat", {}},
      {"every folder refuses: the first refusal", L"C:\\Setup\\setup.exe",
       {{L"TEMP", L"C:\\Temp"}, {L"TMP", L"C:\\Tmp"}},
       {{L"C:\\Setup\\", 112}, {L"C:\\Temp\\", 5}, {L"C:\\Tmp\\", 5}}, {}, {}, L"", {}, 101},
      {"beside refuses, no TEMP", L"C:\\Setup\\setup.exe", {}, {{L"C:\\Setup\\", 5}}, {}, {}, L"", {}, 5},
      // A file the launcher did not write is never deleted nor written.
      {"a file of the script's name", L"C:\\Setup\\setup.exe", {}, {},
       {{L"C:\\Setup\\launcher.bat", medium}}, {}, L"C:\\Setup\\launcher-2.bat", {}},
      {"two names taken", L"C:\\Setup\\setup.exe", {}, {},
       {{L"C:\\Setup\\launcher.bat", medium}, {L"C:\\Setup\\launcher-2.bat", medium}}, {},
       L"C:\\Setup\\launcher-3.bat", {}},
      {"a folder of the script's name", L"C:\\Setup\\setup.exe", {}, {}, {{L"C:\\Setup\\launcher.bat", ""}}, {},
       L"C:\\Setup\\launcher-2.bat", {}},
      {"the medium's setup.bat beside a launcher named setup.exe", L"D:\\menu\\outils\\setup.exe", {}, {},
       {{L"D:\\menu\\outils\\setup.bat", medium}}, {}, L"D:\\menu\\outils\\setup-2.bat", {}, 0,
       L"D:\\menu\\setup.exe"},
      {"the nine lines naming another path", L"C:\\Setup\\setup.exe", {}, {},
       {{L"C:\\Setup\\launcher.bat", LeftoverAt(L"C:\\Autre\\launcher.bat")}}, {}, L"C:\\Setup\\launcher-2.bat", {}},
      {"every name taken", L"C:\\Setup\\setup.exe", {{L"TEMP", L"C:\\Temp"}}, {},
       {{L"C:\\Setup\\launcher.bat", medium}, {L"C:\\Setup\\launcher-2.bat", medium},
        {L"C:\\Setup\\launcher-3.bat", medium}, {L"C:\\Setup\\launcher-4.bat", medium},
        {L"C:\\Setup\\launcher-5.bat", medium}, {L"C:\\Setup\\launcher-6.bat", medium},
        {L"C:\\Setup\\launcher-7.bat", medium}, {L"C:\\Setup\\launcher-8.bat", medium},
        {L"C:\\Setup\\launcher-9.bat", medium}},
       {}, L"C:\\Temp\\launcher.bat", {}},
      {"the next name would pass 259 characters", deep + L"a.exe", {{L"TEMP", L"C:\\Temp"}}, {},
       {{deep + L"launcher.bat", medium}}, {}, L"C:\\Temp\\launcher.bat", {}},
      // A leftover of the launcher's own form goes, as it always did.
      {"a leftover script", L"C:\\Setup\\setup.exe", {}, {},
       {{L"C:\\Setup\\launcher.bat", LeftoverAt(L"C:\\Setup\\launcher.bat")}}, {}, L"C:\\Setup\\launcher.bat",
       {L"C:\\Setup\\launcher.bat"}},
      {"a leftover spelt in another case", L"C:\\Setup\\setup.exe", {}, {},
       {{L"C:\\Setup\\launcher.bat", LeftoverAt(L"c:\\SETUP\\Launcher.BAT")}}, {}, L"C:\\Setup\\launcher.bat",
       {L"C:\\Setup\\launcher.bat"}},
      {"a leftover of another user, which stays", L"C:\\Setup\\setup.exe", {}, {},
       {{L"C:\\Setup\\launcher.bat", LeftoverAt(L"C:\\Setup\\launcher.bat")}}, {L"C:\\Setup\\launcher.bat"},
       L"C:\\Setup\\launcher-2.bat", {L"C:\\Setup\\launcher.bat"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakePlatform p;
    p.driveTypes[L"E:"] = DriveType::CdRom;
    p.variables = c.variables;
    p.folderErrors = c.folderErrors;
    p.disk = c.disk;
    p.undeletable = c.undeletable;
    p.modulePath = c.module;
    std::uint32_t raised = 0;
    try {
      EXPECT_EQ(StartThroughScript(p.services, c.target, L"/S"), LaunchOutcome::Started);
    } catch (const InOutFailure& failure) {
      raised = failure.Code();
    }
    EXPECT_EQ(raised, c.raised);
    EXPECT_EQ(p.deleted, c.deleted);
    EXPECT_TRUE(p.messages.empty());
    for (const auto& [path, bytes] : c.disk) {
      if (std::find(c.deleted.begin(), c.deleted.end(), path) == c.deleted.end()) {
        EXPECT_EQ(p.disk[path], bytes) << "a file the launcher did not write was changed";
      }
    }
    if (c.script.empty()) {
      EXPECT_TRUE(p.written.empty());
      EXPECT_TRUE(p.hiddenRuns.empty());
      continue;
    }
    ASSERT_EQ(p.written.size(), 1u);
    EXPECT_EQ(p.written[0].path, c.script);
    const std::wstring expected = ScriptText(c.target, L"/S", c.script);
    EXPECT_EQ(p.written[0].bytes, std::string(expected.begin(), expected.end())) << "line 8 erases its own path";
    EXPECT_EQ(p.hiddenRuns, (std::vector<std::wstring>{L"\"" + c.script + L"\""}));
  }
}

// A script this run wrote that is still there is still running, or about to
// run: cmd reads it by offset as it goes, so it is never written again.
TEST(ScriptFolders, AScriptStillThereFromThisRunIsNeverRewritten) {
  FakePlatform p;
  StartThroughScript(p.services, L"C:\\Setup\\setup.exe", L"/un");
  StartThroughScript(p.services, L"C:\\Setup\\setup.exe", L"/deux");
  ASSERT_EQ(p.written.size(), 2u);
  EXPECT_EQ(p.written[0].path, L"C:\\Setup\\launcher.bat");
  EXPECT_EQ(p.written[1].path, L"C:\\Setup\\launcher-2.bat");
  EXPECT_NE(p.written[1].bytes.find("Erase \"C:\\Setup\\launcher-2.bat\""), std::string::npos);
  EXPECT_EQ(p.disk[L"C:\\Setup\\launcher.bat"], p.written[0].bytes);
  EXPECT_TRUE(p.deleted.empty());

  // Once the first has erased itself, its name is free again.
  p.disk.erase(L"C:\\Setup\\launcher.bat");
  StartThroughScript(p.services, L"C:\\Setup\\setup.exe", L"/trois");
  ASSERT_EQ(p.written.size(), 3u);
  EXPECT_EQ(p.written[2].path, L"C:\\Setup\\launcher.bat");
}

TEST_F(HandOffScript, TheScriptIsNamedAfterTheLauncher) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"D:\\menu\\launcher.exe", L"C:\\a\\launcher.bat"},
      {L"D:\\menu\\Menu.v2.EXE", L"C:\\a\\Menu.v2.bat"},
      {L"D:\\menu\\noext", L"C:\\a\\noext.bat"},
  };
  for (const auto& [module, script] : cases) {
    FakePlatform p;
    p.modulePath = module;
    StartThroughScript(p.services, L"C:\\a\\setup.exe", L"");
    ASSERT_EQ(p.written.size(), 1u);
    EXPECT_EQ(p.written[0].path, script);
  }
}

TEST_F(HandOffScript, ATargetWithoutFolderOnAFixedDiskWritesBesideIt) {
  // (A target without a drive part goes to TEMP: see the table of script folders.)
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"C:setup.exe", L"C:\\launcher.bat"},  // the drive alone still gets its backslash
  };
  for (const auto& [target, script] : cases) {
    FakePlatform p;
    StartThroughScript(p.services, target, L"");
    ASSERT_EQ(p.written.size(), 1u) << ::testing::PrintToString(std::wstring(target));
    EXPECT_EQ(p.written[0].path, script);
  }
}

TEST_F(HandOffScript, WriteFailuresRaiseWithTheirText) {
  const struct {
    std::uint32_t systemCode, code;
    std::wstring message;
  } cases[] = {
      {2, 2, L"Fichier introuvable"},
      {3, 3, L"Nom de fichier incorrect"},
      {4, 4, L"Trop de fichiers ouverts"},
      {5, 5, L"Acc\u00e8s au fichier refus\u00e9"},
      {100, 100, L"Lecture au-del\u00e0 de la fin de fichier"},
      {101, 101, L"Disque plein"},
      {106, 106, L"Saisie num\u00e9rique incorrecte"},
      {32, 32, L"Erreur E/S 32"},
      {39, 101, L"Disque plein"},   // ERROR_HANDLE_DISK_FULL, also a short write
      {112, 101, L"Disque plein"},  // ERROR_DISK_FULL
  };
  for (const auto& c : cases) {
    FakePlatform p;
    p.writeError = c.systemCode;
    try {
      StartThroughScript(p.services, L"C:\\a\\setup.exe", L"");
      ADD_FAILURE() << "code " << c.systemCode << " raised nothing";
    } catch (const InOutFailure& failure) {
      EXPECT_EQ(failure.Message(), c.message) << "code " << c.systemCode;
      EXPECT_EQ(failure.Code(), c.code) << "code " << c.systemCode;
    }
    EXPECT_TRUE(p.hiddenRuns.empty());
  }
  EXPECT_EQ(FailureText(L"Disque plein"), L"Disque plein.");
  EXPECT_EQ(FailureText(L"Erreur E/S 32"), L"Erreur E/S 32.");
  EXPECT_EQ(FailureText(L"Fini."), L"Fini.");
  EXPECT_EQ(FailureText(L"Quoi ?"), L"Quoi ?.") << "'?' orders after '.'";
  EXPECT_EQ(FailureText(L"Fini !"), L"Fini !") << "'!' orders before '.'";
  EXPECT_EQ(FailureText(L""), L"");
}

TEST_F(HandOffScript, AScriptTheSystemWillNotRunIsRemovedAndRaised) {
  platform.hiddenRunResult = 0;  // WinExec: out of resources
  try {
    Start(L"C:\\Setup\\setup.exe", L"");
    ADD_FAILURE() << "the refused run raised nothing";
  } catch (const InOutFailure&) {
    ADD_FAILURE() << "an input/output failure for a script that was written";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(), L"Le script [C:\\Setup\\launcher.bat] n'a pas pu \u00eatre lanc\u00e9 (erreur 0).");
  }
  ASSERT_EQ(platform.written.size(), 1u);
  EXPECT_EQ(platform.deleted, (std::vector<std::wstring>{L"C:\\Setup\\launcher.bat"})) << "the unrun script";

  for (const std::uint32_t accepted : {32u, 33u, 42u}) {
    FakePlatform p;
    p.hiddenRunResult = accepted;
    EXPECT_EQ(StartThroughScript(p.services, L"C:\\Setup\\setup.exe", L""), LaunchOutcome::Started) << accepted;
    EXPECT_TRUE(p.deleted.empty()) << accepted;
  }
}

TEST(ResolveEnvFolderTest, OnlyKnownNamesWithAValue) {
  // Each of the 29 names resolves once its variable is set.
  for (const wchar_t* known :
       {L"ALLUSERSPROFILE", L"SYSDIR", L"WINDIR", L"APPDATA", L"CLIENTNAME", L"COMMONPROGRAMFILES", L"COMPUTERNAME",
        L"COMSPEC", L"HOMEDRIVE", L"HOMEPATH", L"LOGONSERVER", L"NUMBER_OF_PROCESSORS", L"OS", L"PATH", L"PATHEXT",
        L"PCTOOLSDIR", L"PROCESSOR_ARCHITECTURE", L"PROCESSOR_IDENTIFIER", L"PROCESSOR_LEVEL", L"PROCESSOR_REVISION",
        L"PROGRAMFILES", L"SESSIONNAME", L"SYSTEMDRIVE", L"SYSTEMROOT", L"TEMP", L"TMP", L"USERDOMAIN", L"USERNAME",
        L"USERPROFILE"}) {
    FakePlatform set;
    set.variables[known] = L"C:\\Dir";
    std::wstring name = known;
    EXPECT_TRUE(ResolveEnvFolder(set, name)) << ::testing::PrintToString(std::wstring(known));
    EXPECT_EQ(name, L"C:\\Dir\\");
  }

  FakePlatform p;
  p.variables = {{L"TEMP", L"C:\\Temp"}, {L"TMP", L"C:\\Tmp\\"}, {L"MYDIR", L"C:\\Mine"}, {L"WINDIR", L""}};
  const struct {
    const wchar_t* name;
    bool found;
    const wchar_t* result;
  } cases[] = {
      {L"TEMP", true, L"C:\\Temp\\"}, {L"temp", true, L"C:\\Temp\\"}, {L"TMP", true, L"C:\\Tmp\\"},
      {L"MYDIR", false, L"MYDIR"},     // exists, but not a known name
      {L"WINDIR", false, L"WINDIR"},   // known, empty value
      {L"APPDATA", false, L"APPDATA"}, // known, not set
  };
  for (const auto& c : cases) {
    std::wstring name = c.name;
    EXPECT_EQ(ResolveEnvFolder(p, name), c.found) << ::testing::PrintToString(std::wstring(c.name));
    EXPECT_EQ(name, c.result);
  }
  EXPECT_EQ(AddBackslash(L""), L"");
  EXPECT_EQ(AddBackslash(L"C:"), L"C:\\");
}

}  // namespace
