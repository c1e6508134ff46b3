#include "launch/MissingFileText.h"

#include "launch/AddBackslash.h"

std::wstring MissingFileText(const std::wstring& folder, const std::wstring& candidate, const OwnWords& words) {
  return words.Fill(Word::MissingFile, {AddBackslash(folder), candidate});
}
