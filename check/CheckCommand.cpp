#include "check/CheckCommand.h"

#include <optional>

#include "check/ImageCommand.h"
#include "check/ReportJson.h"
#include "check/ReportText.h"
#include "platform/RunLanguage.h"
#include "Version.h"

namespace {

const wchar_t kUsage[] =
    L"Usage: launcher-check [--json] [--strict] [--root DRIVE=FOLDER]... <menu folder | configuration file>\n"
    L"       launcher-check [--json] [--strict] [--root DRIVE=FOLDER]... LAUNCHER-FOLDER CONFIGURATION\n"
    L"       launcher-check --image OUT.iso [--label NAME] [--autorun] [--strict] ... <menu folder | configuration file>\n"
    L"       launcher-check --version\n"
    L"Checks a menu before it is burnt: what the launcher will do with each entry, and the traps.\n"
    L"A folder means its start.ini; a file's folder is the launcher folder.\n"
    L"LAUNCHER-FOLDER CONFIGURATION: the menu of \"launcher.exe CONFIGURATION\" in that folder, the name\n"
    L"joined to the folder as the launcher joins its argument 1 (cdroot menus\\pilotes.ini).\n"
    L"  --json               one JSON document instead of the text report\n"
    L"  --strict             warnings count as errors\n"
    L"  --root D=FOLDER      drive D: of the machine that runs the menu is FOLDER here: paths on D:\n"
    L"                       are checked in FOLDER, and a menu under FOLDER sees its folder as D:\\...\n"
    L"  --lang=TAG           the menu as the launcher shows it in that language (as its /lang=TAG);\n"
    L"                       without it, in the menu's Langue, else with the plain keys\n"
    L"Exit status: 0 the menu passes, 1 an error (or, with --strict, a warning), 2 a usage error,\n"
    L"3 the image could not be written or differs from the folder.\n";

std::wstring UsageText() { return std::wstring(kUsage) + kImageUsage; }

CheckOutput Usage(const std::wstring& problem) { return {2, L"", L"launcher-check: " + problem + L"\n" + UsageText()}; }

// "D=FOLDER": the drive letter (either case) and the folder, given a
// separator at its end.
std::optional<DriveRoot> ParseRoot(const std::wstring& text, wchar_t separator) {
  if (text.size() < 3 || text[1] != L'=') return std::nullopt;
  wchar_t letter = text[0];
  if (letter >= L'a' && letter <= L'z') letter = static_cast<wchar_t>(letter - 0x20);
  if (letter < L'A' || letter > L'Z') return std::nullopt;
  std::wstring folder = text.substr(2);
  if (folder.back() != L'/' && folder.back() != L'\\') folder += separator;
  return DriveRoot{letter, folder};
}

}  // namespace

CheckOutput RunCheck(const std::vector<std::wstring>& args, IFileProbe& probe, wchar_t separator, CheckOptions system,
                     IImageMaker* images) {
  bool json = false, strict = false;
  ImageArguments image;
  std::wstring imageProblem;
  std::vector<std::wstring> paths;
  bool optionsOver = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::wstring& arg = args[i];
    if (!optionsOver && arg == L"--") {
      optionsOver = true;
    } else if (!optionsOver && arg == L"--json") {
      json = true;
    } else if (!optionsOver && arg == L"--strict") {
      strict = true;
    } else if (!optionsOver && (arg == L"--root" || arg.rfind(L"--root=", 0) == 0)) {
      const bool joined = arg != L"--root";
      if (!joined && i + 1 == args.size()) return Usage(L"--root needs DRIVE=FOLDER");
      const std::wstring value = joined ? arg.substr(7) : args[++i];
      const std::optional<DriveRoot> root = ParseRoot(value, separator);
      if (!root) return Usage(L"--root " + value + L": give a drive letter and a folder, as D=FOLDER");
      for (const DriveRoot& earlier : system.roots)
        if (earlier.letter == root->letter) return Usage(L"--root: drive " + std::wstring(1, root->letter) + L": is given twice");
      system.roots.push_back(*root);
    } else if (!optionsOver && (arg == L"--lang" || arg.rfind(L"--lang=", 0) == 0)) {
      const bool joined = arg != L"--lang";
      if (!joined && i + 1 == args.size()) return Usage(L"--lang needs a language, as en or de-CH");
      const std::wstring value = joined ? arg.substr(7) : args[++i];
      const std::optional<std::wstring> tag = LanguageTag(value);
      if (!tag) return Usage(L"--lang " + value + L": give a language tag, as en or de-CH");
      system.language = *tag;
    } else if (!optionsOver && TakeImageArgument(args, i, image, imageProblem)) {
      if (!imageProblem.empty()) return Usage(imageProblem);
    } else if (!optionsOver && arg == L"--version") {
      return {0, L"launcher-check " LAUNCHER_VERSION_WIDE L"\n", L""};
    } else if (!optionsOver && (arg == L"--help" || arg == L"-h" || arg == L"/?")) {
      return {0, UsageText(), L""};
    } else if (!optionsOver && arg.size() > 1 && arg[0] == L'-') {
      return Usage(L"unknown option " + arg);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.empty() || paths.size() > 2 || paths[0].empty())
    return Usage(L"give one menu folder or configuration file, or a launcher folder and a configuration name");
  if (const std::optional<std::wstring> problem = ImageUsageProblem(image)) return Usage(*problem);

  // Full paths both, so that a menu given as "cdroot" lies under a root given as "D=cdroot".
  for (DriveRoot& root : system.roots) {
    root.folder = probe.FullPath(root.folder);
    // A root that is not there would only make every path on its drive missing.
    if (!probe.IsFolder(root.folder))
      return Usage(L"--root " + std::wstring(1, root.letter) + L"=" + root.folder + L": there is no such folder");
  }
  const std::wstring menu = probe.FullPath(paths[0]);
  const bool isFolder = probe.IsFolder(menu);
  if (paths.size() == 2 && !isFolder)
    return Usage(menu + L" is not a folder: with two arguments, the first is the launcher folder");
  const MenuLocation where =
      paths.size() == 2 ? LocateMenuIn(menu, paths[1], separator) : LocateMenu(menu, isFolder, separator);
  if (image.Requested()) image.output = probe.FullPath(*image.output);
  if (const std::optional<std::wstring> refusal = ImageRefusal(image, where, images))
    return {2, L"", L"launcher-check: --image: " + *refusal + L"\n"};
  const MenuTree tree = CheckMenuTree(probe, where.file, where.folder, system);
  CheckOutput out{tree.Passes(strict) ? 0 : 1, json ? ReportJson(tree, strict) : ReportText(tree, strict), L""};
  if (image.Requested()) {
    // The JSON document stays one document: the image's lines go to the error output.
    const ImageStepOutput step = RunImageStep(image, tree, where, strict, probe, *images);
    (json ? out.err : out.out) += step.text;
    out.status = step.status;
  }
  return out;
}
