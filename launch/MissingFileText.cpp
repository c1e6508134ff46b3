#include "launch/MissingFileText.h"

#include "launch/AddBackslash.h"

std::wstring MissingFileText(const std::wstring& folder, const std::wstring& candidate) {
  return L"Le fichier [" + AddBackslash(folder) + candidate + L"] n'existe pas.";
}
