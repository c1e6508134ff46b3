#include "app/RunLauncher.h"

#include <memory>
#include <optional>

#include "assets/resource.h"
#include "launch/LoggedMessages.h"
#include "launch/RunLog.h"
#include "menu/MenuKeys.h"
#include "platform/DecodingProfileReader.h"
#include "platform/LanguageProfileReader.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/ReadingOrder.h"
#include "platform/win32/Win32Language.h"
#include "platform/win32/Win32FileBytes.h"
#include "platform/win32/Win32Operations.h"
#include "platform/win32/Win32Ui.h"
#include "ui/ExitCode.h"
#include "ui/LanguageChoice.h"
#include "ui/uMain.h"
#include "window/MainWindow.h"
#include "window/SkinBitmap.h"

namespace {

void RunMessageLoop() {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The configuration's own skin when it names a usable one, else the
// built-in artwork. Read before the creation sequence, which sizes the
// window to the picture.
SkinBitmap LoadSkin(HINSTANCE instance, IFileBytes& files, const TfMain& form) {
  SkinBitmap skin = LoadSkinFile(files, form.SkinPath());
  if (!skin.bitmap) skin = LoadBuiltInSkin(instance);
  if (!skin.bitmap) throw Failure(form.Words()[Word::SkinMissing]);
  return skin;
}

}  // namespace

int RunLauncher(HINSTANCE instance) {
  CommandLine args(GetCommandLineW());
  const std::optional<std::wstring> languageSwitch = TakeLanguageSwitch(args);
  const RunSwitches switches = ReadRunSwitches(args);
  Win32Operations operations;
  operations.SetQuiet(switches.quiet);
  // UTF-8 files are decoded by us; the others go to the system's reader.
  Win32FileBytes fileBytes;
  DecodingProfileReader decoding{fileBytes, operations};
  // The start menu's file is read once for everything start-up asks of it
  // (the language, the artwork, the creation sequence); released before the
  // window shows, so that an edit counts at the next click.
  const std::wstring startMenu = paths::FolderPart(operations.ModulePath()) + menu::ConfigurationName(args.Argument(1));
  std::optional<ProfileFile> startUp;
  startUp.emplace(decoding, startMenu);
  // The language is chosen once, from the start menu: every menu of the run
  // is read in it.
  Win32UserLanguage windowsLanguage;
  const LanguageChoice choice = ChooseLanguage(languageSwitch, decoding, startMenu, windowsLanguage);
  LanguageProfileReader profile{decoding, choice.language};
  std::unique_ptr<OwnWords> translated;
  if (choice.words != OwnWords::French().Language()) translated = LoadBuiltInWords(instance, IDR_WORDS, choice.words);
  const OwnWords& words = translated ? *translated : OwnWords::French();
  const LogPlace place = LogPlaceFor(switches, operations.ModulePath(), operations);
  RunLog log(operations, operations, place.wanted, place.path);
  ControlsContext controls(instance, IDR_CONTROLS_MANIFEST);
  Win32Messages boxes(controls, kApplicationTitle, words);
  // Every message goes to the log too; with /quiet only there.
  LoggedMessages messages(switches.quiet ? nullptr : &boxes, log, words);
  Win32Application application;
  Win32WaitCursor waitCursor;
  Win32DisplaySettings display;
  Services services{.profile = profile,
                    .files = operations,
                    .environment = operations,
                    .shell = operations,
                    .wow64 = operations,
                    .messages = messages,
                    .application = application,
                    .waitCursor = waitCursor,
                    .process = operations,
                    .codec = operations,
                    .processes = operations,
                    .clock = operations,
                    .log = log,
                    .display = display,
                    .words = words,
                    .language = choice.language};
  TfMain form(services, args);
  // The menu's language decides its reading order: right to left for a
  // language written so (platform/ReadingOrder.h), before the creation
  // sequence and the window; only for a menu that asks for languages.
  form.SetRightToLeft(choice.menuAsks && IsRightToLeft(choice.language.tag));

  std::unique_ptr<MainWindow> window;
  try {
    SkinBitmap skin = LoadSkin(instance, fileBytes, form);
    // The picture sizes itself to its artwork; the creation sequence gives
    // the window the picture's size.
    form.ImStartup.SetSize(skin.size.cx, skin.size.cy);
    window = std::make_unique<MainWindow>(instance, form, std::move(skin), waitCursor, controls);
  } catch (const Failure& failure) {
    // A failure, not a missing configuration: scripts tell the two apart.
    // With /quiet it goes to the log, as every message does.
    messages.ShowFailure(FailureText(failure.Message()));
    return static_cast<int>(ExitCode::Failure);
  }
  operations.SetOwnerWindow(window->Handle());
  boxes.SetOwner(window->Handle());
  application.SetMainWindow(window->Handle());

  // A missing configuration posts the quit message here: the window still
  // shows for a moment and the loop ends when it takes the message.
  window->Call([&] { form.FormCreate(); });
  window->Call([&] { form.FitRowsOnPanel(); });
  startUp.reset();
  // Nobody at the screen: the window is never shown, the run still goes
  // through its message loop.
  if (!switches.quiet) window->Show();
  RunMessageLoop();
  return form.FinishRun();
}
