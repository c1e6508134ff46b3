// launcher-check on suites (the launcher's refusals as errors) and on
// commands that use environment variables (named, with this machine's
// values where it has them, and not judged where it has none).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckFixtures.h"
#include "FakeProbe.h"
#include "check/MenuCheck.h"
#include "tests/support/FakePlatform.h"

namespace {

const std::wstring kFolder = L"D:\\menu\\";
const std::wstring kIni = kFolder + L"start.ini";

MenuReport Check(const std::string& entries, IEnvironment* environment = nullptr) {
  FakeProbe probe{kFolder};
  probe.File(kIni, "[Application]\r\n" + entries);
  probe.File(kFolder + L"x.exe");
  CheckOptions options;
  options.environment = environment;
  return CheckMenu(probe, kIni, kFolder, options);
}

TEST(SuiteCheck, TheSuitesTheLauncherRefusesAreErrors) {
  const std::string common =
      "[Programme_1]\r\nAction=x.exe\r\n[Programme_2]\r\nAction=x.exe\r\n[Programme_3]\r\nMenu=autre.ini\r\n"
      "[Programme_4]\r\nSuite=1\r\n";
  const struct {
    const char* suite;
    Codes errors;
    Codes warnings;
  } cases[] = {
      {"1,2", {}, {}},
      {"1,5", {"suite-loop"}, {}},
      {"1,9", {"suite-missing"}, {}},
      {"1,x", {"suite-missing"}, {}},
      {"1,3", {"suite-menu"}, {}},
      {"1,4", {"suite-menu"}, {}},
  };
  for (const auto& c : cases) {
    const MenuReport r = Check("NbProgs=5\r\n" + common + "[Programme_5]\r\nSuite=" + c.suite + "\r\n");
    EXPECT_EQ(CodesOf(r.entries[4].errors), c.errors) << c.suite;
    EXPECT_EQ(CodesOf(r.entries[4].warnings), c.warnings) << c.suite;
    EXPECT_EQ(r.entries[4].suite, std::wstring(c.suite, c.suite + std::char_traits<char>::length(c.suite)));
  }
  const MenuReport loop = Check("NbProgs=5\r\n" + common + "[Programme_5]\r\nSuite=5\r\n");
  EXPECT_NE(loop.entries[4].errors[0].message.find(
                L"\"La suite de [Programme_5] se nomme elle-m\u00eame. Rien n'a \u00e9t\u00e9 lanc\u00e9.\""),
            std::wstring::npos)
      << "the launcher's own message is quoted";
  const MenuReport both = Check("NbProgs=5\r\n" + common + "[Programme_5]\r\nSuite=1,2\r\nAction=x.exe\r\n");
  EXPECT_EQ(CodesOf(both.entries[4].warnings), Codes{"suite-and-action"});
}

TEST(VariablesCheck, NamedWithThisMachinesValuesOrNotJudged) {
  // Linux: no values here, so the command is not judged.
  const MenuReport linux = Check("NbProgs=1\r\n[Programme_1]\r\nAction=%SystemRoot%\\System32\\msiexec.exe /i \"p.msi\" /qn\r\n");
  const CommandReport& c = linux.entries[0].command32;
  EXPECT_EQ(c.variables, std::vector<std::wstring>{L"SystemRoot"});
  EXPECT_EQ(c.state, TargetState::NotChecked);
  EXPECT_TRUE(linux.entries[0].errors.empty());

  // Windows: expanded as the launcher does, with today's values, and checked.
  FakePlatform env;
  env.variables[L"SYSTEMROOT"] = L"D:\\menu";
  const MenuReport here = Check("NbProgs=1\r\n[Programme_1]\r\nAction=%SystemRoot%\\x.exe /i \"p.msi\" /qn\r\n", &env);
  const CommandReport& w = here.entries[0].command32;
  EXPECT_EQ(w.target, L"D:\\menu\\x.exe");
  EXPECT_EQ(w.parameters, L"/i \"p.msi\" /qn");
  EXPECT_EQ(w.state, TargetState::Found);
  ASSERT_EQ(w.values.size(), 1u);
  EXPECT_EQ(w.values[0], L"D:\\menu");
}

}  // namespace
