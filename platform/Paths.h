// Path pieces: folder, name, drive part and extension of a Windows path.
#pragma once

#include <string>
#include <string_view>

namespace paths {

// Everything up to and including the last "\" or ":"; empty when neither.
std::wstring FolderPart(std::wstring_view path);
// Everything after the last "\" or ":".
std::wstring NamePart(std::wstring_view path);
// "C:" when the second character is ":"; "\\server\share" for a UNC path;
// otherwise empty.
std::wstring DrivePart(std::wstring_view path);
// From the last "." that is not followed by a "\" or ":", the dot included;
// empty when there is none.
std::wstring Extension(std::wstring_view path);
// `name` with its extension replaced by `ext` (appended when it has none).
std::wstring ChangeExtension(std::wstring_view name, std::wstring_view ext);
// A key under which the names of one file compare equal, as Windows finds
// files: "/" as "\", "." and ".." resolved, doubled separators as one,
// letters without regard to case (text::FoldCase).
std::wstring FileKey(std::wstring_view path);

}  // namespace paths
