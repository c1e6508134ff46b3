#include "platform/win32/Win32Language.h"

std::wstring Win32UserLanguage::LocaleName() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) <= 0) return {};
  return name;
}

std::unique_ptr<OwnWords> LoadBuiltInWords(HINSTANCE instance, int id, std::string_view language) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return nullptr;
  return OwnWords::Unpack(std::string_view(static_cast<const char*>(data), SizeofResource(instance, found)), language);
}
