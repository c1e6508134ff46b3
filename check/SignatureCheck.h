// launcher.exe on the medium: a program that carries no Authenticode
// signature is the one SmartScreen and application control stop.
#pragma once

#include <string>

#include "check/FileProbe.h"
#include "check/MenuCheck.h"

// The launcher beside the starting menu (`folder` + launcher.exe), when it is
// there: a launcher-unsigned warning in `report` unless it is signed.
void CheckLauncherSignature(IFileProbe& probe, const std::wstring& folder, MenuReport& report);
