// The pointer-feedback pass: what one WM_MOUSEMOVE over the background costs
// the logic, and how many repaints it asks the window layer for; and what a
// key that moves the hot row costs, and how many rows it repaints.
#include <benchmark/benchmark.h>

#include "tests/support/FakePlatform.h"
#include "ui/MenuFocus.h"
#include "ui/MenuInput.h"
#include "ui/uMain.h"

namespace {

// Counts what the window layer turns into InvalidateRect calls.
class RepaintCounter final : public IControlObserver {
public:
  void ControlChanged(const Control&, Change what) override {
    if (what == Change::Font || what == Change::Caption) ++repaints;
  }
  long long repaints = 0;
};

// The example menu's four entries, as the profile reader would return them.
struct ExampleMenu {
  ExampleMenu() {
    const std::wstring ini = L"D:\\menu\\start.ini";
    platform.existingFiles.insert(ini);
    platform.SetProfile(ini, L"Application", L"Titre", L"S\u00e9lectionner l'action \u00e0 effectuer");
    platform.SetProfile(ini, L"Application", L"NbProgs", L"4");
    const wchar_t* captions[] = {L"Installer l'application de &d\u00e9monstration", L"Lire le guide d'installation",
                                 L"Site du projet", L"Outils && utilitaires (32 ou 64 bits)"};
    for (int n = 1; n <= 4; ++n) {
      const std::wstring section = L"Programme_" + std::to_wstring(n);
      platform.SetProfile(ini, section, L"Titre", captions[n - 1]);
      platform.SetProfile(ini, section, L"Hint", L"Conseil " + std::to_wstring(n));
    }
    form.ImStartup.SetSize(648, 739);
    form.FormCreate();
    form.FitRowsOnPanel();
    for (Control* child : form.Children()) child->SetObserver(&counter);
    form.ImStartupMouseMove();  // every row in its resting look
    counter.repaints = 0;
  }
  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};
  RepaintCounter counter;
};

void Report(benchmark::State& state, const RepaintCounter& counter, double movesPerIteration) {
  state.counters["repaints/move"] =
      benchmark::Counter(static_cast<double>(counter.repaints) / movesPerIteration, benchmark::Counter::kAvgIterations);
}

// The pointer wanders over the background: no row's look changes.
void BM_BackgroundMove_NothingChanges(benchmark::State& state) {
  ExampleMenu menu;
  for (auto _ : state) menu.form.ImStartupMouseMove();
  Report(state, menu.counter, 1);
}
BENCHMARK(BM_BackgroundMove_NothingChanges);

// The same with two entries already launched (they rest in red): the launched
// list is searched for every row.
void BM_BackgroundMove_NothingChanges_TwoLaunched(benchmark::State& state) {
  ExampleMenu menu;
  uMain::LaunchedList->Add(L"1");
  uMain::LaunchedList->Add(L"3");
  menu.form.ImStartupMouseMove();
  menu.counter.repaints = 0;
  for (auto _ : state) menu.form.ImStartupMouseMove();
  Report(state, menu.counter, 1);
}
BENCHMARK(BM_BackgroundMove_NothingChanges_TwoLaunched);

// Each iteration the pointer enters the first row, then goes back to the
// background: two moves, the row highlighted and put back.
void BM_EnterRowThenBackground_OneRowChanges(benchmark::State& state) {
  ExampleMenu menu;
  Label& row = *menu.form.lProg[0];
  for (auto _ : state) {
    menu.form.lProg_1MouseEnter(row);
    menu.form.ImStartupMouseMove();
  }
  Report(state, menu.counter, 2);
}
BENCHMARK(BM_EnterRowThenBackground_OneRowChanges);

// The window's side of the input model, doing nothing: what is measured is
// the model's (the hit test, the handlers, the hot item).
class QuietHost final : public IInputHost {
public:
  void CarryOut(const InputEffects&) override {}
  bool RunHandler(HandlerRef handler) override {
    handler();
    return true;
  }
};

// A pointer move over the background as the window feeds it to the input
// model: between two points of the background, so each one is a move.
void BM_ModelMove_Background(benchmark::State& state) {
  ExampleMenu menu;
  QuietHost host;
  MenuInput input(menu.form, host, 96);
  int x = 324;
  for (auto _ : state) {
    x ^= 1;
    benchmark::DoNotOptimize(input.Handle(InputEvent::At(InputEvent::Kind::PointerMoved, x, 258)));
  }
  Report(state, menu.counter, 1);
}
BENCHMARK(BM_ModelMove_Background);

// Counts the rows a key press repaints: a row's changes come one after the
// other, so a change of control is a further row.
class RowCounter final : public IControlObserver {
public:
  void ControlChanged(const Control& control, Change what) override {
    if (what != Change::Font || &control == last) return;
    last = &control;
    ++rows;
  }
  const Control* last = nullptr;
  long long rows = 0;
};

// Down, press after press, round the four rows: each press rests one row and
// highlights the next.
void BM_KeyDown_MovesTheHotRow(benchmark::State& state) {
  ExampleMenu menu;
  MenuFocus focus(menu.form);
  focus.Key(MenuKey::Down);
  RowCounter counter;
  for (Control* child : menu.form.Children()) child->SetObserver(&counter);
  for (auto _ : state) {
    counter.last = nullptr;
    benchmark::DoNotOptimize(focus.Key(MenuKey::Down));
  }
  state.counters["rows repainted/press"] =
      benchmark::Counter(static_cast<double>(counter.rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyDown_MovesTheHotRow);

}  // namespace

BENCHMARK_MAIN();
