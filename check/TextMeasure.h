// How wide a label draws its caption. On Windows the checker measures with
// the label's own font; elsewhere it estimates, and says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct LabelFont {
  std::wstring face;
  bool bold = true;
  int sizePt = 12;
};

struct TextWidth {
  int pixels = 0;  // at 96 dots per inch
  // How the figure was found, for the report: "measured with Trebuchet MS",
  // "estimated: ...".
  std::wstring how;
};

class ITextMeasure {
public:
  virtual ~ITextMeasure() = default;
  // `caption` as a label draws it: a single "&" is not drawn, "&&" draws one.
  virtual TextWidth Width(std::wstring_view caption, const LabelFont& font) = 0;
};

// The text a label draws for `caption`: the accelerator marks taken out.
std::wstring DrawnCaption(std::wstring_view caption);

// Widths from the typical advance of each kind of letter in a bold sans-serif
// face such as Trebuchet MS: within a few percent on ordinary text.
class EstimatedTextMeasure final : public ITextMeasure {
public:
  TextWidth Width(std::wstring_view caption, const LabelFont& font) override;
};
