// The languages a menu file offers: the tags of its text keys' variants.
#pragma once

#include <string>
#include <vector>

#include "platform/ProfileDecoder.h"

// Each tag once, as first written, sorted without regard to case.
std::vector<std::wstring> MenuLanguages(const ProfileText& profile);
