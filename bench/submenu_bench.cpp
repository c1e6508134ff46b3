// Opening a menu of ten rows from a row, and going back: what the logic
// costs from the activation to the model of the next frame (title, rows, tool
// bar), and how many control changes the window hears of for it (all are
// painted in the one frame that follows).
#include <benchmark/benchmark.h>

#include "tests/support/FakePlatform.h"
#include "ui/uMain.h"

namespace {

class ChangeCounter final : public IControlObserver {
public:
  void ControlChanged(const Control&, Change) override { ++changes; }
  long long changes = 0;
};

// A starting menu of ten rows whose first opens a menu of ten rows, with
// tips, as the profile reader would return them.
struct TwoMenus {
  TwoMenus() {
    for (const wchar_t* name : {L"start.ini", L"pilotes.ini"}) {
      const std::wstring ini = std::wstring(L"D:\\menu\\") + name;
      platform.existingFiles.insert(ini);
      platform.SetProfile(ini, L"Application", L"Titre", std::wstring(L"Menu ") + name);
      platform.SetProfile(ini, L"Application", L"NbProgs", L"10");
      for (int n = 1; n <= 10; ++n) {
        const std::wstring section = L"Programme_" + std::to_wstring(n);
        platform.SetProfile(ini, section, L"Titre", std::wstring(name) + L" entr\u00e9e " + std::to_wstring(n));
        platform.SetProfile(ini, section, L"Hint", L"Conseil " + std::to_wstring(n));
        platform.SetProfile(ini, section, L"Action", L"setup" + std::to_wstring(n) + L".exe");
      }
    }
    platform.SetProfile(L"D:\\menu\\start.ini", L"Programme_1", L"Menu", L"pilotes.ini");
    form.ImStartup.SetSize(648, 739);
    form.FormCreate();
    form.FitRowsOnPanel();
    for (Control* child : form.Children()) child->SetObserver(&counter);
  }
  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};
  ChangeCounter counter;
};

// Each iteration opens the menu and goes back: two changes of menu.
void BM_OpenTenRowMenuThenBack(benchmark::State& state) {
  TwoMenus menus;
  for (auto _ : state) {
    menus.form.lProg_Click(*menus.form.lProg[0]);
    menus.form.ToolButton3Click();
  }
  state.counters["control changes/opening"] =
      benchmark::Counter(static_cast<double>(menus.counter.changes) / 2, benchmark::Counter::kAvgIterations);
  state.counters["openings"] = 2;
  uMain::LaunchedList.reset();
}
BENCHMARK(BM_OpenTenRowMenuThenBack);

}  // namespace

BENCHMARK_MAIN();
