// The Linux file probe finds a menu's Windows paths in a real folder tree the
// way Windows will find them on the medium.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CheckFixtures.h"
#include "check/MenuTree.h"
#include "check/Utf8.h"
#include "check/posix/PosixFileProbe.h"

namespace {

namespace fs = std::filesystem;

class PosixFileProbeTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "probe-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    Write("Setup/SETUP.exe", "exe");
    Write("Setup/readme.txt", "text");
    Write("Install\xc3\xa9/setup.exe", "exe");
    Write("doc/Guide.PDF", "pdf");
    Write("old.exe", "exe");
    utimbuf old{};
    old.actime = old.modtime = 157766400;  // 1975-01-01
    ASSERT_EQ(utime((root_ / "old.exe").c_str(), &old), 0);
  }
  void TearDown() override { fs::remove_all(root_); }

  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
  }
  // The launcher folder + a Windows path, as the checker joins them.
  std::wstring In(const std::wstring& windowsPath) const { return FromUtf8(root_.string()) + L"/" + windowsPath; }

  fs::path root_;
  PosixFileProbe probe_;
};

TEST_F(PosixFileProbeTest, FindsNamesAsWindowsDoes) {
  const struct {
    std::wstring path;
    FoundKind found;
  } cases[] = {
      {L"setup\\setup.exe", FoundKind::File},
      {L"SETUP\\Setup.Exe", FoundKind::File},
      {L"setup/setup.exe", FoundKind::File},
      {L".\\setup\\setup.exe", FoundKind::File},
      {L"doc\\..\\setup\\.\\setup.exe", FoundKind::File},
      {L"install\u00c9\\SETUP.EXE", FoundKind::File},  // Latin-1 letters fold too
      {L"setup\\*.exe", FoundKind::File},
      {L"setup\\s?tup.EXE", FoundKind::File},
      {L"setup\\*.msi", FoundKind::Nothing},
      {L"setup\\s*p.E?E", FoundKind::File},
      {L"setup\\**up*.exe*", FoundKind::File},
      {L"setup\\*t*x*t", FoundKind::File},
      {L"setup\\*.ex", FoundKind::Nothing},
      {L"setup\\setup.exe?", FoundKind::Nothing},
      {L"setup", FoundKind::Folder},
      {L"setup\\", FoundKind::Folder},
      {L"setup\\setup.exe\\more", FoundKind::Nothing},
      {L"setup\\setup", FoundKind::Nothing},
      {L"Setup\\SETUP.exe /S", FoundKind::Nothing},
      {L"old.exe", FoundKind::FileOutsideDates},
      {L"C:\\Windows\\notepad.exe", FoundKind::Nothing},
      {L"", FoundKind::Folder},  // the launcher folder itself
  };
  for (const auto& c : cases) EXPECT_EQ(probe_.Find(In(c.path)), c.found) << ::testing::PrintToString(ToUtf8(c.path));
}

// Stars are matched without trying every way they can share out a name:
// thirty of them against a name they cannot match end at once (the number
// of ways is past 10^30).
TEST_F(PosixFileProbeTest, ManyWildcardsEndAtOnce) {
  Write("long/" + std::string(200, 'a') + ".txt", "x");
  std::wstring pattern;
  for (int i = 0; i < 30; ++i) pattern += L"*a";
  EXPECT_EQ(probe_.Find(In(L"long\\" + pattern + L"*b")), FoundKind::Nothing);
  EXPECT_EQ(probe_.Find(In(L"long\\" + pattern + L"*.txt")), FoundKind::File);
}

// What is neither a file nor a folder (a device reached through "..", a
// pipe) is nothing the launcher's test finds on a medium: not found, never
// read, and never waited for.
TEST_F(PosixFileProbeTest, DevicesAndPipesAreNotFiles) {
  ASSERT_EQ(mkfifo((root_ / "pipe.ini").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", root_ / "zero.ini");
  std::wstring climb;
  for (const auto& part : root_) {
    (void)part;
    climb += L"..\\";
  }
  for (const std::wstring& path : {std::wstring(L"pipe.ini"), std::wstring(L"zero.ini"), climb + L"dev\\zero", climb + L"dev\\null"}) {
    SCOPED_TRACE(::testing::PrintToString(ToUtf8(path)));
    EXPECT_EQ(probe_.Find(In(path)), FoundKind::Nothing);
    EXPECT_EQ(probe_.ReadBytes(In(path), 100), std::nullopt);
  }

  // A menu that names one, as a Menu and as an Action: the launcher's answer.
  Write("start.ini", "[Application]\r\nNbProgs=2\r\n[Programme_1]\r\nMenu=pipe.ini\r\n[Programme_2]\r\nAction=" +
                         ToUtf8(climb) + "dev\\zero\r\n");
  const MenuTree tree = CheckMenuTree(probe_, In(L"start.ini"), In(L""));
  ASSERT_EQ(tree.menus.size(), 1u);
  const MenuReport& report = tree.menus[0].report;
  ASSERT_EQ(report.entries.size(), 2u);
  EXPECT_EQ(CodesOf(report.entries[0].errors), Codes{"menu-missing"});
  EXPECT_EQ(CodesOf(report.entries[1].errors), Codes{"target-missing"});
  EXPECT_EQ(CheckMenu(probe_, In(climb + L"dev\\zero"), In(L"")).errors[0].code, "file-missing");
}

TEST_F(PosixFileProbeTest, PrefersTheExactSpelling) {
  Write("Setup/setup.exe", "lower");  // Linux can hold both spellings
  EXPECT_EQ(probe_.ReadBytes(In(L"Setup\\setup.exe"), 100), "lower");
  EXPECT_EQ(probe_.ReadBytes(In(L"Setup\\SETUP.exe"), 100), "exe");
}

TEST_F(PosixFileProbeTest, ReadsBytesUpToTheLimit) {
  EXPECT_EQ(probe_.ReadBytes(In(L"DOC\\guide.pdf"), 100), "pdf");
  EXPECT_EQ(probe_.ReadBytes(In(L"doc\\guide.pdf"), 2), "pd");
  EXPECT_EQ(probe_.ReadBytes(In(L"doc\\absent.pdf"), 100), std::nullopt);
  EXPECT_EQ(probe_.ReadBytes(In(L"doc"), 100), std::nullopt);
  EXPECT_TRUE(probe_.IsFolder(In(L"DOC")));
  EXPECT_FALSE(probe_.IsFolder(In(L"doc\\guide.pdf")));
}

TEST_F(PosixFileProbeTest, FullPathsOfTheCheckersArguments) {
  const fs::path before = fs::current_path();
  fs::current_path(root_);
  const std::wstring here = FromUtf8(fs::current_path().string());
  EXPECT_EQ(probe_.FullPath(L"Setup"), here + L"/Setup");
  EXPECT_EQ(probe_.FullPath(L"./Setup/./start.ini"), here + L"/Setup/start.ini");
  EXPECT_EQ(probe_.FullPath(L"."), here + L"/");
  EXPECT_EQ(probe_.FullPath(L"/media/cd/"), L"/media/cd/");
  fs::current_path(before);
}

}  // namespace
