// Which picture the configuration names as the window's skin.
#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"
#include "ui/uMain.h"

namespace {

const std::wstring kIni = L"D:\\menu\\start.ini";

TEST(SkinPath, JoinsTheNamedFileToTheLauncherFolder) {
  const struct {
    const char* what;
    const wchar_t* commandLine;
    std::wstring configuration;  // the file that exists and holds the key
    const wchar_t* value;        // of Skin, or null when the key is absent
    std::wstring existing;       // the picture that exists, or empty
    std::wstring expected;
  } cases[] = {
      {"named and present", L"launcher.exe", kIni, L"skins\\sombre.bmp", L"D:\\menu\\skins\\sombre.bmp",
       L"D:\\menu\\skins\\sombre.bmp"},
      {"in the launcher folder", L"launcher.exe", kIni, L"mine.bmp", L"D:\\menu\\mine.bmp", L"D:\\menu\\mine.bmp"},
      {"from the configuration of argument 1", L"launcher.exe sub\\autre.ini 2", L"D:\\menu\\sub\\autre.ini",
       L"skin.bmp", L"D:\\menu\\skin.bmp", L"D:\\menu\\skin.bmp"},
      {"named but missing", L"launcher.exe", kIni, L"skins\\absent.bmp", L"", L""},
      {"key absent", L"launcher.exe", kIni, nullptr, L"D:\\menu\\skin.bmp", L""},
      {"key empty", L"launcher.exe", kIni, L"", L"D:\\menu\\", L""},
      {"absolute name, joined as plain text", L"launcher.exe", kIni, L"C:\\skin.bmp", L"C:\\skin.bmp", L""},
  };
  for (const auto& c : cases) {
    FakePlatform platform;
    platform.existingFiles.insert(c.configuration);
    if (!c.existing.empty()) platform.existingFiles.insert(c.existing);
    if (c.value) platform.SetProfile(c.configuration, L"Application", L"Skin", c.value);
    const TfMain form(platform.services, CommandLine(c.commandLine));
    EXPECT_EQ(form.SkinPath(), c.expected) << c.what;
  }
}

TEST(SkinPath, AbsoluteNamesAreLookedForInsideTheLauncherFolder) {
  FakePlatform platform;
  platform.existingFiles.insert(kIni);
  platform.SetProfile(kIni, L"Application", L"Skin", L"C:\\skin.bmp");
  const TfMain form(platform.services, CommandLine(L"launcher.exe"));
  form.SkinPath();
  const std::vector<std::wstring> expected = {kIni, L"D:\\menu\\C:\\skin.bmp"};
  EXPECT_EQ(platform.fileChecks, expected);
}

TEST(SkinPath, WithoutAConfigurationNothingIsRead) {
  FakePlatform platform;
  platform.existingFiles.insert(L"D:\\menu\\skin.bmp");
  const TfMain form(platform.services, CommandLine(L"launcher.exe"));
  EXPECT_EQ(form.SkinPath(), L"");
  EXPECT_EQ(platform.profileReads, 0);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(platform.terminates, 0) << "ending is the creation sequence's business";
}

TEST(SkinPath, LeavesTheConfigurationNameToTheCreationSequence) {
  FakePlatform platform;
  platform.existingFiles.insert(L"D:\\menu\\autre.ini");
  uMain::IniFileName = L"start.ini";
  const TfMain form(platform.services, CommandLine(L"launcher.exe autre.ini"));
  form.SkinPath();
  EXPECT_EQ(uMain::IniFileName, L"start.ini");
}

}  // namespace
