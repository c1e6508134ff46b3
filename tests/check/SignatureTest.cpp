// Whether the medium's launcher.exe carries an Authenticode signature: the
// PE's certificate table read from its headers, and the launcher-unsigned
// warning of the checker.
#include <gtest/gtest.h>

#include "check/CheckCommand.h"
#include "check/MenuCheck.h"
#include "check/MenuTree.h"
#include "check/PeSignature.h"
#include "CheckFixtures.h"
#include "FakeProbe.h"
#include "PeImage.h"

namespace {

TEST(PeSignature, ReadsTheCertificateTable) {
  const struct {
    const char* what;
    std::string bytes;
    bool whole;
    PeSignature expected;
  } cases[] = {
      {"PE32, no table", PeBytes({}), true, PeSignature::Unsigned},
      {"PE32, a PKCS#7 table at the end", PeBytes({false, 16, 896, 128}), true, PeSignature::Signed},
      {"PE32+, a PKCS#7 table", PeBytes({true, 16, 896, 128}), true, PeSignature::Signed},
      {"PE32+, no table", PeBytes({true}), true, PeSignature::Unsigned},
      {"an X.509 table, not PKCS#7", PeBytes({false, 16, 896, 128, 1}), true, PeSignature::Damaged},
      {"a table past the end of the file", PeBytes({false, 16, 1000, 128}), true, PeSignature::Damaged},
      {"a table past the bytes read of a longer file", PeBytes({false, 16, 1000, 128}), false, PeSignature::Signed},
      {"a table too small for its header", PeBytes({false, 16, 896, 4}), true, PeSignature::Damaged},
      {"four directories: no security entry", PeBytes({false, 4}), true, PeSignature::Unsigned},
      {"no MZ", "XX" + PeBytes({}).substr(2), true, PeSignature::NotProgram},
      {"MZ without PE", PeBytes({}).replace(0x80, 2, "NE"), true, PeSignature::NotProgram},
      {"cut inside the headers", PeBytes({}).substr(0, 0x90), true, PeSignature::NotProgram},
      {"empty", "", true, PeSignature::NotProgram},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadPeSignature(c.bytes, c.whole), c.expected) << c.what;
}

const std::wstring kFolder = L"D:\\menu\\";
const std::string kIni = "[Application]\r\nTitre=Menu\r\nNbProgs=1\r\n[Programme_1]\r\nTitre=Un\r\nAction=.\\setup.exe\r\n";

TEST(LauncherUnsigned, WarnsOfTheMediumsLauncherOnlyWhenItIsNotSigned) {
  const struct {
    const char* what;
    std::optional<std::string> launcher;  // nothing: no launcher.exe beside the menu
    bool warned;
  } cases[] = {
      {"unsigned", PeBytes({}), true},
      {"signed", PeBytes({false, 16, 896, 128}), false},
      {"a damaged table", PeBytes({false, 16, 1000, 128}), true},
      {"not a program", std::string("MZ not really"), true},
      {"no launcher.exe", std::nullopt, false},
  };
  for (const auto& c : cases) {
    FakeProbe probe(kFolder);
    probe.File(kFolder + L"start.ini", kIni);
    probe.File(kFolder + L"setup.exe");
    if (c.launcher) probe.File(kFolder + L"LAUNCHER.EXE", *c.launcher);
    const MenuReport report = CheckMenu(probe, kFolder + L"start.ini", kFolder);
    EXPECT_EQ(CodesOf(report.warnings), c.warned ? Codes{"launcher-unsigned"} : Codes{})
        << c.what;
    // A warning: the menu passes, but not with --strict.
    EXPECT_EQ(RunCheck({kFolder}, probe, L'\\').status, 0) << c.what;
    EXPECT_EQ(RunCheck({L"--strict", kFolder}, probe, L'\\').status, c.warned ? 1 : 0) << c.what;
  }
}

TEST(LauncherUnsigned, SaysWhereAnUnsignedLauncherIsStopped) {
  FakeProbe probe(kFolder);
  probe.File(kFolder + L"start.ini", kIni);
  probe.File(kFolder + L"setup.exe");
  probe.File(kFolder + L"launcher.exe", PeBytes({}));
  const CheckOutput text = RunCheck({kFolder}, probe, L'\\');
  EXPECT_NE(text.out.find(L"warning [launcher-unsigned]: launcher.exe carries no signature: Windows' SmartScreen"),
            std::wstring::npos) << text.out;
  EXPECT_NE(text.out.find(L"application control"), std::wstring::npos);
  // Only the starting menu's folder holds the launcher: a menu opened from a row is not asked.
  probe.File(kFolder + L"start.ini", "[Application]\r\nNbProgs=2\r\n[Programme_1]\r\nAction=setup.exe\r\n"
                                     "[Programme_2]\r\nMenu=sous\\menu.ini\r\n");
  probe.File(kFolder + L"sous\\launcher.exe", PeBytes({}));
  probe.File(kFolder + L"sous\\menu.ini", kIni);
  const MenuTree tree = CheckMenuTree(probe, kFolder + L"start.ini", kFolder);
  ASSERT_EQ(tree.menus.size(), 2u);
  EXPECT_EQ(CodesOf(tree.menus[0].report.warnings), Codes{"launcher-unsigned"});
  EXPECT_EQ(CodesOf(tree.menus[1].report.warnings), Codes{});
}

}  // namespace
