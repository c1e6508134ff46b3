// What a test can see of a menu row, compared whole so a failure shows every
// property of every row at once.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ui/uMain.h"

struct RowState {
  std::wstring caption;
  std::wstring hint;
  bool showHint = false;
  int entry = 0;
  int top = 0;
  bool visible = false;
  friend bool operator==(const RowState&, const RowState&) = default;
};

inline void PrintTo(const RowState& row, std::ostream* out) {
  // Long captions are shown by their length only.
  const auto shown = [](const std::wstring& s) {
    return s.size() > 60 ? std::to_string(s.size()) + " characters" : testing::PrintToString(s);
  };
  *out << "{caption " << shown(row.caption) << ", hint " << shown(row.hint) << ", showHint " << row.showHint
       << ", entry " << row.entry << ", top " << row.top << ", visible " << row.visible << "}";
}

inline RowState StateOf(const Label& row) {
  return RowState{row.Caption(), row.Hint(), row.ShowHint(), row.EntryNumber(), row.Bounds().top, row.Visible()};
}

inline std::vector<RowState> RowsOf(const TfMain& form) {
  std::vector<RowState> rows;
  for (const auto& row : form.lProg) rows.push_back(StateOf(*row));
  return rows;
}

// lProg_1 .. lProg_10 as designed: rows 1 to 6 shown, 7 to 10 hidden.
inline std::vector<RowState> DesignRows() {
  const int tops[kRowCount] = {288, 348, 408, 468, 528, 588, 640, 653, 669, 688};
  std::vector<RowState> rows;
  for (int i = 0; i < kRowCount; ++i)
    rows.push_back(RowState{L"programme n\u00b0" + std::to_wstring(i + 1), L"", false, 0, tops[i], i < 6});
  return rows;
}
