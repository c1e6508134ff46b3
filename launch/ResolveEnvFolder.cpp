#include "launch/ResolveEnvFolder.h"

#include <algorithm>
#include <array>

#include "launch/AddBackslash.h"
#include "platform/Text.h"

namespace {

// Only these names are looked up, so a configuration cannot steer the
// script into an arbitrary variable's folder.
constexpr std::array<const wchar_t*, 29> kKnownNames = {
    L"ALLUSERSPROFILE", L"SYSDIR", L"WINDIR", L"APPDATA", L"CLIENTNAME", L"COMMONPROGRAMFILES",
    L"COMPUTERNAME", L"COMSPEC", L"HOMEDRIVE", L"HOMEPATH", L"LOGONSERVER", L"NUMBER_OF_PROCESSORS",
    L"OS", L"PATH", L"PATHEXT", L"PCTOOLSDIR", L"PROCESSOR_ARCHITECTURE", L"PROCESSOR_IDENTIFIER",
    L"PROCESSOR_LEVEL", L"PROCESSOR_REVISION", L"PROGRAMFILES", L"SESSIONNAME", L"SYSTEMDRIVE",
    L"SYSTEMROOT", L"TEMP", L"TMP", L"USERDOMAIN", L"USERNAME", L"USERPROFILE",
};

bool IsKnownName(const std::wstring& name) {
  const std::wstring upper = text::UpperAZ(name);
  return std::any_of(kKnownNames.begin(), kKnownNames.end(), [&](const wchar_t* known) { return upper == known; });
}

}  // namespace

bool ResolveEnvFolder(IEnvironment& environment, std::wstring& name) {
  if (!IsKnownName(name)) return false;
  const std::optional<std::wstring> value = environment.Get(name);
  if (!value || value->empty()) return false;
  name = AddBackslash(*value);
  return true;
}
