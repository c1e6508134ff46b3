// The languages a menu file offers: the tags of its text keys' variants.
#pragma once

#include <string>
#include <vector>

#include "platform/ProfileDecoder.h"

// Each tag once, in the usual case ("de-CH"), sorted.
std::vector<std::wstring> MenuLanguages(const ProfileText& profile);
