#pragma once

#include "check/TextMeasure.h"

// The label's font as the launcher creates it, measured by DrawText as the
// launcher draws it; where the system has no such face, the one it stands in
// with is named.
class GdiTextMeasure final : public ITextMeasure {
public:
  TextWidth Width(std::wstring_view caption, const LabelFont& font) override;
};
