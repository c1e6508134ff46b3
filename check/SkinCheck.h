// The skin named by [Application] Skin: whether the launcher can load it,
// and whether its picture holds the title, the rows and the tool bar.
#pragma once

#include "check/FileProbe.h"
#include "check/MenuCheck.h"
#include "check/PathMap.h"
#include "platform/ProfileDecoder.h"

// Adds `report.skin` and the skin's warnings; `report.count` is known.
void CheckSkin(IFileProbe& probe, const PathMap& paths, const ProfileText& profile, MenuReport& report);
