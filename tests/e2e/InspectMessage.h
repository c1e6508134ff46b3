// The message winspy posts to the launcher's window for the inspector DLL
// that its hook has loaded into the launcher's process.
#pragma once

inline constexpr wchar_t kInspectMessage[] = L"Pelorin.InspectSystemMenu";
