// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends. Files are written and read with
// plain Win32 calls, independent of the operations under test.
#pragma once

#include <windows.h>

#include <string>

class TempFolder {
public:
  // `tag` goes into the folder's name (it may hold blanks).
  explicit TempFolder(const std::wstring& tag = L"winops");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Full path, ending in a backslash.
  const std::wstring& Path() const { return path_; }
  std::wstring operator/(const std::wstring& relative) const { return path_ + relative; }

  // Writes `bytes` to `relative`, creating the folders on the way.
  void Write(const std::wstring& relative, const std::string& bytes) const;
  void MakeFolder(const std::wstring& relative) const;

private:
  std::wstring path_;
};

// The whole content of a file, or nothing when it cannot be opened.
bool ReadWholeFile(const std::wstring& path, std::string& bytes);

// Removes a folder tree, read-only files included.
void RemoveTree(const std::wstring& folder);

// UTF-16LE bytes with a byte-order mark, as Notepad saves "Unicode".
std::string Utf16LeWithBom(const std::wstring& text);

// UTF-8 bytes of a text, written out by hand so the tests do not lean on the
// decoder they check.
std::string Utf8(const std::wstring& text);

// The same text in the ANSI code page 1252 (every character used has a form).
std::string Cp1252(const std::wstring& text);
