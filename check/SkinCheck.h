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

// Adds `report.skin` and the skin's findings. The launcher reads Skin
// whatever the count: `parts` are what the window shows of this menu.
void CheckSkin(IFileProbe& probe, const PathMap& paths, const ProfileText& profile, const ShownParts& parts,
               ITextMeasure& measure, MenuReport& report);
