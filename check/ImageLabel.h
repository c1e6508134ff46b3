// The volume label of a disc image: the one given, or the menu's title, cut
// to what a Joliet label holds (16 UTF-16 units, what Windows shows as the
// drive's name).
#pragma once

#include <optional>
#include <string>

inline constexpr std::size_t kJolietLabelUnits = 16;

struct ImageLabel {
  std::wstring text;  // as written
  std::wstring from;  // what it was made from: the label given, the title, the folder's name
  bool cut = false;
};

// `given` is --label (nothing when not given); `title` the starting menu's
// title; `folderName` stands in for an empty title.
ImageLabel ChooseImageLabel(const std::optional<std::wstring>& given, const std::wstring& title,
                            const std::wstring& folderName);
