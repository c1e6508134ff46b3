#include "check/CaptionCheck.h"

#include "check/Quoted.h"
#include "menu/MenuLayout.h"

namespace {

std::wstring FontText(const LabelFont& font) {
  return font.face + (font.bold ? L" bold " : L" ") + std::to_wstring(font.sizePt) + L" points";
}

// The finding for `caption`, or nothing when it fits. `hot` is the larger
// font of a row under the pointer, when the label has one.
std::optional<Finding> Judge(ITextMeasure& measure, const std::wstring& what, const std::wstring& caption, int room,
                             const LabelFont& font, const std::optional<LabelFont>& hot) {
  const TextWidth rest = measure.Width(caption, font);
  const std::wstring clipped = L", wider than its " + std::to_wstring(room) + L"-pixel label, which clips it on both sides";
  if (rest.pixels > room)
    return Finding{"caption-too-wide", what + L" " + Quoted(caption) + L" is " + std::to_wstring(rest.pixels) +
                                           L" pixels wide in " + FontText(font) + clipped + L" (" + rest.how + L")"};
  if (!hot) return std::nullopt;
  const TextWidth under = measure.Width(caption, *hot);
  if (under.pixels <= room) return std::nullopt;
  return Finding{"caption-too-wide", what + L" " + Quoted(caption) + L" fits at rest (" + std::to_wstring(rest.pixels) +
                                         L" pixels) but is " + std::to_wstring(under.pixels) +
                                         L" pixels wide under the pointer, in " + FontText(*hot) + clipped + L" (" +
                                         under.how + L")"};
}

}  // namespace

void CheckCaptions(ITextMeasure& measure, MenuReport& report) {
  const LabelFont title{menu::kLabelFace, true, menu::kTitleSizePt};
  if (auto finding = Judge(measure, L"the title", report.title, menu::kTitleBox.width, title, std::nullopt))
    report.warnings.push_back(std::move(*finding));
  const LabelFont row{menu::kLabelFace, true, menu::kRowSizePt};
  const LabelFont hot{menu::kLabelFace, true, menu::kHotRowSizePt};
  for (EntryReport& entry : report.entries) {
    if (!entry.hasRow) continue;
    if (auto finding = Judge(measure, L"Titre", entry.title, menu::kRowWidth, row, hot)) entry.warnings.push_back(std::move(*finding));
  }
}
