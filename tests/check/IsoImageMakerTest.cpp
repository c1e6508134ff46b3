// The Linux image maker on real folders: what it writes is read back by the
// same library's reading side, a change to the folder between writing and
// reading back fails the run and leaves no image, and what an image cannot
// hold (or where it must not be written) is refused before anything is
// written. tests/check/image_test.sh lists the images with other readers.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "check/AutorunFile.h"
#include "check/Utf8.h"
#include "check/posix/IsoImageMaker.h"
#include "check/posix/IsoReadBack.h"

namespace {

namespace fs = std::filesystem;

class IsoImageMakerTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "image-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work_ = pattern;
    folder_ = work_ / "cdroot";
    Write("start.ini", "[Application]\r\nTitre=Poste\r\n");
    Write("Outils r\xc3\xa9seau/setup.exe", std::string(5000, 'x'));
    Write("docs/Guide d'installation du poste \xe2\x80\x93 version compl\xc3\xa8te.html", "<html>");
    Write("vide/.keep", "");
    Touch("Outils r\xc3\xa9seau/setup.exe", 1614834367);  // 2021-03-04 05:06:07 UTC
  }
  void TearDown() override { fs::remove_all(work_); }

  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories((folder_ / relative).parent_path());
    std::ofstream(folder_ / relative, std::ios::binary) << bytes;
  }
  void Touch(const std::string& relative, std::time_t when) {
    utimbuf times{when, when};
    ASSERT_EQ(utime((folder_ / relative).c_str(), &times), 0);
  }
  ImageRequest Request(const std::string& name = "out.iso") const {
    return {FromUtf8(folder_.string() + "/"), FromUtf8((work_ / name).string()), L"Poste été", std::nullopt};
  }
  bool Left(const std::string& name) const { return fs::exists(work_ / name) || fs::exists(work_ / (name + ".part")); }

  fs::path work_, folder_;
  IsoImageMaker maker_;
};

TEST_F(IsoImageMakerTest, WritesWhatItReadsBack) {
  ImageRequest request = Request();
  request.autorun = AutorunFileBytes(L"Poste été");
  const ImageResult result = maker_.Make(request);
  ASSERT_TRUE(result.written) << ToUtf8(result.problem);
  EXPECT_EQ(result.files, 5u);  // autorun.inf counted
  EXPECT_EQ(result.folders, 3u);
  EXPECT_EQ(result.bytes, 28u + 5000 + 6 + 0 + request.autorun->size());
  EXPECT_EQ(result.imageBytes % 2048, 0u);
  EXPECT_EQ(result.imageBytes, static_cast<std::uint64_t>(fs::file_size(work_ / "out.iso")));
  EXPECT_FALSE(fs::exists(work_ / "out.iso.part"));
  EXPECT_EQ(result.isoLabel, L"POSTE__T_");  // what libisofs makes of it in d-characters

  IsoLibrary library;
  const IsoReadBack back = ReadIsoBack(library, (work_ / "out.iso").string());
  ASSERT_EQ(back.problem, L"");
  EXPECT_EQ(back.jolietLabel, L"Poste été");
  for (const auto* tree : {&back.joliet, &back.rockRidge}) {
    bool found = false;
    for (const TreeEntry& e : *tree) {
      if (e.path != "Outils r\xc3\xa9seau/setup.exe") continue;
      found = true;
      EXPECT_EQ(e.size, 5000u);
      EXPECT_EQ(e.mtime, 1614834367);
    }
    EXPECT_TRUE(found);
  }
  // The folder is left as it was.
  EXPECT_FALSE(fs::exists(folder_ / "autorun.inf"));
}

TEST_F(IsoImageMakerTest, AFolderChangedBeforeTheReadBackFailsTheRunAndLeavesNoImage) {
  const std::string file = "Outils r\xc3\xa9seau/setup.exe";
  const struct {
    const char* what;
    std::function<void()> change;
    std::wstring told;
  } cases[] = {
      {"a file grown", [&] { std::ofstream(folder_ / file, std::ios::app) << "more"; },
       L"\"Outils réseau/setup.exe\" holds 5004 bytes in the folder, 5000 in the image (Joliet tree)"},
      // Replaced by a file of the same size: only its date tells.
      {"a file replaced", [&] { Write(file, std::string(5000, 'y')); Touch(file, 1700000000); },
       L"\"Outils réseau/setup.exe\" was last written at 1700000000 (seconds since 1970, UTC) in the folder, at "
       L"1614834367 in the image (Joliet tree)"},
      {"a file added", [&] { Write("docs/late.txt", "late"); }, L"\"docs/late.txt\" is in the folder, not in the image's Joliet tree"},
      {"a file removed", [&] { fs::remove(folder_ / "start.ini"); }, L"\"start.ini\" is in the image's Joliet tree, not in the folder"},
  };
  for (const auto& c : cases) {
    TearDown();  // each case on a folder of its own
    SetUp();
    maker_.afterWrite = c.change;
    const ImageResult result = maker_.Make(Request());
    EXPECT_FALSE(result.written) << c.what;
    EXPECT_NE(result.problem.find(L"what was read back differs from the folder:"), std::wstring::npos) << c.what;
    EXPECT_NE(result.problem.find(c.told), std::wstring::npos) << c.what << ": " << ToUtf8(result.problem);
    EXPECT_NE(result.problem.find(L"Rock Ridge tree"), std::wstring::npos) << c.what;
    EXPECT_FALSE(Left("out.iso")) << c.what;
  }
}

TEST_F(IsoImageMakerTest, AnImageCutShortFailsTheRun) {
  maker_.afterWrite = [&] { fs::resize_file(work_ / "out.iso.part", fs::file_size(work_ / "out.iso.part") - 2048); };
  const ImageResult result = maker_.Make(Request());
  EXPECT_FALSE(result.written);
  EXPECT_NE(result.problem.find(L"the image file holds"), std::wstring::npos) << ToUtf8(result.problem);
  EXPECT_FALSE(Left("out.iso"));
}

TEST_F(IsoImageMakerTest, RefusesWhatAnImageCannotHoldBeforeWritingAnything) {
  const struct {
    const char* what;
    std::function<void()> make;
    std::wstring told;
  } cases[] = {
      {"a link to nothing", [&] { fs::create_symlink("absent", folder_ / "docs/lien"); }, L"\"docs/lien\" is a link to nothing"},
      {"a link loop", [&] { fs::create_directory_symlink("..", folder_ / "docs/boucle"); },
       L"\"docs/boucle\" is a link to a folder that holds it"},
      {"a pipe", [&] { ASSERT_EQ(mkfifo((folder_ / "tube").c_str(), 0600), 0); }, L"\"tube\" is neither a file nor a folder"},
      {"a name that is not UTF-8", [&] { Write("nom\xe9.txt", "x"); }, L"has a name that is not UTF-8"},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    c.make();
    const ImageResult result = maker_.Make(Request());
    EXPECT_FALSE(result.written) << c.what;
    EXPECT_NE(result.problem.find(c.told), std::wstring::npos) << c.what << ": " << ToUtf8(result.problem);
    EXPECT_FALSE(Left("out.iso")) << c.what;
  }
}

TEST_F(IsoImageMakerTest, WritesOverNothingAndNotInsideTheFolder) {
  const std::wstring folder = FromUtf8(folder_.string() + "/");
  EXPECT_FALSE(maker_.Refusal(folder, FromUtf8((work_ / "out.iso").string())));
  std::ofstream(work_ / "there.iso") << "mine";
  std::ofstream(work_ / "stopped.iso.part") << "mine";
  const struct {
    std::string output;
    std::wstring told;
  } cases[] = {
      {(work_ / "there.iso").string(), L"exists: remove it first"},
      {(work_ / "stopped.iso").string(), L"stopped.iso.part\" exists"},
      {(folder_ / "docs/in.iso").string(), L"lies inside the folder the image holds"},
      {(folder_ / "in.iso").string(), L"lies inside the folder the image holds"},
      {(work_ / "absent/out.iso").string(), L"does not exist"},
  };
  for (const auto& c : cases) {
    const std::optional<std::wstring> refusal = maker_.Refusal(folder, FromUtf8(c.output));
    ASSERT_TRUE(refusal) << c.output;
    EXPECT_NE(refusal->find(c.told), std::wstring::npos) << ToUtf8(*refusal);
  }
  EXPECT_EQ(fs::file_size(work_ / "there.iso"), 4u);
}

}  // namespace
