// Owner of a library loaded at run time: freed with its owner.
#pragma once

#include <windows.h>

#include "platform/Owned.h"

using OwnedModule = Owned<FreedBy<HMODULE, &::FreeLibrary>>;
