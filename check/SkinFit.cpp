#include "check/SkinFit.h"

#include <algorithm>

#include "check/Quoted.h"
#include "menu/MenuLayout.h"

namespace {

std::wstring Corners(const menu::Box& box) {
  return std::to_wstring(box.left) + L"," + std::to_wstring(box.top) + L" to " + std::to_wstring(box.Right()) + L"," +
         std::to_wstring(box.Bottom());
}

// Where a label draws its caption: centred across the label (clipped to it),
// the font's height down from its top. An empty caption still has the
// label's middle, where a click lands.
menu::Box TextBox(const menu::Box& label, int textWidth, int sizePt) {
  const int width = std::clamp(textWidth, 1, label.width);
  return menu::Box{label.left + (label.width - width) / 2, label.top, width,
                   std::min(label.height, menu::PointsToPixels(sizePt))};
}

std::wstring Named(const std::wstring& name, const menu::Box& box) { return name + L" (" + Corners(box) + L")"; }

}  // namespace

void CheckSkinFit(const std::wstring& skin, int width, int height, const ShownParts& parts, ITextMeasure& measure,
                  MenuReport& report) {
  const auto outside = [&](const menu::Box& box) { return box.Right() > width || box.Bottom() > height; };
  std::vector<std::wstring> lost, cut;  // with their text or glyph; only their empty ends
  const auto label = [&](const std::wstring& name, const menu::Box& box, const std::wstring& caption, int sizePt) {
    const menu::Box text =
        TextBox(box, measure.Width(caption, LabelFont{menu::kLabelFace, true, sizePt}).pixels, sizePt);
    if (outside(text)) lost.push_back(Named(name, box));
    else if (outside(box)) cut.push_back(Named(name, box));
  };
  label(L"the title", menu::kTitleBox, parts.title, menu::kTitleSizePt);
  // A row grows under the pointer: its caption must fit as it is drawn then.
  for (const ShownRow& row : parts.rows) label(L"row " + std::to_wstring(row.number), row.box, row.caption, menu::kHotRowSizePt);

  const ShownButton* closeLost = nullptr;
  bool barCut = false;
  for (const ShownButton& button : parts.buttons) {
    if (outside(menu::GlyphBox(button.box))) {
      lost.push_back(Named(Quoted(button.name), button.box));
      if (button.word == Word::Close) closeLost = &button;
    } else {
      barCut = barCut || outside(button.box);
    }
  }
  // The bar as a whole, when only its edge passes the picture's.
  const int barLeft = parts.buttons.back().box.left;
  const menu::Box bar{barLeft, menu::kToolBarBox.top, menu::kToolBarBox.Right() - barLeft, menu::kToolBarBox.height};
  if (barCut) cut.push_back(Named(L"the tool bar", bar));

  const std::wstring size = L"skin " + Quoted(skin) + L" is " + std::to_wstring(width) + L" x " +
                            std::to_wstring(height) + L" pixels, and the window takes its size: ";
  if (!lost.empty())
    report.errors.push_back({"skin-too-small", size + Listed(lost) + (lost.size() == 1 ? L" stands" : L" stand") +
                                                   L" outside the picture with its text or glyph, which cannot be "
                                                   L"seen or clicked there" +
                                                   (closeLost ? L" (without " + Quoted(closeLost->name) + L" only Alt+F4 closes the menu)" : L"")});
  if (!cut.empty())
    report.warnings.push_back({"skin-too-small", size + Listed(cut) + (cut.size() == 1 ? L" passes" : L" pass") +
                                                     L" the picture's edge: the text and the glyphs are inside, only "
                                                     L"the empty ends lose their background"});
}
