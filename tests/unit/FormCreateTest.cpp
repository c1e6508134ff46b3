// The creation sequence against the fake; the same sequence runs against
// real profile files in the Wine-layer tests.
#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"
#include "ui/uMain.h"

namespace {

const std::wstring kIni = L"D:\\menu\\start.ini";

class FormCreateSequence : public ::testing::Test {
protected:
  FakePlatform platform;

  std::unique_ptr<TfMain> Create(const wchar_t* commandLine) {
    auto form = std::make_unique<TfMain>(platform.services, CommandLine(commandLine));
    form->ImStartup.SetSize(648, 739);
    form->FormCreate();
    return form;
  }
};

TEST_F(FormCreateSequence, MissingFileEndsWithoutReading) {
  auto form = Create(L"launcher.exe");
  EXPECT_EQ(platform.terminates, 1);
  EXPECT_EQ(platform.profileReads, 0);
  EXPECT_TRUE(platform.messages.empty());
  ASSERT_NE(uMain::LaunchedList, nullptr) << "the rest of the sequence still runs";
  EXPECT_EQ(form->ClientWidth(), 648);
  EXPECT_EQ(form->ClientHeight(), 739);
}

TEST_F(FormCreateSequence, ChoosesTheConfigurationFromArgumentOne) {
  const std::pair<const wchar_t*, std::wstring> cases[] = {
      {L"launcher.exe", L"D:\\menu\\start.ini"},
      {L"launcher.exe autre.ini", L"D:\\menu\\autre.ini"},
      {L"launcher.exe sub\\m.ini 2", L"D:\\menu\\sub\\m.ini"},
      {L"launcher.exe D:\\x.ini", L"D:\\menu\\D:\\x.ini"},  // joined as plain text
  };
  for (const auto& [line, path] : cases) {
    platform.fileChecks.clear();
    auto form = Create(line);
    ASSERT_FALSE(platform.fileChecks.empty());
    EXPECT_EQ(platform.fileChecks.front(), path);
  }
}

TEST_F(FormCreateSequence, FillsThreeRowsAndHidesTheRest) {
  platform.existingFiles.insert(kIni);
  platform.SetProfile(kIni, L"application", L"titre", L"Mon menu");
  platform.SetProfile(kIni, L"Application", L"NbProgs", L"3");
  for (int n = 1; n <= 3; ++n) {
    platform.SetProfile(kIni, L"Programme_" + std::to_wstring(n), L"Titre", L"Entr\u00e9e " + std::to_wstring(n));
    platform.SetProfile(kIni, L"Programme_" + std::to_wstring(n), L"Hint", n == 2 ? L"astuce" : L"");
  }
  auto form = Create(L"launcher.exe");
  EXPECT_EQ(platform.terminates, 0);
  EXPECT_EQ(form->lTitre.Caption(), L"Mon menu");
  for (int i = 0; i < kRowCount; ++i) {
    const Label& row = *form->lProg[i];
    EXPECT_EQ(row.Visible(), i < 3) << "row " << i + 1;
    if (i < 3) {
      EXPECT_EQ(row.Caption(), L"Entr\u00e9e " + std::to_wstring(i + 1));
      EXPECT_EQ(row.EntryNumber(), i + 1);
      EXPECT_EQ(row.ShowHint(), i == 1);
    }
  }
  EXPECT_FALSE(form->tmrRunProgram.Enabled());
}

TEST_F(FormCreateSequence, NoEntriesLeavesTheDesignRows) {
  for (const wchar_t* count : {L"", L"0", L"-3", L"trois"}) {
    platform.existingFiles.insert(kIni);
    platform.SetProfile(kIni, L"Application", L"NbProgs", count);
    auto form = Create(L"launcher.exe");
    EXPECT_EQ(form->lTitre.Caption(), L"S\u00e9lectionner l'action \u00e0 effectuer");
    for (int i = 0; i < kRowCount; ++i) {
      EXPECT_EQ(form->lProg[i]->Visible(), i < 6);
      EXPECT_EQ(form->lProg[i]->EntryNumber(), 0);
    }
  }
}

TEST_F(FormCreateSequence, AHugeCountStillShowsTenRows) {
  platform.existingFiles.insert(kIni);
  platform.SetProfile(kIni, L"Application", L"NbProgs", L"2147483647");
  auto form = Create(L"launcher.exe");
  // The title, the count, the four text colours, and a tip and a caption per row.
  EXPECT_LE(platform.profileReads, 2 + 4 + 2 * kRowCount);
  for (int i = 0; i < kRowCount; ++i) EXPECT_EQ(form->lProg[i]->EntryNumber(), i + 1);
}

TEST_F(FormCreateSequence, ArgumentTwoArmsTheTimer) {
  platform.existingFiles.insert(kIni);
  EXPECT_TRUE(Create(L"launcher.exe start.ini 2")->tmrRunProgram.Enabled());
  EXPECT_TRUE(Create(L"launcher.exe start.ini x")->tmrRunProgram.Enabled()) << "any argument 2 arms it";
  EXPECT_FALSE(Create(L"launcher.exe start.ini")->tmrRunProgram.Enabled());
  EXPECT_FALSE(Create(L"launcher.exe \"\" 2")->tmrRunProgram.Enabled()) << "\"\" is skipped, so 2 is argument 1";
}

}  // namespace
