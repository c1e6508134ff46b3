// The launcher's own words as the checker quotes them: the same packed
// tables the launcher carries (assets/words.z), built into the checker.
#pragma once

#include <memory>
#include <string_view>

#include "platform/OwnWords.h"

// The words of `language` ("fr", "en", "de"...), as OwnWordsLanguage names
// it for the run; French, the launcher's own, for "fr" or a table the pack
// does not hold.
class BuiltInWords {
public:
  explicit BuiltInWords(std::string_view language);
  const OwnWords& Words() const { return unpacked_ ? *unpacked_ : OwnWords::French(); }

private:
  std::unique_ptr<OwnWords> unpacked_;
};
