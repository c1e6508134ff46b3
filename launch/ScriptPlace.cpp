#include "launch/ScriptPlace.h"

#include "launch/AddBackslash.h"
#include "platform/Paths.h"
#include "platform/Text.h"

std::wstring ScriptNameOf(std::wstring_view modulePath) {
  return paths::ChangeExtension(paths::NamePart(modulePath), L".bat");
}

std::wstring NumberedScriptName(std::wstring_view name, int number) {
  std::wstring numbered(name);
  if (number > 1) numbered.insert(numbered.size() - paths::Extension(name).size(), L"-" + text::Decimal(number));
  return numbered;
}

std::wstring FolderBeside(std::wstring_view target) { return AddBackslash(paths::FolderPart(target)); }

bool FitsFileLayer(std::wstring_view folder, std::wstring_view name) {
  return folder.size() + name.size() <= kLongestPath;
}

BesideVerdict JudgeBeside(std::wstring_view target, std::wstring_view scriptName, bool driveIsFixed) {
  if (paths::DrivePart(target).empty() || !driveIsFixed) return BesideVerdict::NotFixedDisk;
  if (!FitsFileLayer(FolderBeside(target), scriptName)) return BesideVerdict::PathTooLong;
  return BesideVerdict::Beside;
}
