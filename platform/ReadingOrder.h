// Which languages are written right to left, from their language tags
// ("ar", "he-IL", "fa_IR", "ku-Arab-IQ"), as Windows and configurations name
// them.
#pragma once

#include <string_view>

// A script subtag decides when the tag has one ("pa-Arab" right to left,
// "ku-Latn" not); else the primary language, by the script it is usually
// written in (Arabic, Hebrew, Persian, Urdu, Pashto, Uyghur, Yiddish,
// Dhivehi, Central Kurdish, Sindhi, Syriac...). Case is ignored; an empty or
// malformed tag reads left to right.
bool IsRightToLeft(std::wstring_view tag);
