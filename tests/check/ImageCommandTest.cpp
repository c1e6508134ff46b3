// launcher-check --image apart from the file system: the options, the label,
// the autorun.inf, and the rule that nothing is asked of the image maker
// unless the menus pass; a fake maker records what it is asked.
#include <gtest/gtest.h>

#include "check/AutorunFile.h"
#include "check/CheckCommand.h"
#include "check/ImageLabel.h"
#include "check/ImageTree.h"
#include "check/Utf8.h"
#include "FakeProbe.h"

namespace {

class FakeMaker final : public IImageMaker {
public:
  std::optional<std::wstring> Refusal(const std::wstring&, const std::wstring& output) override {
    refused = output;
    return refusal;
  }
  ImageResult Make(const ImageRequest& request) override {
    requests.push_back(request);
    return result;
  }
  std::optional<std::wstring> refusal, refused;
  ImageResult result{true, L"", L"INSTALLATION", 3, 1, 1234, 391168, {}};
  std::vector<ImageRequest> requests;
};

const std::wstring kFolder = L"D:\\cdroot\\";

class ImageCommand : public ::testing::Test {
protected:
  void SetUp() override {
    probe.File(kFolder + L"start.ini", "\xef\xbb\xbf[Application]\r\nTitre=Installation du poste de travail\r\n"
                                       "NbProgs=1\r\n[Programme_1]\r\nTitre=Un\r\nAction=setup\\setup.exe\r\n");
    probe.File(kFolder + L"setup\\setup.exe");
  }
  CheckOutput Run(std::vector<std::wstring> args) {
    args.push_back(kFolder);
    return RunCheck(args, probe, L'\\', {}, &maker);
  }
  FakeProbe probe{kFolder};
  FakeMaker maker;
};

TEST_F(ImageCommand, APassingMenuIsImagedWithItsTitleAsLabel) {
  probe.File(kFolder + L"autorun.inf", "[autorun]\r\nopen=launcher.exe\r\n");
  const CheckOutput out = Run({L"--image", L"out.iso"});
  EXPECT_EQ(out.status, 0) << out.out;
  ASSERT_EQ(maker.requests.size(), 1u);
  EXPECT_EQ(maker.requests[0].folder, kFolder);
  EXPECT_EQ(maker.requests[0].output, L"out.iso");
  EXPECT_EQ(maker.requests[0].label, L"Installation du");  // 16 characters, the blank after them dropped
  EXPECT_FALSE(maker.requests[0].autorun);
  for (const wchar_t* line : {L"Label:              \"Installation du\" (the menu's title, cut to the 16 characters a "
                              L"Joliet label holds)\n",
                              L"autorun.inf:        the folder's own\n",
                              L"Contents:           3 files in 1 folder, 1,234 bytes; the image 391,168 bytes\n",
                              L"Image written: out.iso\n"})
    EXPECT_NE(out.out.find(line), std::wstring::npos) << "no line " << ToUtf8(line) << " in\n" << ToUtf8(out.out);
}

TEST_F(ImageCommand, WithoutAutorunInfItWarnsOrAddsOneToTheImage) {
  const CheckOutput warned = Run({L"--image", L"out.iso", L"--label", L"Poste"});
  EXPECT_EQ(warned.status, 0);
  EXPECT_NE(warned.out.find(L"warning [autorun-missing]: the folder has no autorun.inf"), std::wstring::npos) << ToUtf8(warned.out);
  ASSERT_EQ(maker.requests.size(), 1u);
  EXPECT_FALSE(maker.requests[0].autorun);

  // --strict counts that warning: nothing is written.
  const CheckOutput strict = Run({L"--strict", L"--image", L"out.iso"});
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(maker.requests.size(), 1u);
  EXPECT_NE(strict.out.find(L"Image NOT written: --strict counts the warning"), std::wstring::npos);

  const CheckOutput added = Run({L"--strict", L"--autorun", L"--image=out.iso", L"--label=Poste"});
  EXPECT_EQ(added.status, 0) << ToUtf8(added.out);
  ASSERT_EQ(maker.requests.size(), 2u);
  EXPECT_EQ(maker.requests[1].label, L"Poste");
  EXPECT_EQ(maker.requests[1].autorun, std::optional<std::string>(AutorunFileBytes(L"Poste")));
}

TEST_F(ImageCommand, AFailingMenuAsksForNoImage) {
  probe.File(kFolder + L"autorun.inf");
  const struct {
    const char* what;
    std::vector<std::wstring> args;
    std::string ini;
  } cases[] = {
      {"an error", {L"--image", L"out.iso"}, "[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=absent.exe\r\n"},
      {"a warning under --strict", {L"--strict", L"--image", L"out.iso"},
       "[Application]\r\nNbProgs=11\r\n[Programme_1]\r\nAction=setup\\setup.exe\r\n"},
  };
  for (const auto& c : cases) {
    probe.File(kFolder + L"start.ini", c.ini);
    const CheckOutput out = Run(c.args);
    EXPECT_EQ(out.status, 1) << c.what;
    EXPECT_NE(out.out.find(L"Image NOT written: the menus do not pass the check"), std::wstring::npos) << c.what;
  }
  EXPECT_TRUE(maker.requests.empty());
}

TEST_F(ImageCommand, MakerFailuresRefusalsAndUsage) {
  probe.File(kFolder + L"autorun.inf");
  maker.result = ImageResult{};
  maker.result.problem = L"what was read back differs from the folder";
  const CheckOutput failed = Run({L"--image", L"out.iso"});
  EXPECT_EQ(failed.status, 3);
  EXPECT_NE(failed.out.find(L"Image NOT written: what was read back differs from the folder\n"), std::wstring::npos);

  // A refusal comes before the check: no report, nothing made.
  maker.refusal = L"\"out.iso\" exists";
  const CheckOutput refused = Run({L"--image", L"out.iso"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, L"");
  EXPECT_EQ(refused.err, L"launcher-check: --image: \"out.iso\" exists\n");
  EXPECT_EQ(maker.requests.size(), 1u);

  // No maker: this system makes no images (the Windows launcher-check).
  const CheckOutput none = RunCheck({L"--image", L"out.iso", kFolder}, probe, L'\\');
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find(L"disc images are made by the Linux launcher-check"), std::wstring::npos);

  for (const std::vector<std::wstring>& args : std::vector<std::vector<std::wstring>>{
           {L"--label", L"X", kFolder}, {L"--autorun", kFolder}, {L"--image", L"a.iso", L"--image", L"b.iso", kFolder},
           {L"--image=", kFolder}, {kFolder, L"--image"}}) {
    const CheckOutput usage = RunCheck(args, probe, L'\\', {}, &maker);
    EXPECT_EQ(usage.status, 2) << ToUtf8(usage.err);
  }
  EXPECT_EQ(maker.requests.size(), 1u);
}

TEST_F(ImageCommand, WithJsonTheDocumentStaysWholeAndTheImageIsToldApart) {
  probe.File(kFolder + L"autorun.inf");
  const CheckOutput out = Run({L"--json", L"--image", L"out.iso"});
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.out.front(), L'{');
  EXPECT_EQ(out.out.find(L"Image"), std::wstring::npos);
  EXPECT_NE(out.err.find(L"Image written: out.iso"), std::wstring::npos);
}

TEST(ImageLabel, TheTitleOrTheLabelGivenCutToWhatJolietHolds) {
  const struct {
    std::optional<std::wstring> given;
    std::wstring title, expected;
    bool cut;
  } cases[] = {
      {std::nullopt, L"Installation", L"Installation", false},
      {std::nullopt, L"Sélectionner l'action à effectuer", L"Sélectionner l'a", true},
      {std::nullopt, L"Seize caractères", L"Seize caractères", false},  // exactly 16
      {std::nullopt, L"  Poste\tde travail  ", L"Poste de travail", false},
      {L"Disque 1", L"Installation", L"Disque 1", false},
      {L"Un nom bien trop long pour un disque", L"Installation", L"Un nom bien trop", true},
      {std::nullopt, L"", L"cdroot", false},  // an empty title: the folder's name
      {std::nullopt, std::wstring(15, L'a') + L"\U0001F4BF", std::wstring(15, L'a'), true},  // no half pair
  };
  for (const auto& c : cases) {
    const ImageLabel label = ChooseImageLabel(c.given, c.title, L"cdroot");
    EXPECT_EQ(label.text, c.expected) << ToUtf8(c.title);
    EXPECT_EQ(label.cut, c.cut) << ToUtf8(c.title);
  }
}

TEST(AutorunFile, NamesTheLauncherItsIconAndTheLabel) {
  EXPECT_EQ(AutorunFileBytes(L"Installation"),
            "[autorun]\r\nopen=launcher.exe\r\nicon=launcher.exe\r\nlabel=Installation\r\n");
  // Beyond ASCII: UTF-16 with a byte-order mark, whatever the code page of the machine.
  const std::string accented = AutorunFileBytes(L"Poste été");
  EXPECT_EQ(accented.substr(0, 6), std::string("\xff\xfe[\0a\0", 6));
  EXPECT_NE(accented.find(std::string("l\0a\0b\0e\0l\0=\0P\0o\0s\0t\0e\0 \0\xe9\0t\0\xe9\0\r\0\n\0", 34)), std::string::npos);
}

TEST(CompareTrees, TellsEachDifferenceOfNameKindSizeAndDate) {
  const std::vector<TreeEntry> folder = {
      {"Outils r\xc3\xa9seau", true, 0, 100}, {"Outils r\xc3\xa9seau/setup.exe", false, 10, 200}, {"a.txt", false, 1, 300}};
  EXPECT_TRUE(CompareTrees(folder, folder, L"Joliet").empty());
  std::vector<TreeEntry> image = folder;
  image[1].size = 9;
  image[2].mtime = 301;
  image.push_back({"extra", false, 0, 0});
  image.erase(image.begin());  // the folder's folder missing (its file is still listed)
  const std::vector<std::wstring> d = CompareTrees(folder, image, L"Joliet");
  const std::vector<std::wstring> expected = {
      L"\"Outils réseau\" (folder) is in the folder, not in the image's Joliet tree",
      L"\"Outils réseau/setup.exe\" holds 10 bytes in the folder, 9 in the image (Joliet tree)",
      L"\"a.txt\" was last written at 300 (seconds since 1970, UTC) in the folder, at 301 in the image (Joliet tree)",
      L"\"extra\" is in the image's Joliet tree, not in the folder",
  };
  EXPECT_EQ(d, expected);
  const std::vector<std::wstring> cut = CompareTrees(folder, image, L"Joliet", 2);
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut[2], L"and 2 more differences");
}

}  // namespace
