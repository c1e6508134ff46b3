// Which language tags read right to left: by the script subtag when there
// is one, else by the primary language.
#include <gtest/gtest.h>

#include "platform/ReadingOrder.h"

namespace {

struct OrderCase {
  const wchar_t* tag;
  bool rightToLeft;
};

const OrderCase kOrderCases[] = {
    // Languages written right to left, as Windows names its locales.
    {L"ar", true}, {L"ar-SA", true}, {L"he-IL", true}, {L"fa-IR", true}, {L"ur-PK", true}, {L"ps-AF", true},
    {L"ug-CN", true}, {L"yi-001", true}, {L"dv-MV", true}, {L"ckb-IQ", true}, {L"prs-AF", true},
    {L"syr-SY", true}, {L"sd-Arab-PK", true}, {L"ks", true}, {L"pnb", true}, {L"nqo", true},
    // The former codes of Hebrew and Yiddish; case and underscores as other systems write them.
    {L"iw", true}, {L"ji", true}, {L"AR-eg", true}, {L"He", true}, {L"fa_IR", true},
    // A script of its own decides: Arabic-script Punjabi, Kurdish and Uzbek; Latin Kurdish and Azeri.
    {L"pa-Arab-PK", true}, {L"ku-Arab-IQ", true}, {L"uz-Arab-AF", true}, {L"az-Arab", true}, {L"ff-Adlm-GN", true},
    {L"ku-Latn-TR", false}, {L"az-Latn-AZ", false}, {L"sd-Deva-IN", false}, {L"ar-Latn", false},
    // Languages written left to right, and tags that only look like the others.
    {L"fr-FR", false}, {L"en", false}, {L"de-CH", false}, {L"pa-IN", false}, {L"ku", false}, {L"zh-Hant-TW", false},
    {L"ja", false}, {L"arn", false}, {L"hem", false}, {L"a", false},
    // An extension's subtag is no script.
    {L"en-u-arab", false}, {L"en-x-hebr", false},
    // Nothing to go by: left to right.
    {L"", false}, {L"-ar", false}, {L"\u00e0r", false}, {L"a\u0072\u0301", false},
};

class ReadingOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ReadingOrder, FromTheScriptOrTheLanguage) {
  EXPECT_EQ(IsRightToLeft(GetParam().tag), GetParam().rightToLeft);
}

INSTANTIATE_TEST_SUITE_P(Tags, ReadingOrder, ::testing::ValuesIn(kOrderCases), [](const auto& info) {
  std::string name = "tag" + std::to_string(info.index) + "_";
  for (const wchar_t* p = info.param.tag; *p; ++p) name += *p < 128 && std::isalnum(static_cast<int>(*p)) ? static_cast<char>(*p) : '_';
  return name;
});

}  // namespace
