// The skin named by [Application] Skin: whether the launcher can load it,
// whether its picture holds the title, the rows and the tool bar, whether
// its edge is drawn clean against the lime, and what stands behind the texts
// and the glyphs.
#pragma once

#include "check/FileProbe.h"
#include "check/MenuCheck.h"
#include "check/PathMap.h"
#include "check/ShownParts.h"
#include "check/TextMeasure.h"
#include "platform/ProfileDecoder.h"

// What stands where the launcher looks for a skin named `value` (joined to
// the launcher folder as plain text): `here` is that place in the checker's
// system, when it has one; and why the launcher cannot load what is found
// there (the skin-missing finding), or nothing when it is there to be read.
FoundKind FindSkin(IFileProbe& probe, const PathMap& paths, const std::wstring& value,
                   std::optional<std::wstring>& here);
const wchar_t* SkinMissingReason(FoundKind found);

// Adds `report.skin` and the skin's findings. The launcher reads Skin
// whatever the count: `parts` are what the window shows of this menu.
void CheckSkin(IFileProbe& probe, const PathMap& paths, const ProfileText& profile, const ShownParts& parts,
               ITextMeasure& measure, MenuReport& report);
