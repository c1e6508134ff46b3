// The program's arguments, split from the raw command line by the rules
// below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CommandLine {
public:
  // `raw` is the whole command line, program name first. Arguments are
  // separated by blanks (any character of code 32 or less); double quotes
  // group blanks into an argument and are removed; an empty pair of double
  // quotes standing where an argument would start is skipped and counts for
  // nothing.
  explicit CommandLine(std::wstring_view raw);

  // Argument `index` (1-based), or an empty text when there is none.
  std::wstring Argument(std::size_t index) const;
  std::size_t Count() const { return args_.size(); }
  // Drops argument `index` (1-based); those after it move up one place.
  void Remove(std::size_t index) {
    if (index >= 1 && index <= args_.size()) args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(index - 1));
  }
  // The whole command line as the system gave it.
  const std::wstring& Raw() const { return raw_; }

private:
  std::wstring raw_;
  std::vector<std::wstring> args_;  // without the program name
};
