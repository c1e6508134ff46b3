// An entry with a Suite: the entries it lists, run one after another, each
// waited for; the window shows which is under way and marks each one done.
#include "launch/LaunchTexts.h"
#include "launch/SuiteRule.h"
#include "menu/Suite.h"
#include "platform/ProfileFile.h"
#include "platform/Text.h"
#include "ui/Busy.h"
#include "ui/UiTexts.h"
#include "ui/uMain.h"

namespace {

const wchar_t* ProblemText(menu::SuiteFault fault) {
  switch (fault) {
    case menu::SuiteFault::NamesItself: return texts::kSuiteNamesItself;
    case menu::SuiteFault::OpensMenu: return texts::kSuiteNamesMenu;
    case menu::SuiteFault::IsSuite: return texts::kSuiteNamesSuite;
    case menu::SuiteFault::Missing:
    case menu::SuiteFault::None: break;
  }
  return texts::kSuiteNamesMissing;
}

}  // namespace

Label* TfMain::RowOfEntry(int entry) {
  for (const auto& row : lProg)
    if (row->Visible() && row->EntryNumber() == entry) return row.get();
  return nullptr;
}

void TfMain::AskStop(bool close) {
  if (!busy_) return;
  // Asked once: a second request only adds the closing.
  if (stopAfterCurrent_ || services_.messages.Ask(texts::kStopAfterCurrent)) {
    stopAfterCurrent_ = true;
    closeAfter_ = closeAfter_ || close;
  }
}

// The title shows the suite's progress and comes back at the end, however
// the suite ends; the row under way is drawn hot meanwhile.
class SuiteTitle {
public:
  explicit SuiteTitle(Label& title) : title_(title), saved_(title.Caption()) {}
  ~SuiteTitle() { title_.SetCaption(saved_); }
  SuiteTitle(const SuiteTitle&) = delete;
  SuiteTitle& operator=(const SuiteTitle&) = delete;

private:
  Label& title_;
  std::wstring saved_;
};

LaunchResult TfMain::RunSuite(const ProfileFile& ini, int entry, const std::wstring& suite) {
  const std::vector<menu::SuiteItem> items = menu::ReadSuite(suite);
  const int count = ini.ReadInteger(menu::kApplication, menu::kCount, menu::kDefaultCount);
  std::vector<menu::SuiteMember> members(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!menu::NamesEntry(items[i], count)) break;
    const std::wstring section = menu::EntrySection(*items[i].entry);
    members[i] = {!ini.ReadString(section, menu::kMenu, L"").empty(), !ini.ReadString(section, menu::kSuite, L"").empty()};
  }
  const menu::SuiteProblem problem = menu::FindSuiteProblem(entry, items, count, members);
  if (problem) {
    services_.messages.ShowError(text::Fill(ProblemText(problem.fault), {entry, problem.item->written}));
    return {LaunchOutcome::SuiteRefused, 0, {}};
  }
  services_.log.Write(texts::kLogSuite, {entry, suite});

  const BusyScope busy(*this);
  const SuiteTitle title(lTitre);
  std::uint32_t code = 0;
  for (std::size_t step = 0; step < items.size(); ++step) {
    const int n = *items[step].entry;
    const std::wstring caption = ini.ReadString(menu::EntrySection(n), menu::kTitle, L"");
    const std::wstring progress = text::Fill(
        texts::kSuiteProgress, {static_cast<std::uint32_t>(step + 1), static_cast<std::uint32_t>(items.size()), caption});
    lTitre.SetCaption(progress);
    Label* row = RowOfEntry(n);
    if (row) HighlightRow(*row);
    services_.log.Write(progress, {});

    const LaunchResult result = LaunchEntry(ini, n, caption, true);
    if (uMain::LaunchedList) uMain::LaunchedList->Add(text::Decimal(n));
    if (row) RestRow(*row);

    // The launcher's own failure (its message was shown) stops the suite
    // with its code; a web address, opened and not waited for, goes on.
    if (result.outcome != LaunchOutcome::Finished && result.outcome != LaunchOutcome::Started) return result;
    if (result.outcome == LaunchOutcome::Finished) {
      if (!SuiteGoesOn(result.exitCode)) {
        services_.messages.ShowError(text::Fill(texts::kSuiteStopped, {result.target, result.exitCode}));
        return result;
      }
      code = SuiteCodeAfter(code, result.exitCode);
    }
    if (stopAfterCurrent_ && step + 1 < items.size()) {
      services_.log.Write(texts::kLogSuiteStopped, {n});
      return {LaunchOutcome::Stopped, 0, result.target};
    }
  }
  return {LaunchOutcome::Finished, code, {}};
}
