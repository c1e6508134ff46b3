// An entry with a Suite: the entries it lists, run one after another, each
// waited for; the window shows which is under way and marks each one done.
#include "platform/OwnWords.h"
#include "launch/SuiteRule.h"
#include "menu/Suite.h"
#include "platform/ProfileFile.h"
#include "platform/Text.h"
#include "ui/Busy.h"
#include "ui/uMain.h"

Label* TfMain::RowOfEntry(int entry) {
  for (const auto& row : lProg)
    if (row->Visible() && row->EntryNumber() == entry) return row.get();
  return nullptr;
}

void TfMain::AskStop(bool close) {
  if (!busy_) return;
  // Asked once: a second request only adds the closing.
  if (stopAfterCurrent_ || services_.messages.Ask(services_.words.Fill(Word::StopAfterCurrent, {}))) {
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

namespace {

bool HasKey(const ProfileFile& ini, int entry, const wchar_t* key) {
  return !ini.ReadString(menu::EntrySection(entry), key, L"").empty();
}

}  // namespace

LaunchResult TfMain::RunSuite(const ProfileFile& ini, int entry, const std::wstring& suite) {
  const std::vector<menu::SuiteItem> items = menu::ReadSuite(suite);
  const int count = ini.ReadInteger(menu::kApplication, menu::kCount, menu::kDefaultCount);
  std::vector<menu::SuiteMember> members(items.size());
  for (std::size_t i = 0; i < items.size() && menu::NamesEntry(items[i], count); ++i)
    members[i] = {HasKey(ini, *items[i].entry, menu::kMenu), HasKey(ini, *items[i].entry, menu::kSuite)};
  if (const menu::SuiteProblem problem = menu::FindSuiteProblem(entry, items, count, members)) {
    services_.messages.ShowError(menu::SuiteProblemText(services_.words, entry, problem));
    return {LaunchOutcome::SuiteRefused, 0};
  }
  services_.log.Write(services_.words.Pattern(Word::LogSuite), {entry, suite});

  const BusyScope busy(*this);
  const SuiteTitle title(lTitre);
  // Only the entry under way is drawn hot, not the row that was clicked.
  for (const auto& row : lProg) RestRow(*row);
  LaunchResult result{LaunchOutcome::Finished, 0};
  const auto steps = static_cast<std::uint32_t>(items.size());
  for (std::uint32_t step = 0; step < steps; ++step) {
    const int n = *items[step].entry;
    const std::wstring caption = ini.ReadString(menu::EntrySection(n), menu::kTitle, L"");
    lTitre.SetCaption(services_.words.Fill(Word::SuiteProgress, {step + 1, steps, caption}));
    services_.log.Write("%1", {lTitre.Caption()});
    Label* row = RowOfEntry(n);
    if (row) HighlightRow(*row);

    std::wstring target;
    const LaunchResult done = LaunchEntry(ini, n, caption, true, &target);
    if (uMain::LaunchedList) uMain::LaunchedList->Add(text::Decimal(n));
    if (row) RestRow(*row);

    // The launcher's own failure (its message was shown) stops the suite
    // with its code; a web address, opened and not waited for, goes on.
    if (done.outcome != LaunchOutcome::Finished && done.outcome != LaunchOutcome::Started) return done;
    if (done.outcome == LaunchOutcome::Finished && !SuiteGoesOn(done.exitCode)) {
      services_.messages.ShowError(services_.words.Fill(Word::SuiteStopped, {target, done.exitCode}));
      return done;
    }
    if (done.outcome == LaunchOutcome::Finished) result.exitCode = SuiteCodeAfter(result.exitCode, done.exitCode);
    if (stopAfterCurrent_ && step + 1 < steps) {
      services_.log.Write(services_.words.Pattern(Word::LogSuiteStopped), {n});
      return {LaunchOutcome::Stopped, 0};
    }
  }
  return result;
}
