#include "menu/MenuKeys.h"

namespace menu {

// Out of line: every click and every suite step names a section.
std::wstring EntrySection(long long number) { return kEntryPrefix + text::Decimal(number); }

}  // namespace menu
