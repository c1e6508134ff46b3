// The file operations against real files: the file-exists rule, writing the
// script file, deleting, drive types and short paths.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "TempFolder.h"
#include "platform/win32/Win32Operations.h"

namespace {

// Sets the last-write time to noon, 1 July of `year`, local time.
void SetLastWriteYear(const std::wstring& path, WORD year) {
  SYSTEMTIME when{};
  when.wYear = year;
  when.wMonth = 7;
  when.wDay = 1;
  when.wHour = 12;
  FILETIME local{}, utc{};
  ASSERT_TRUE(SystemTimeToFileTime(&when, &local));
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
  const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  const BOOL set = SetFileTime(file, nullptr, nullptr, &utc);
  CloseHandle(file);
  ASSERT_TRUE(set) << "error " << GetLastError();
}

// The name of the first entry a search finds, as the rule sees it.
std::wstring FirstFound(const std::wstring& pattern) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return L"";
  FindClose(search);
  return found.cFileName;
}

class FileOperations : public testing::Test {
protected:
  TempFolder folder_;
  Win32Operations operations_;
};

// --- File exists ------------------------------------------------------------

struct ExistsCase {
  const char* label;
  void (*prepare)(const TempFolder&);
  std::wstring asked;  // relative to the folder
  bool exists;
};

void PrintTo(const ExistsCase& c, std::ostream* out) { *out << c.label; }

class FileExistsRule : public FileOperations, public testing::WithParamInterface<ExistsCase> {};

TEST_P(FileExistsRule, OnlyFilesWithADosDate) {
  GetParam().prepare(folder_);
  EXPECT_EQ(operations_.FileExists(folder_ / GetParam().asked), GetParam().exists);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FileExistsRule,
    testing::Values(
        ExistsCase{"NormalFile", [](const TempFolder& f) { f.Write(L"setup.exe", "MZ"); }, L"setup.exe", true},
        ExistsCase{"EmptyFile", [](const TempFolder& f) { f.Write(L"vide.txt", ""); }, L"vide.txt", true},
        ExistsCase{"NameIgnoresCase", [](const TempFolder& f) { f.Write(L"setup.exe", "MZ"); }, L"SETUP.EXE", true},
        ExistsCase{"Folder", [](const TempFolder& f) { f.MakeFolder(L"sub"); }, L"sub", false},
        ExistsCase{"Missing", [](const TempFolder& f) { f.Write(L"autre.txt", "x"); }, L"absent.txt", false},
        ExistsCase{"MissingFolderPart", [](const TempFolder&) {}, L"nowhere\\setup.exe", false},
        ExistsCase{"WildcardMatchesAFile", [](const TempFolder& f) { f.Write(L"menu.ini", "x"); }, L"*.ini", true},
        ExistsCase{"QuestionMarkWildcard", [](const TempFolder& f) { f.Write(L"menu.ini", "x"); }, L"men?.ini",
                   true},
        ExistsCase{"WildcardMatchesNothing", [](const TempFolder& f) { f.Write(L"menu.ini", "x"); }, L"*.exe",
                   false},
        ExistsCase{"Written1979",
                   [](const TempFolder& f) {
                     f.Write(L"old.txt", "x");
                     SetLastWriteYear(f / L"old.txt", 1979);
                   },
                   L"old.txt", false},
        ExistsCase{"Written1980",
                   [](const TempFolder& f) {
                     f.Write(L"old.txt", "x");
                     SetLastWriteYear(f / L"old.txt", 1980);
                   },
                   L"old.txt", true},
        ExistsCase{"Written2107",
                   [](const TempFolder& f) {
                     f.Write(L"late.txt", "x");
                     SetLastWriteYear(f / L"late.txt", 2107);
                   },
                   L"late.txt", true},
        ExistsCase{"Written2108",
                   [](const TempFolder& f) {
                     f.Write(L"late.txt", "x");
                     SetLastWriteYear(f / L"late.txt", 2108);
                   },
                   L"late.txt", false}),
    [](const testing::TestParamInfo<ExistsCase>& info) { return std::string(info.param.label); });

TEST_F(FileOperations, WildcardWhoseFirstEntryIsAFolderFindsNothing) {
  folder_.MakeFolder(L"a.ini");
  folder_.Write(L"b.ini", "x");
  ASSERT_EQ(FirstFound(folder_ / L"*.ini"), L"a.ini") << "the folder must be the first entry found";
  EXPECT_FALSE(operations_.FileExists(folder_ / L"*.ini"));
}

TEST_F(FileOperations, WildcardWhoseFirstEntryIsTooOldFindsNothing) {
  folder_.Write(L"a.ini", "x");
  SetLastWriteYear(folder_ / L"a.ini", 1979);
  folder_.Write(L"b.ini", "x");
  ASSERT_EQ(FirstFound(folder_ / L"*.ini"), L"a.ini");
  EXPECT_FALSE(operations_.FileExists(folder_ / L"*.ini"));
}

TEST_F(FileOperations, StarAloneFirstFindsTheFolderItself) {
  // "." comes first in a folder that is not a drive's root.
  folder_.Write(L"a.ini", "x");
  ASSERT_EQ(FirstFound(folder_ / L"*"), L".");
  EXPECT_FALSE(operations_.FileExists(folder_ / L"*"));
}

// --- Writing the script file -------------------------------------------------

TEST_F(FileOperations, WriteNewFileWritesTheExactBytes) {
  // CR LF kept as they are, bytes above 127 and a NUL untouched.
  const std::string bytes = std::string("If exist \"C:\\Install\x82\\setup.exe\" Goto 1 else goto Fin\r\n\r\n:1\r\n") +
                            std::string(1, '\0') + "\xFF\r\nexit\r\n";
  EXPECT_EQ(operations_.WriteNewFile(folder_ / L"launcher.bat", bytes), 0u);
  std::string back;
  ASSERT_TRUE(ReadWholeFile(folder_ / L"launcher.bat", back));
  EXPECT_EQ(back, bytes);
}

TEST_F(FileOperations, WriteNewFileWritesLargeContentWhole) {
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7);
  EXPECT_EQ(operations_.WriteNewFile(folder_ / L"big.bin", bytes), 0u);
  std::string back;
  ASSERT_TRUE(ReadWholeFile(folder_ / L"big.bin", back));
  EXPECT_EQ(back.size(), bytes.size());
  EXPECT_TRUE(back == bytes);
}

TEST_F(FileOperations, WriteNewFileWithNoBytesLeavesAnEmptyFile) {
  EXPECT_EQ(operations_.WriteNewFile(folder_ / L"launcher.bat", ""), 0u);
  std::string back = "not read";
  ASSERT_TRUE(ReadWholeFile(folder_ / L"launcher.bat", back));
  EXPECT_EQ(back, "");
}

TEST_F(FileOperations, WriteNewFileInAMissingFolderGivesPathNotFound) {
  EXPECT_EQ(operations_.WriteNewFile(folder_ / L"absent\\launcher.bat", "exit\r\n"),
            static_cast<std::uint32_t>(ERROR_PATH_NOT_FOUND));
}

// Whatever stands at the script's path is never opened: not a file someone
// else may write, nor a read-only one, nor one held open, nor a folder.
TEST_F(FileOperations, WriteNewFileNeverOpensWhatIsAlreadyThere) {
  const struct {
    const char* what;
    void (*prepare)(const TempFolder&);
  } cases[] = {
      {"a file", [](const TempFolder& f) { f.Write(L"launcher.bat", "old"); }},
      {"a read-only file",
       [](const TempFolder& f) {
         f.Write(L"launcher.bat", "old");
         SetFileAttributesW((f / L"launcher.bat").c_str(), FILE_ATTRIBUTE_READONLY);
       }},
      {"a folder", [](const TempFolder& f) { f.MakeFolder(L"launcher.bat"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder{L"new file"};
    c.prepare(folder);
    EXPECT_EQ(operations_.WriteNewFile(folder / L"launcher.bat", "exit\r\n"), static_cast<std::uint32_t>(ERROR_FILE_EXISTS));
    EXPECT_FALSE(operations_.WroteThisRun(folder / L"launcher.bat"));
    std::string back;
    if (ReadWholeFile(folder / L"launcher.bat", back)) {
      EXPECT_EQ(back, "old");
    }
  }
  // One held open, as cmd holds a running script under Wine.
  folder_.Write(L"launcher.bat", "old");
  const HANDLE held = CreateFileW((folder_ / L"launcher.bat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(operations_.WriteNewFile(folder_ / L"launcher.bat", "exit\r\n"), static_cast<std::uint32_t>(ERROR_FILE_EXISTS));
  CloseHandle(held);
  std::string back;
  ASSERT_TRUE(ReadWholeFile(folder_ / L"launcher.bat", back));
  EXPECT_EQ(back, "old");
}

TEST_F(FileOperations, WroteThisRunKnowsOnlyTheFilesItCreated) {
  ASSERT_EQ(operations_.WriteNewFile(folder_ / L"launcher.bat", "exit\r\n"), 0u);
  folder_.Write(L"autre.bat", "exit\r\n");
  EXPECT_TRUE(operations_.WroteThisRun(folder_ / L"launcher.bat"));
  EXPECT_TRUE(operations_.WroteThisRun(folder_ / L"LAUNCHER.BAT")) << "names compare as Windows compares them";
  EXPECT_TRUE(operations_.WroteThisRun(folder_ / L".\\launcher.bat"));
  EXPECT_FALSE(operations_.WroteThisRun(folder_ / L"autre.bat"));
  EXPECT_FALSE(operations_.WroteThisRun(folder_ / L"absent.bat"));
}

TEST_F(FileOperations, ReadSmallFileReadsOnlyFilesUpToItsLimit) {
  folder_.Write(L"launcher.bat", "exit\r\n");
  folder_.MakeFolder(L"dossier.bat");
  EXPECT_EQ(operations_.ReadSmallFile(folder_ / L"launcher.bat", 6), std::optional<std::string>("exit\r\n"));
  EXPECT_EQ(operations_.ReadSmallFile(folder_ / L"launcher.bat", 5), std::nullopt);
  EXPECT_EQ(operations_.ReadSmallFile(folder_ / L"absent.bat", 100), std::nullopt);
  EXPECT_EQ(operations_.ReadSmallFile(folder_ / L"dossier.bat", 100), std::nullopt);
}

// --- Deleting ---------------------------------------------------------------

TEST_F(FileOperations, RemoveFileDeletesTheFile) {
  folder_.Write(L"launcher.bat", "exit\r\n");
  operations_.RemoveFile(folder_ / L"launcher.bat");
  EXPECT_EQ(GetFileAttributesW((folder_ / L"launcher.bat").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileOperations, RemoveFileOfAMissingFileIsHarmless) {
  folder_.Write(L"other.txt", "x");
  operations_.RemoveFile(folder_ / L"launcher.bat");
  operations_.RemoveFile(folder_ / L"absent\\launcher.bat");
  EXPECT_NE(GetFileAttributesW((folder_ / L"other.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  // The script is then written as if nothing had happened.
  EXPECT_EQ(operations_.WriteNewFile(folder_ / L"launcher.bat", "exit\r\n"), 0u);
}

// --- Drive types ------------------------------------------------------------

TEST_F(FileOperations, DriveTypes) {
  EXPECT_EQ(operations_.DriveTypeOf(L"C:"), DriveType::Fixed);
  EXPECT_EQ(operations_.DriveTypeOf(L"c:"), DriveType::Fixed);
  // No drive part names no drive, whatever the current directory's drive is
  // (Wine maps the tests' folder through Z:, which it reports as fixed).
  ASSERT_EQ(GetDriveTypeW(nullptr), static_cast<UINT>(DRIVE_FIXED));
  EXPECT_EQ(operations_.DriveTypeOf(L""), DriveType::NoRoot);
  // A drive letter the prefix does not map.
  EXPECT_EQ(operations_.DriveTypeOf(L"Q:"), DriveType::NoRoot);
  // Wine 8 answers "no root" for any share name (measured); Windows says
  // "remote" for a share that exists.
  EXPECT_EQ(operations_.DriveTypeOf(L"\\\\server\\share"), DriveType::NoRoot);
}

// --- Short paths ------------------------------------------------------------

std::wstring LongPathOf(const std::wstring& path) {
  wchar_t buffer[MAX_PATH * 4];
  const DWORD length = GetLongPathNameW(path.c_str(), buffer, MAX_PATH * 4);
  return std::wstring(buffer, length);
}

TEST_F(FileOperations, ShortPathOfAFolderOutsideTheOemCodePage) {
  // "Ł" has no form in the OEM code page 437; its 8.3 name has.
  folder_.Write(L"\u0141\u00f3d\u017a install\\setup.exe", "MZ");
  const std::wstring full = folder_ / L"\u0141\u00f3d\u017a install\\setup.exe";
  const std::optional<std::wstring> shortPath = operations_.ShortPath(full);
  ASSERT_TRUE(shortPath.has_value());
  EXPECT_NE(*shortPath, full);
  EXPECT_TRUE(operations_.ToOem(*shortPath).has_value()) << testing::PrintToString(*shortPath);
  EXPECT_TRUE(operations_.FileExists(*shortPath));
  EXPECT_EQ(LongPathOf(*shortPath), full);
}

TEST_F(FileOperations, ShortPathOfAMissingPathIsNothing) {
  EXPECT_EQ(operations_.ShortPath(folder_ / L"absent\\setup.exe"), std::nullopt);
}

TEST_F(FileOperations, ShortPathOfAnOemPathNamesTheSameFile) {
  folder_.Write(L"Install\u00e9\\setup.exe", "MZ");
  const std::optional<std::wstring> shortPath = operations_.ShortPath(folder_ / L"Install\u00e9\\setup.exe");
  ASSERT_TRUE(shortPath.has_value());
  EXPECT_TRUE(operations_.ToOem(*shortPath).has_value());
  EXPECT_EQ(LongPathOf(*shortPath), folder_ / L"Install\u00e9\\setup.exe");
}

}  // namespace
